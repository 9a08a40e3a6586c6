/*
 * Picks an index by walking the running sum of the weights until it passes one random draw. The
 * draw goes through Range, whose source can be swapped, so a replaced source steers weighted picks
 * too.
 */
#include "foundation/core/random_by_weight.h"

#include <climits>
#include <cstdint>

#include "platform/core/random.h"
#include "platform/scene/world.h"

namespace {

// Every draw of the game goes through the running world's seeded random service.
int defaultRange(int a, int b) {
    if (b <= a) return a;
    return wex::World::current().service<wex::Random>().Range(a, b);
}

RandomByWeight::RangeSource& source() {
    static RandomByWeight::RangeSource s = defaultRange;
    return s;
}

}  // namespace

int RandomByWeight::Range(int a, int b) {
    // Tested before the source is called, so a replacement never sees an empty range.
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
    // Weights {2, 0, 3} give r from 0 to 4: 0 and 1 pick index 0, 2 to 4 pick index 2, and the
    // zero weight is never picked.
    for (std::size_t i = 0; i < Weight.size(); ++i) {
        running += Weight[i] > 0 ? Weight[i] : 0;
        if (r < running) return static_cast<int>(i);
    }
    return 0;
}
