#pragma once
// RollInfo: a small vertical marquee of invented lines ("<name>玩游戏<n>天已提现<amount>元").
// The object's children are the lines (child 1 of each line is its text, and each line has an
// opacity group). While enabled, every LoopTimeDistance seconds the lines scroll up one place in
// MoveTime: the top line hides, takes a fresh text, moves to the bottom place and shows again
// there (becoming the last child); the line moving into the second-last place is highlighted.
// Enabling it again starts afresh with new texts. Placed in panel templates; nothing calls it.
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/time/timer_service.h"
#include "platform/ui/text.h"

class RollInfo : public wex::Component {
    WEX_COMPONENT(RollInfo)
public:
    wex::Color ShowColor{0, 0, 0, 1};
    wex::Color DefaultColor{114.0f / 255, 114.0f / 255, 114.0f / 255, 1};
    wex::Vec3 TopScale{1, 1, 1};
    wex::Vec3 CenterScale{1, 1, 1};
    float LoopTimeDistance = 1.5f;
    float MoveTime = 0.5f;
    std::vector<float> mJinE{200};
    wex::TimerHandle mdispos;

    // A whole number from 10 to 19 drawn uniformly; nothing calls it.
    int RandomDay();
    // One invented line.
    std::string InventedText();

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool wantsUpdate() const override { return false; }

private:
    void tick();
    void paint(wex::Transform& line, bool highlighted, bool tweenScale);
    static wex::Text* textOf(wex::Transform& line);
};
