#pragma once
// CashBubbleReward: what a collected cash bubble opens (MoneyBall::RewardCash). The bubble has
// set GameManager::CanReward false, so a win while the flow is open waits for it:
//
//   LargeCashPanel ("xj_hb_video") --video completes--> the step's AD is added to the meter,
//       LargeCashTwoPanel (flag "A") or LargeCashTwoPanelB shows it --collect / close--> end
//   LargeCashPanel --close--> end
//
// CanReward comes back when the video completes or the first pop-up is closed. A win that came
// while CanReward was false is handed over once, at the flow's end: the second pop-up's collect
// or close, the first pop-up's close, or any way out that shows no pop-up at all (the pop-up
// cannot be shown, the sheet has no row for the step, an error inside the flow), which logs the
// error and ends the flow at once. A win that came after CanReward was back was handed over by
// the level engine itself and is not asked for again.
//
// The reward is credited once per bubble: only when the video completes, and the first pop-up
// settles each opening once (see LargeCashPanel).
namespace cash_bubble {

inline constexpr const char* kVideo = "xj_hb_video";
inline constexpr const char* kFeedAdA = "cash1_small_msg";
inline constexpr const char* kFeedAd = "cash1_msg";
inline constexpr const char* kToast = "红包满200元才可以提现哦";
inline constexpr int kVideoTimesEvent = 5;

// Opens the flow for one collected bubble.
void RewardCash();

// The HUD's large-cash button: the B progress pop-up in its withdraw form with the current step's
// amount, the total and what is left; nothing when the sheet has no row for the step.
void OpenFromHud();

// The main screen's large-cash button: the same in the first progress pop-up.
void OpenFromMain();

// The main screen's test flow (no caller in play): the first pop-up with no video; open adds the
// step's amount to the meter and shows the progress pop-up.
void BigRedTest();

}  // namespace cash_bubble
