#pragma once
// HudSignLinks: the sign-in shortcut of the HUD reaches the sign-in panel and the daily pop-ups,
// which the reward activities own (a layer above the screens); they install these at boot.
#include <functional>

#include "foundation/core/link_census.h"

struct HudSignLinks {
    // signBtn: the sign-in panel with the standard listener set.
    static inline std::function<void()> openSignPanel;
    // ShowDailyInfoDataControl.DailyShowSignPanel: the daily auto-pop-ups.
    static inline std::function<void()> dailyShowSignPanel;

    static void Reset() {
        openSignPanel = nullptr;
        dailyShowSignPanel = nullptr;
    }
    // Every link above, for the boot census (app/boot_census.h): list a new link here too.
    static void census(wex::LinkCensus& c) {
        WEX_LINK(c, openSignPanel);
        WEX_LINK(c, dailyShowSignPanel);
    }
};
