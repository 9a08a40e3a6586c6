#pragma once
// BoardHud: what the level engine uses of the in-level HUD `GamePanel`. The HUD lives in the
// screens layer, which is built on top of the board and so cannot be named from here; GamePanel
// implements this interface and the screens layer installs BoardLinks::showGamePanel, which the
// level load calls in place of UIManager.Show<GamePanel>(UIType.Fixed).
#include "platform/scene/component.h"
#include "platform/scene/transform.h"

namespace wex {

class BoardHud {
public:
    virtual ~BoardHud() = default;

    // The HUD panel itself (the board keeps it through a handle, and parents effects under it).
    virtual Component& hudPanel() = 0;
    // `PassParent`: the target row; child i is the slot of target i and the end of its flights.
    virtual Transform* PassParent() = 0;
    // `energybtn`: where the energy star of a clear flies to.
    virtual Transform* energybtn() = 0;
    // `isOpenPropBubble` and a click of `propBtn`.
    virtual bool isOpenPropBubble() const = 0;
    virtual void ClickPropBtn() = 0;
    // `RewardTime()`: the HUD's level-end sequence.
    virtual void RewardTime() = 0;

    // ---- the bonus meteors (a HUD without these widgets shows nothing)
    // `RemainingStepsText` shows `n` while the meteors count the steps down (the counter itself
    // keeps its value).
    virtual void ShowBonusSteps(int /*n*/) {}
    // The parent of `RemainingStepsText`: where the meteors start.
    virtual Transform* BonusFlyOrigin() { return nullptr; }
    // Hides `RewardSkip` when the meteors are done.
    virtual void HideRewardSkip() {}
};

}  // namespace wex
