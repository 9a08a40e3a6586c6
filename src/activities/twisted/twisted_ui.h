#pragma once
// TwistedUI: the capsule (gashapon) machine. Each draw tumbles the capsules, runs the drawn
// capsule and, 3 s after the press, offers one prize in AcquireTwistedUI: phone fragments, tablet
// fragments (100 of either make the item), red coins for the wallet, or a cash withdrawal to the
// chat-app wallet. The prize is granted when the player collects it; collecting moves the task on,
// counts the day's draw and adds the band's progress toward the next cash draw. Around it: the
// help pop-up, the machine's withdraw records, the delivery-address form.
//
// The draw button is inert from a press until that draw is over (its prize collected, or its
// withdrawal answered), and stays inert once the day's draws are used up. No screen opens this
// panel yet; whatever opens it shows it with UIManager::ShowPopUp<TwistedUI>("").
#include <vector>

#include "activities/twisted/balls_moving.h"
#include "activities/twisted/check_ball.h"
#include "activities/twisted/twisted_data.h"
#include "foundation/ui/ui_base.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

class TwistedUI : public UIBase {
    WEX_COMPONENT(TwistedUI)
public:
    static constexpr double kCheckBallDelay = 1.0, kEffectOffDelay = 2.0, kPrizeDelay = 3.0;
    static constexpr float kDebrisSeconds = 1.0f, kDebrisStagger = 0.2f;

    wex::Ref<wex::Button> btnClose, btnQaustion, btnRecord, btnTweist, btnTweistNo, btnAdress, testBtn;
    wex::Ref<wex::Image> proIphone, proIpad, proRed;
    wex::Ref<wex::Text> txtProIphone, txtProIpad, txtRed, txtProRed, txtTimes, txtWdTimes;
    std::vector<wex::Ref<BallsMoving>> balls;
    wex::Ref<CheckBall> checkBall;
    wex::Ref<wex::GameObject> effet;
    std::vector<wex::Ref<wex::Image>> imgDebris;

    // Every text and bar from the machine's state.
    void UpdateUI();
    // The help pop-up, as the help button opens it.
    void OnHint();
    void RefrishOrderSystem() {}
    void RefrishTwisBtn() {}

    // The draw button's work.
    void OnTweist();
    // The prize pop-up's text and grant for `prize`, as the draw shows them.
    void ShowPrize(TwistedData::Prize prize);
    // The test button's work: every condition of the task three steps closer.
    void OnTest();

protected:
    void Start() override;

private:
    void grant(TwistedData::Prize prize, int amount);
    void withdraw();
    void drawOver();
    void flyDebris(wex::Image* bar);
};
