#pragma once
// HudSignLinks: what the HUD's sign-in shortcut and its daily auto-show need of parts built
// elsewhere: the sign-in panel with the HUD's own listener set, and whether a tutorial step is on
// screen. Their owners install them; while one is empty its use is logged once and skipped (the
// auto-show then treats the tutorial as not showing). The daily pop-ups themselves are the main
// screen's link, MainPanelLinks::dailyShowSignPanel.
#include <functional>

#include "foundation/core/link_census.h"

struct HudSignLinks {
    // UIManager.ShowPopUp<SignPanel>(action, "") whose action installs SignPanel.AddListenToBtn with
    // the standard set: close with the paced interstitial "daily_half", sign through the rewarded
    // video "daily_sign_video", online gift through the rewarded video "daily_online_video".
    static inline std::function<void()> openSignPanel;
    // GuideMgr.IsShowGuide: a tutorial step is showing.
    static inline std::function<bool()> isShowGuide;

    static void Reset() {
        openSignPanel = nullptr;
        isShowGuide = nullptr;
    }

    // Every link above, for the boot census (app/boot_census.h): list a new link here too.
    static void census(wex::LinkCensus& c) {
        WEX_LINK(c, openSignPanel);
        WEX_LINK(c, isShowGuide);
    }
};
