#pragma once
// The progress texts both envelope pop-ups show, worked out from the wallet's values.
#include <string>

namespace envelope_text {

// "100%" from a full bar on (never above), else the share in percent with two decimals and "%".
std::string Percent(float share);
// "当前有额度可提现" when a withdrawal is possible, else how many envelopes are still missing (at
// most 5 shown): "约差<color=red>{0}</color>个红包可提现".
std::string More(bool canCash, int lastBags);
// "还差{0}元可提现" with the yuan still missing, two decimals.
std::string Need(float yuan);
// The multiplier badge "{0}~{1}倍" and the expected coins "预计获得{0}~{1}红包币".
std::string Badge(float min, float max);
std::string Expected(float min, float max, int videoRw);
// "领取后余额≈<size=34><color=#ff3210>{0}元</color></size>" with the balance in yuan.
std::string Have(float yuan);

inline constexpr const char* kAnyVideo = "看任意视频即可领取红包";
inline constexpr int kMoreShownAtMost = 5;

}  // namespace envelope_text
