#pragma once
// ActivityPanelLinks: the cat tasks' and treasure boxes' panels, which live a layer above the
// screens, as the HUD, the main screen and the pass pop-up reach them. The activities install
// these at boot (InstallCatTreasure); until then a use is logged as not installed and skipped.
#include <functional>

#include "foundation/core/link_census.h"
#include "platform/scene/transform.h"

// The kind of a box opening, handed to TreasurePop's Show(data).
enum class TreasureType { Starlight = 0, Challenge = 1 };

struct ActivityPanelLinks {
    // The HUD's CatBtn: UIManager.ShowPopUp<CatPanel>().
    static inline std::function<void()> openCatPanel;
    // UIManager.Show<TreasurePop>(UIType.PopUp, type).
    static inline std::function<void(TreasureType type)> showTreasurePop;
    // The due star-light box, opened at once with the cash the pass already credited:
    // Show(Starlight), RefrehData(0, yuan), OpenFunTow().
    static inline std::function<void(float yuan)> openStarChest;

    static void Reset() {
        openCatPanel = nullptr;
        showTreasurePop = nullptr;
        openStarChest = nullptr;
    }

    // Every link above, for the boot census (app/boot_census.h): list a new link here too.
    static void census(wex::LinkCensus& c) {
        WEX_LINK(c, openCatPanel);
        WEX_LINK(c, showTreasurePop);
        WEX_LINK(c, openStarChest);
    }
};
