#pragma once
// JoinPop: the level start pop-up. Shown with UIManager::Show<JoinPop>(UIType::PopUp, level) by
// the map, the main screen, the lottery, the seven-day panel and the tutorial (all but the map's
// level buttons pass the unlocked level). It previews the shown level's targets, offers the three
// pre-level bombs, says how many levels remain until the next cash draw, and its start button
// spends one heart and starts the level.
//
// The level played is always the unlocked one: the start reports the shown level to the host
// (GameManager::LoadLevel reads CurrentLevel before replacing it) and then loads UnlockLevel.
//
// Lifecycle: made once; every show resets the taken bombs. The buttons are wired once, when the
// panel starts. A start in progress (the heart flight and the 0.5 s wait after it) ignores further
// taps on the start button and is dropped when the pop-up is shown again.
#include <any>
#include <array>
#include <vector>

#include "foundation/ui/ui_base.h"
#include "gameplay/level/level_setting.h"
#include "platform/time/timer_service.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

class JoinPop : public UIBase {
    WEX_COMPONENT(JoinPop)
public:
    static constexpr double kStartDelay = 0.5;     // after the heart has arrived
    static constexpr float kHeartFlightScale = 0.5f;
    static constexpr float kArriveEffectScale = 2;
    static constexpr double kArriveEffectSeconds = 3;

    // ---- fields, in declaration order
    std::array<bool, 3> PropIsChoose{};
    wex::Ref<wex::Text> titleText;
    std::vector<wex::Ref<wex::Transform>> needImgP;  // target slots: an image and a child text
    wex::Ref<wex::Button> closeBtn;
    // Child i is bomb slot i: a button with the children "add", "NUM" (a text) and "gou".
    wex::Ref<wex::Transform> propParent;
    wex::Ref<wex::Button> BeginBtn;
    wex::Ref<wex::Text> talkText;
    int showLevel = 0;
    // The previewed level's definition, read from its template without making it.
    std::shared_ptr<wex::LevelSetting> level;
    int realLevel = 0;

    // data: the level number (int).
    void Show(const std::any& data) override;
    void Show() override;
    void Refresh() override;
    void Hide() override;

    // Bomb slot i: a tap takes or puts back the bomb, or opens the purchase when the stock is empty.
    void OnPropSlot(int i);
    // The start button: spends a heart and starts the unlocked level, or opens the heart top-up.
    void OnBegin();
    // The level start proper (the end of the start button's road).
    void StartLevel();

    void RefreshPropSlots();
    void RefreshPropSlot(int i);

    bool starting() const { return startTimer_.active() || startPending_; }

protected:
    void Start() override;

private:
    void ShowTargets();
    void ShowTalk();
    void FlyHeart();
    void HeartArrived();

    bool startPending_ = false;
    wex::TimerHandle startTimer_;
};
