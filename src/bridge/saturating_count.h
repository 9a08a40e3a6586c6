#pragma once
// Event tallies are 32-bit counts that only grow; a count at its limit stays there instead of
// wrapping to a negative number.
#include <climits>

inline void addOneSaturating(int& count) {
    if (count < INT_MAX) ++count;
}
