/*
 * Splits the host's text at '#', parses two integers and tests the win count against them.
 */
#include "bridge/ad_pacing.h"

#include <cstdint>

#include "platform/core/parse.h"

PacingVerdict decidePacing(std::string_view answer, int joinLevelNum) {
    auto hash = answer.find('#');
    if (hash == std::string_view::npos) return PacingVerdict::Malformed;
    std::string_view first = answer.substr(0, hash);
    std::string_view rest = answer.substr(hash + 1);
    // For "3#2" the inner find returns npos, so substr takes the whole rest.
    std::string_view second = rest.substr(0, rest.find('#'));
    auto a = wex::parseInt(first);
    auto b = wex::parseInt(second);
    if (!a || !b) return PacingVerdict::Malformed;
    std::int64_t d = std::int64_t{joinLevelNum} - *a;
    if (d < 0) return PacingVerdict::NoAd;
    // b = 0 must not reach the modulo; d itself then serves as the remainder, so only d = 0 shows
    // an ad.
    std::int64_t r = *b == 0 ? d : d % std::int64_t{*b};
    return r == 0 ? PacingVerdict::ShowAd : PacingVerdict::NoAd;
}
