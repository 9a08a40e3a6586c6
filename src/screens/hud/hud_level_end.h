#pragma once
// HudLevelEnd: what the HUD's level start banner and bonus phase read and call of the level
// engine and its neighbours. InstallHudLevelEnd binds it to the real ones when the screens boot;
// a field left empty is skipped (logged once as not built yet where it stands for a missing part).
#include <functional>
#include "foundation/core/link_census.h"
#include <vector>

#include "platform/core/lifeline.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

struct HudLevelEnd {
    // PropManger.allProp.Count and PropManger.GuideExplosion().
    std::function<int()> livePropCount;
    std::function<void()> GuideExplosion;
    // GameManager.magicBottles and MagicBottle.OnClick() of one of them.
    std::function<std::vector<wex::Ref<wex::Component>>*()> magicBottles;
    std::function<void(wex::Component&)> fireMagicBottle;
    // Alive while the level loaded now runs (GameManager.levelLife()): the bonus phase ends with
    // its level.
    std::function<wex::Lifeline()> levelLife;
    // GameManager.RewardTime() and GameManager.ShowGamePassStep1().
    std::function<void()> RewardTime;
    std::function<void()> ShowGamePassStep1;
    // CameraManager.SetDownLinePos(callback): the sweep line.
    std::function<void(std::function<void()>)> SetDownLinePos;
    // TableMgr.NeedMapGuide(level), GameManager.EliminatPower = v, and the stars still missing
    // for the next star box (DataManager.GetTargetBox() - GameManager.StarShineStarSub).
    std::function<bool(int)> NeedMapGuide;
    std::function<void(int)> setEliminatPower;
    std::function<int()> missingBoxStars;
    // UIManager.Show<GuideMapPanel>(PopUp), GamePanel.ShowGuide() (the tutorial's per-level
    // chain) and the hide of LargeCashPanel / LargeCashTwoPanel where they exist.
    std::function<void()> showGuideMap;
    std::function<void()> ShowGuide;
    std::function<void()> hideLargeCash;

    // Every link above, for the boot census (app/boot_census.h): list a new link here too.
    void census(wex::LinkCensus& c) const {
        WEX_LINK(c, livePropCount);
        WEX_LINK(c, GuideExplosion);
        WEX_LINK(c, magicBottles);
        WEX_LINK(c, fireMagicBottle);
        WEX_LINK(c, levelLife);
        WEX_LINK(c, RewardTime);
        WEX_LINK(c, ShowGamePassStep1);
        WEX_LINK(c, SetDownLinePos);
        WEX_LINK(c, NeedMapGuide);
        WEX_LINK(c, setEliminatPower);
        WEX_LINK(c, missingBoxStars);
        WEX_LINK(c, showGuideMap);
        WEX_LINK(c, ShowGuide);
        WEX_LINK(c, hideLargeCash);
    }
};

// Binds GamePanel::levelEnd to the level engine (called by InstallScreens).
void InstallHudLevelEnd();
