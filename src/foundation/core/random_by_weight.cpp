#include "foundation/core/random_by_weight.h"

#include <climits>
#include <cstdint>
#include <random>

namespace {

// Stand-in for the world's seeded random service until that service is available: a fixed-seed
// generator, so runs stay reproducible.
int defaultRange(int a, int b) {
    if (b <= a) return a;
    static std::mt19937 generator(0x5eedu);
    std::uniform_int_distribution<std::int64_t> pick(a, static_cast<std::int64_t>(b) - 1);
    return static_cast<int>(pick(generator));
}

RandomByWeight::RangeSource& source() {
    static RandomByWeight::RangeSource s = defaultRange;
    return s;
}

}  // namespace

int RandomByWeight::Range(int a, int b) {
    if (b <= a) return a;
    return source()(a, b);
}

RandomByWeight::RangeSource RandomByWeight::SetRangeSource(RangeSource s) {
    RangeSource old = std::move(source());
    source() = s ? std::move(s) : RangeSource(defaultRange);
    return old;
}

int RandomByWeight::RomdIndex(std::span<const int> Weight) {
    std::int64_t sum = 0;
    for (int w : Weight) sum += w > 0 ? w : 0;
    if (sum > INT_MAX) sum = INT_MAX;
    int r = Range(0, static_cast<int>(sum));
    std::int64_t running = 0;
    for (std::size_t i = 0; i < Weight.size(); ++i) {
        running += Weight[i] > 0 ? Weight[i] : 0;
        if (r < running) return static_cast<int>(i);
    }
    return 0;
}
