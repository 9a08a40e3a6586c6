/*
 * Stateless functions of their arguments; both lookups scan front to back, so the earliest match
 * wins.
 */
#include "gameplay/level/drop_records.h"

namespace wex {

int judgeBatch(const std::vector<DownRang>& ranges, int n) {
    if (ranges.empty()) return -1;
    for (std::size_t i = 0; i < ranges.size(); ++i)
        if (ranges[i].matches(n)) return static_cast<int>(i);
    return 0;
}

std::vector<int> splitIntoRecords(int total, int batch) {
    if (total <= 0) return {};
    if (batch < 1) return {total};
    std::vector<int> out(static_cast<std::size_t>(total / batch), batch);
    // 23 balls in batches of 10 give 10, 10, 3.
    if (total % batch != 0) out.push_back(total % batch);
    return out;
}

int entryForDraw(const std::vector<BallWeights>& entries, int r) {
    int sum = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Weights 3, 0, 5 with r = 3 give index 2; the zero weight is passed over.
        sum += entries[i].weights;
        if (sum > r) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace wex
