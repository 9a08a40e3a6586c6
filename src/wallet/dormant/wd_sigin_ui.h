#pragma once
// WDSiginUI: the withdraw sign-in dialog: a reward that needs 60 days of sign-in in a row, each
// day signed by watching 60 videos. It shows the wallet's progress (withdrawSiginTimes of
// needSiginDay days, today's todayWithdrawVideos of daySiginVideo videos). No screen opens it yet.
//
//   auto& ui = UIManager::Instance().ShowPopUp<WDSiginUI>("");
//   ui.OnShow(0.3f, [&ui] { /* count the video in the wallet */ ui.UpdateUi(); });
//
// The video button plays the rewarded video "hundred_twenty_video" while today's videos are
// fewer than daySiginVideo and runs `videoEnd` when it completes; the dialog itself counts
// nothing. The close button hides it.
#include <functional>

#include "foundation/ui/i_button.h"
#include "foundation/ui/ui_base.h"
#include "platform/ui/text.h"

class WDSiginUI : public UIBase {
    WEX_COMPONENT(WDSiginUI)
public:
    static constexpr const char* kVideo = "hundred_twenty_video";

    wex::Ref<IButton> btnClose, btnVideo;
    wex::Ref<wex::Text> txtReward, txtDayPro, txtDay, txtVideoPro, txtVideo;
    wex::Ref<wex::Transform> txtGet, sigin;
    std::function<void()> videoEnd;

    void OnShow(float reward, std::function<void()> video);
    void UpdateUi();
    void ShowGet();
    void OnVideo();

protected:
    void Start() override;
};
