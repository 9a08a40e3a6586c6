#pragma once
// LotteryPanel: the lottery wheel's pop-up, opened with UIManager::ShowPopUp<LotteryPanel>("") by
// the main screen, a map level's ticket, the map's avatar (after a ticket gain) and the cash-draw
// widget.
//
// A draw costs one ticket. It spins the wheel for 3 s to the slot of the drawn prize, shows the
// effect, and 1 s later pays the prize, uses the ticket and counts the draw; the draw button does
// nothing while that runs. The prize is drawn from the prize sheet's cumulative bands, except
// that a full cash bar (fillPro >= 100, filled by watched videos) makes the draw the cash
// withdrawal of the player's cash tier.
//
// Prizes: red envelopes (RedTwoPopup, credited on its close unless its withdraw button did),
// large cash (LargeCashTwoPanel, credited at once), the chat-app cash draw (WithdrawFeedback;
// its success empties the bar), and the wx10 / wx2 / none slots, which pay nothing.
//
// isShowPanel is raised by every ticket gain; the map's avatar clears it when it opens the wheel.
#include <functional>
#include <string>
#include <vector>

#include "activities/lottery/lottery_data_manger.h"
#include "foundation/ui/i_button.h"
#include "foundation/ui/slider_control.h"
#include "foundation/ui/ui_base.h"
#include "platform/core/math.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

class LotteryPanel : public UIBase {
    WEX_COMPONENT(LotteryPanel)
public:
    using AwardType = LotteryDataManger::AwardType;

    static inline bool isShowPanel = false;

    static constexpr float kSpinSeconds = 3.0f;
    static constexpr int kSpinFullDegrees = 1800;  // five turns before the slot's angle
    static constexpr double kEffectSeconds = 1.0;   // effect shown before the payout
    static constexpr float kCloudSeconds = 1.0f;
    static constexpr float kFullBar = 100;
    static constexpr const char* kExitAd = "lottery_half";
    static constexpr const char* kRuleText =
        "1.抽奖100%概率获得奖励。\n2.每次胜利通关即可获得一张抽奖券。\n3.连续抽奖会增加抽奖券消耗,每次增加1张,"
        "上限10张。\n4.每天0点重置抽奖券消耗为1张。";
    static constexpr const char* kTicketsShortText = "闯关可快速获得抽奖券";
    static constexpr const char* kCashDoneText = "今日该额度已提现";
    static constexpr const char* kLargeCashWithdrawText = "红包满200元才可以提现哦";

    // ---- set in the template
    wex::Ref<wex::RectTransform> transTurntableTrans;  // the wheel; child i is row i's slot
    wex::Ref<IButton> lottreyBtn, quesBtn, exitBtn;
    wex::Ref<wex::Text> lotteryText, needLotteryText;
    wex::Ref<wex::Transform> drwaEfffect;
    wex::Ref<wex::RectTransform> leftCloud, rightCloud;
    wex::Ref<SliderControl> mSliderControl;
    std::vector<std::string> fillNum;  // tier sprites: none, 0.3, 0.5, 1 yuan
    wex::Ref<wex::Image> fillIcon;
    wex::Ref<wex::Text> lotryText;
    std::string canDraw, noDraw;       // draw-button sprites

    // ---- state
    std::vector<int> probability;  // each row's Awardweight; only the count is used
    std::vector<std::shared_ptr<const wex::LotteryConfig>> mlotteryConfig;
    bool isCanShake = true;  // no spin runs

    const wex::Vec2 leftInitPos{-640, -368}, rightInitPos{629, -368};
    const wex::Vec2 leftTargetPos{-280, -368}, rightTargetPos{269, -368};

    void OnCreate() override;
    void Show() override;
    using UIBase::Show;
    void Hide() override;

    void RefrishUI();
    void RefrishAwardNum();
    // The prize id of the next draw: 7 (the cash draw) on a full bar, else the first row whose
    // weightLimit is above a uniform 0 ... 100; 0 when none is.
    int RandomNum();
    // Turns the wheel to rangeNum × 360 ÷ N + 1800 degrees over 3 s, then runs callback.
    void StartTurn(int rangeNum, std::function<void()> callback);
    // The wheel's end angle for a prize id.
    int TurnDegrees(int rangeNum) const;
    // Pays the prize, uses one ticket and refreshes.
    void CallBack(AwardType mtype);
    void RewardHb(float moudel);
    void RewardCash(float moudel);
    void WeiChatDrawl(float currGold, const std::string& currKey, std::function<void()> callBack);
    void PlayTurnSfx();
    void StopTurnsfx();

    // The draw button: toast, login, tip or a spin (in that order of checks).
    void OnDrawClick();
    // The chat-app withdraw key of a cash tier ("" for none).
    static std::string CashKeyOf(float cashNum);
    // The log name of a prize id ("" for an id without a prize).
    static std::string AwardLogName(int id);

protected:
    void Start() override;

private:
    void OnSpinEnd(int id);
    void FillSlotTexts();

    wex::Tween spin_;
};
