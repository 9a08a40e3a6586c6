#pragma once
// RandomByWeight: weighted random choice of an index.
#include <functional>
#include <span>

class RandomByWeight {
public:
    // Index i is drawn with chance Weight[i] / sum. Negative weights count as 0; when the weights
    // sum to 0 (or there are none) the result is 0.
    static int RomdIndex(std::span<const int> Weight);

    // The one integer draw of this layer: uniform in [a, b), and a when b <= a. It goes to the
    // world's seeded random service; tests may replace it. Returns the previous source; an empty
    // source restores the default.
    static int Range(int a, int b);
    using RangeSource = std::function<int(int, int)>;
    static RangeSource SetRangeSource(RangeSource source);
};
