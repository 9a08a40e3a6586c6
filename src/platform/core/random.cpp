#include "platform/core/random.h"

#include <algorithm>

namespace wex {

void Random::setSeed(std::uint32_t seed) {
    seed_ = seed;
    engine_.seed(seed);
}

std::uint32_t Random::below(std::uint64_t n) {
    // Rejection keeps every value equally likely: draws at or above the last whole multiple of n
    // are thrown away.
    constexpr std::uint64_t kSpan = std::uint64_t{1} << 32;
    const std::uint64_t limit = kSpan - kSpan % n;
    for (;;) {
        std::uint64_t x = nextU32();
        if (x < limit) return static_cast<std::uint32_t>(x % n);
    }
}

double Random::unit() {
    std::uint64_t hi = nextU32() >> 5;  // 27 bits
    std::uint64_t lo = nextU32() >> 6;  // 26 bits
    return static_cast<double>((hi << 26) | lo) / static_cast<double>(std::uint64_t{1} << 53);
}

int Random::Range(int a, int b) {
    if (b <= a) return a;
    const std::uint64_t n = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
    return static_cast<int>(static_cast<std::int64_t>(a) + below(n));
}

float Random::Value01() {
    constexpr std::uint32_t kSteps = (1u << 24) - 1;  // floats hold 24 bits exactly
    return static_cast<float>(nextU32() >> 8) / static_cast<float>(kSteps);
}

float Random::Range(float a, float b) {
    if (a == b) return a;
    float v = a + (b - a) * Value01();
    // Rounding of the product may step just past an end; keep the result inside.
    return std::clamp(v, std::min(a, b), std::max(a, b));
}

int Random::weightedIndex(std::span<const int> weights) {
    std::int64_t total = 0;
    for (int w : weights) total += std::max(w, 0);
    if (total <= 0) return -1;
    // Huge weights may add up past what one 32-bit draw covers; those take a 53-bit draw instead.
    std::int64_t r = total <= (std::int64_t{1} << 32)
                         ? static_cast<std::int64_t>(below(static_cast<std::uint64_t>(total)))
                         : static_cast<std::int64_t>(unit() * static_cast<double>(total));
    for (std::size_t i = 0; i < weights.size(); ++i) {
        r -= std::max(weights[i], 0);
        if (r < 0) return static_cast<int>(i);
    }
    return static_cast<int>(weights.size()) - 1;
}

int Random::weightedIndex(std::span<const float> weights) {
    double total = 0;
    for (float w : weights) total += w > 0 ? w : 0.0f;  // NaN counts as 0 too
    if (!(total > 0)) return -1;
    double r = unit() * total;
    int last = -1;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        if (!(weights[i] > 0)) continue;
        last = static_cast<int>(i);
        r -= weights[i];
        if (r < 0) return last;
    }
    return last;  // only reached by rounding at the very top
}

}  // namespace wex
