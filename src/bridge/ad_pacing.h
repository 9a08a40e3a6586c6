#pragma once
// The pacing rule of the paced interstitial: the host answers a start count a and an interval b
// as "a#b"; an ad is due when the count of levels won since start-up, minus a, is not negative
// and divisible by b (b = 0: only a count equal to a).
#include <optional>
#include <string_view>

enum class PacingVerdict {
    ShowAd,     // the count fits: show the interstitial
    NoAd,       // the count does not fit: the result runs without an ad
    Malformed,  // fewer than two parts or a part that is no 32-bit integer: logged, no ad
};

// `answer` is the host's text; parts after the second are ignored. Blanks around the digits and
// a leading sign are accepted. The arithmetic is done in 64 bits, so no count overflows.
PacingVerdict decidePacing(std::string_view answer, int joinLevelNum);
