#pragma once
// The sign-in panel's openers and the standard set of actions each installs on it:
//   close    the paced interstitial "daily_half", then the panel hides (the daily form then
//            counts the close for the daily piggy-bank pop-up);
//   sign     with today signed, the toast "今天已签到~"; otherwise the video "daily_sign_video"
//            signs today with today's reward and counts "daily_suc" (the daily form starts this
//            on the next timer turn);
//   online   while the gift clock runs, the toast "倒计时结束即可领取~"; otherwise the video
//            "daily_online_video" pays an envelope and claims the current gift.
// Only a completed video pays; a failed or skipped one leaves the panel as it was.
//
// The panel opens only once the sign-in record and its day rows have loaded (half a second
// after the main scene starts): a tap before that opens nothing and is logged.
class SignPanel;

namespace sign_listeners {

enum class Form { Plain, Daily };

inline constexpr const char* kCloseInterstitial = "daily_half";
inline constexpr const char* kSignVideo = "daily_sign_video";
inline constexpr const char* kOnlineVideo = "daily_online_video";
inline constexpr const char* kSignedEvent = "daily_suc";

void AddStandardListeners(SignPanel& panel, Form form);
// UIManager.ShowPopUp<SignPanel> with the standard set; whether it opened.
bool OpenSignPanel(Form form);

}  // namespace sign_listeners
