#pragma once
// Treasure: the star-light box's progress icon on the main screen and on the in-level HUD. It
// shows the stars passed toward the next box ("2/3"), a fill that catches up with them, a hint of
// how many levels are left and, from 10 stars on, a shaking icon with a bubble counting the boxes
// waiting. A tap on it says how many levels are still needed.
//
// Init() refreshes it; the screens call it on every show and refresh, and the icon calls it itself on every change of the stars
// (GameManager.StarShineStarSub), which it binds when it starts. Between refreshes it keeps only
// the star count it showed last (oldTreasure), where the next refresh's fill starts.
#include <string>

#include "platform/core/observable.h"
#include "platform/scene/component.h"
#include "platform/ui/animator.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

class Treasure : public wex::Component {
    WEX_COMPONENT(Treasure)
public:
    static constexpr int kShakeFromStars = 10;  // stars for one box opened from the icon's bubble
    static constexpr float kFillDelay = 1;
    static constexpr float kFillSeconds = 1;

    // ---- set in the template
    bool IsGamePass = false;  // not read
    wex::Ref<wex::Text> Numtext;
    wex::Ref<wex::Image> pro;
    wex::Ref<wex::Animator> animator;  // its flag "canShake"
    wex::Ref<wex::Text> tipText;       // inside the tip bubble, its parent
    wex::Ref<wex::Transform> effectTran;
    wex::Ref<wex::Text> dirText;

    // ---- state
    wex::Ref<wex::Button> selfBtn;
    int oldTreasure = 0;  // the star count shown at the last refresh

    void Init();

    // Texts of the icon.
    static std::string HintText(int stars, int target);
    static std::string ToastText(int levelsLeft);

protected:
    void Start() override;
    bool wantsUpdate() const override { return false; }

private:
    wex::Subscription starsSub_;
};
