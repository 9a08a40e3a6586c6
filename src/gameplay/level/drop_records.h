#pragma once
// The arithmetic of the drop queue, apart from the board: which drop range a count falls in, how
// a number of balls splits into queued records, and which spawn entry a weighted draw lands on.
#include <vector>

#include "gameplay/level/level_setting.h"

namespace wex {

// Index of the first range with minRang < n <= maxRang; 0 when none matches; -1 when there are
// no ranges at all (a level the validator rejects; callers then refill nothing).
int judgeBatch(const std::vector<DownRang>& ranges, int n);

// The record sizes `total` balls are queued in: as many full records of `batch` as fit, then one
// of the rest. A batch below 1 (a template the validator rejects) gives one record of everything
// instead of a division by zero; nothing for a total of 0 or less.
std::vector<int> splitIntoRecords(int total, int batch);

// The entry a weighted draw r (0 <= r < weight sum) lands on: the first whose running sum of
// weights exceeds r, walking every entry in list order; -1 when none does.
int entryForDraw(const std::vector<BallWeights>& entries, int r);

}  // namespace wex
