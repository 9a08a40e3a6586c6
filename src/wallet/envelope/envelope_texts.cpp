/*
 * Formats wallet values into the Chinese progress texts, without reading the wallet itself.
 */
#include "wallet/envelope/envelope_texts.h"

#include <algorithm>

#include <fmt/format.h>

namespace envelope_text {

std::string Percent(float share) {
    // A balance past the tier, say a share of 1.02, still reads "100%".
    if (share >= 1.0f) return "100%";
    return fmt::format("{:.2f}%", share * 100.0f);
}

std::string More(bool canCash, int lastBags) {
    if (canCash) return "当前有额度可提现";
    // The count is capped for display: 12 missing envelopes read as 5.
    return fmt::format("约差<color=red>{}</color>个红包可提现", std::min(lastBags, kMoreShownAtMost));
}

std::string Need(float yuan) {
    return fmt::format("还差{:.2f}元可提现", yuan);
}

std::string Badge(float min, float max) {
    return fmt::format("{}~{}倍", min, max);
}

std::string Expected(float min, float max, int videoRw) {
    // The casts drop the fraction: 1.5 times 25 coins is 37.5 and shows as 37.
    return fmt::format("预计获得{}~{}红包币", static_cast<int>(min * static_cast<float>(videoRw)),
                       static_cast<int>(max * static_cast<float>(videoRw)));
}

std::string Have(float yuan) {
    return fmt::format("领取后余额≈<size=34><color=#ff3210>{:.2f}元</color></size>", yuan);
}

}  // namespace envelope_text
