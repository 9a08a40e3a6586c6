/*
 * Scales the base, rounds it into the 16-bit range, and only then applies cap and floor.
 */
#include "wallet/core/envelope_amount.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace envelope_amount {

namespace {
// Nearest, ties to even, saturated to the 16-bit range.
int toInt16(float v) {
    constexpr float lo = std::numeric_limits<std::int16_t>::min();
    constexpr float hi = std::numeric_limits<std::int16_t>::max();
    if (std::isnan(v)) return 0;
    float r = std::floor(v);
    // Measured from the floor, so negatives work too: -2.5 gives floor -3 and fraction 0.5, and
    // the odd -3 moves up to -2.
    const float frac = v - r;
    if (frac > 0.5f || (frac == 0.5f && std::fmod(r, 2.0f) != 0)) r += 1;
    if (r <= lo) return static_cast<int>(lo);
    if (r >= hi) return static_cast<int>(hi);
    return static_cast<int>(r);
}
}  // namespace

int Coins(int base, bool firstBag) {
    const float scaled = firstBag ? static_cast<float>(base) : static_cast<float>(base) * 1.5f;
    int v = toInt16(scaled);
    // A base of 600 becomes 900 and pays 800; the first bag skips this cap.
    if (!firstBag && v > kCap) v = kCap;
    if (v <= kFloor) v = kFloor;
    return v;
}

}  // namespace envelope_amount
