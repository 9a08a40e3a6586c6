/*
 * Runs a draw as a chain of callbacks: the click fixes the prize id, the spin only shows it, and a
 * timer after the spin pays it out. The id is passed by value along the chain, while tickets, cash
 * bar and tier stay in the LotteryDataManger record and are read again at each step. isCanShake
 * blocks a second draw from the click until the payout has ended. The prize rows are loaded at
 * creation and have to cover every slot of the wheel before anything is drawn.
 */
#include "activities/lottery/lottery_panel.h"

#include <cmath>

#include <fmt/format.h>

#include "activities/lottery/lottery_tip_panels.h"
#include "bridge/game_ad_control.h"
#include "bridge/umeng_dis_mgr.h"
#include "bridge/wechat_contral.h"
#include "foundation/audio/audio_mgr.h"
#include "foundation/config/config_mgr.h"
#include "foundation/core/xdebug.h"
#include "foundation/ui/show_public_tip.h"
#include "foundation/ui/ui_manager.h"
#include "gameplay/level/game_manager.h"
#include "gameplay/progress/data_manager.h"
#include "platform/core/error.h"
#include "platform/core/random.h"
#include "platform/scene/game_object.h"
#include "platform/time/timer_service.h"
#include "platform/tween/tweens.h"
#include "screens/popups/join_pop.h"
#include "wallet/core/red_withdraw_data.h"
#include "wallet/envelope/red_two_popup.h"
#include "wallet/largecash/large_cash_data_control.h"
#include "wallet/largecash/large_cash_two_panel.h"
#include "wallet/withdraw/withdraw_feedback.h"

namespace tween = wex::tween;

namespace {

// The wheel's turning sound, played from the draw until the wheel stops.
constexpr const char* kSpinSound = "转盘转动";

// Looked up on each use, so no reference outlives a Depose of the manager.
LotteryDataManger& lottery() { return LotteryDataManger::Instance(); }
LotteryData& record() { return lottery().mdata; }

void setText(const wex::Ref<wex::Text>& t, const std::string& s) {
    if (wex::Text* text = t.get()) text->setText(s);
}

}  // namespace

// ---------------------------------------------------------------- creation and start

void LotteryPanel::OnCreate() {
    UIBase::OnCreate();
    // Loaded first, since the weights and the slot texts below are both taken from these rows.
    mlotteryConfig = lottery().mLotteryConfigs();
    if (probability.empty())
        for (const auto& row : mlotteryConfig) probability.push_back(row->Awardweight());
    FillSlotTexts();
}

void LotteryPanel::FillSlotTexts() {
    wex::RectTransform* wheel = transTurntableTrans.get();
    if (!wheel) return;
    // Slot i reads row i below, so 8 slots with 6 rows would run past the end. Fewer slots than
    // rows pass, and the extra rows get no text.
    if (static_cast<std::size_t>(wheel->childCount()) > mlotteryConfig.size())
        throw wex::GameError(fmt::format("LotteryPanel: the wheel has {} slots but the prize sheet LotteryConfig has {} rows",
                                         wheel->childCount(), mlotteryConfig.size()));
    for (int i = 0; i < wheel->childCount(); ++i) {
        wex::Transform* slot = wheel->child(i);
        wex::Text* count = slot->childCount() > 1 ? slot->child(1)->GetComponent<wex::Text>() : nullptr;
        if (!count)
            throw wex::GameError(fmt::format("LotteryPanel: wheel slot {} has no count text as its second child", i));
        count->setText(fmt::format("X{}", mlotteryConfig[static_cast<std::size_t>(i)]->AwardNum()));
    }
}

void LotteryPanel::Start() {
    if (IButton* b = exitBtn.get())
        b->onClick().addListener([] {
            GameADControl::Instance().ShowIntAd(kExitAd);
            UIManager::Instance().Hide<LotteryPanel>();
        });
    if (IButton* b = quesBtn.get())
        b->onClick().addListener([] {
            UIManager::Instance().ShowPopUp<LotteryRulePanel>(
                [](LotteryRulePanel& p) {
                    p.SetDir(kRuleText);
                    auto hide = [] { UIManager::Instance().Hide<LotteryRulePanel>(); };
                    p.AddListenToBtn(hide, hide);
                },
                "");
        });
    if (IButton* b = lottreyBtn.get()) b->onClick().addListener([this] { OnDrawClick(); });
}

// ---------------------------------------------------------------- the draw

void LotteryPanel::OnDrawClick() {
    LotteryData& d = record();
    // A full bar would make this draw a cash withdrawal, and one success a day is the limit. With
    // the bar at 100 and todayCashNum at 1 the click ends in the toast and no ticket is used; with
    // the bar at 99 the draw goes on.
    if (d.fillPro >= kFullBar && d.todayCashNum > 0) {
        ShowPublicTip::Instance().Show(kCashDoneText);
        return;
    }
    // The click is spent on starting the login; the empty callback does not resume the draw, so
    // the player has to press again.
    if (!WeChatContral::Instance().mWexinIsLogin.value()) {
        WeChatContral::Instance().MLogin([] {});
        return;
    }
    if (!isCanShake) return;
    if (d.totalLottery < d.lotteryPaper) {
        UIManager::Instance().ShowPopUp<LotteryTipPanel>(
            [](LotteryTipPanel& p) {
                p.SetDir(kTicketsShortText);
                p.AddListenToBtn([] { UIManager::Instance().Hide<LotteryTipPanel>(); },
                                 [] {
                                     UIManager::Instance().Show<JoinPop>(UIType::PopUp,
                                                                         wex::DataManager::Instance().data.UnlockLevel);
                                     UIManager::Instance().Hide<LotteryTipPanel>();
                                     UIManager::Instance().Hide<LotteryPanel>();
                                 });
            },
            "");
        return;
    }
    // The prize is settled before the wheel moves, but its ticket is taken only in CallBack, after
    // the spin and the effect.
    const int id = RandomNum();
    isCanShake = false;
    PlayTurnSfx();
    // The handle is tested when the tween ends, so a panel destroyed during the spin pays nothing
    // and uses no ticket.
    StartTurn(id, [self = wex::Ref<LotteryPanel>(this), id] {
        if (self) self->OnSpinEnd(id);
    });
}

void LotteryPanel::OnSpinEnd(int id) {
    StopTurnsfx();
    if (wex::Transform* e = drwaEfffect.get()) e->gameObject().SetActive(true);
    wex::timers(world()).after(kEffectSeconds, [self = wex::Ref<LotteryPanel>(this), id] {
        if (!self) return;
        if (wex::Transform* e = self->drwaEfffect.get()) e->gameObject().SetActive(false);
        // The spin is over whatever the payout does, so a failing prize cannot lock the wheel.
        struct Release {
            LotteryPanel* panel;
            ~Release() { panel->isCanShake = true; }
        } release{self.get()};
        // Runs before the count below: a payout that throws leaves turnNums unchanged, while
        // Release still unlocks the button.
        self->CallBack(static_cast<AwardType>(id));
        LotteryDataManger& m = lottery();
        m.AddTurnNums(1);
        UmengDisMgr::Instance().CountOnNumber(std::string("lottery_cj"), std::to_string(m.mdata.turnNums));
    }, wex::Ref<LotteryPanel>(this));
}

int LotteryPanel::RandomNum() {
    const LotteryData& d = record();
    int id = 0;
    // Stays -1 in the log when a full bar decides the prize without a random number.
    int r = -1;
    if (d.fillPro >= kFullBar) {
        id = static_cast<int>(AwardType::wx1);
    } else {
        r = world().service<wex::Random>().Range(0, 101);
        // The first match wins, so the sheet has to list its limits in rising order. With limits
        // 30, 70 and 101, a draw of 70 passes over the first two and takes the third row; if the
        // last limit were 100, a draw of 100 would leave id 0.
        for (const auto& row : mlotteryConfig)
            if (r < row->weightLimit()) {
                id = row->ID();
                break;
            }
    }
    XDebug::Log(fmt::format("转盘进度:{} 随机数:{} 奖励:{}", d.fillPro, r, id));
    return id;
}

int LotteryPanel::TurnDegrees(int rangeNum) const {
    const int n = static_cast<int>(mlotteryConfig.size());
    if (n == 0) throw wex::GameError("LotteryPanel: the prize sheet LotteryConfig has no rows");
    // Multiplying before the integer division keeps the rounding loss below one degree. For id 3
    // of 8 rows this is 1080 / 8 + 1800 = 1935; id 8 gives 2160, which is whole turns and so the
    // same position as id 0.
    return rangeNum * 360 / n + kSpinFullDegrees;
}

void LotteryPanel::StartTurn(int rangeNum, std::function<void()> callback) {
    wex::RectTransform* wheel = transTurntableTrans.get();
    if (!wheel) throw wex::GameError("LotteryPanel: no wheel (transTurntableTrans) in the template");
    const float z = static_cast<float>(TurnDegrees(rangeNum));
    // Ends an earlier spin first, so that two tweens never turn the same wheel.
    spin_.kill();
    spin_ = tween::localRotate(*wheel, z, kSpinSeconds, wex::RotateMode::FastBeyond360)
                .onComplete([cb = std::move(callback)] {
                    if (cb) cb();
                });
}

// ---------------------------------------------------------------- prizes

std::string LotteryPanel::AwardLogName(int id) {
    switch (id) {
    case 1: return "获得微信10元";
    case 2: return "红包";
    case 3: return "现金";
    case 4: return "微信2元";
    case 5: return "海量红包";
    case 6: return "大量现金";
    case 7: return "微信1元";
    case 8: return "大量红包";
    default: return "";
    }
}

std::string LotteryPanel::CashKeyOf(float cashNum) {
    // Exact comparison works because the tiers are these same float values. The f suffix is
    // needed: 0.3f compared with the double 0.3 is false.
    if (cashNum == 0.3f) return "Lokey_0.3";
    if (cashNum == 0.5f) return "Lokey_0.5";
    if (cashNum == 1.0f) return "Lokey_1";
    return "";
}

void LotteryPanel::CallBack(AwardType mtype) {
    const std::string name = AwardLogName(static_cast<int>(mtype));
    if (!name.empty()) XDebug::Log(name);
    LotteryDataManger& m = lottery();
    switch (mtype) {
    case AwardType::hb:
    case AwardType::more_Hb:
    // The three red-envelope prizes differ only in the coefficient read from their sheet row.
    case AwardType::big_Hb: RewardHb(m.RewardMoudle(mtype)); break;
    case AwardType::cash:
    case AwardType::big_Cash: RewardCash(m.RewardMoudle(mtype)); break;
    case AwardType::wx1: {
        const float tier = m.mdata.cashNum;
        // The bar is emptied only through this callback, which runs on success; after a failed
        // withdrawal it stays full and the next draw is wx1 again.
        WeiChatDrawl(tier, CashKeyOf(tier), [] { lottery().InitFillPro(); });
        break;
    }
    default: break;  // wx10, wx2 and no prize pay nothing
    }
    // Reached for each prize, also for those that pay nothing, and without waiting for the result
    // of a withdrawal. The refresh has to follow it to show the new ticket count.
    m.UseLotteryPaper();
    RefrishUI();
}

void LotteryPanel::RewardHb(float moudel) {
    RedWithdrawData& wallet = RedWithdrawData::Instance();
    const float a = static_cast<float>(wallet.GetRedIcon()) * moudel;
    // Drops the fraction: 101 at a coefficient of 1.5 gives 151 coins. The pop-up's first argument
    // still uses the untruncated amount, while the coins shown and the coins credited are the same
    // number.
    const int coins = static_cast<int>(a);
    RedTwoPopup& pop = UIManager::Instance().ShowPopUp<RedTwoPopup>("");
    pop.OnOpen(a / (wallet.NowCanCash() * 10000), static_cast<float>(coins), "双倍key",
               [coins] {
                   if (RedTwoPopup* p = UIManager::Instance().GetBase<RedTwoPopup>())
                       if (wex::Transform* e = p->effect.get()) e->gameObject().SetActive(false);
                   XDebug::Log("关闭红包二级界面");
                   if (!wex::GameManager::Instance().isCash) RedWithdrawData::Instance().UpdateRedIcon(coins);
               },
               nullptr, true);
}

void LotteryPanel::RewardCash(float moudel) {
    LargeCashDataControl& meter = LargeCashDataControl::Instance();
    auto row = meter.largeCashConfig();
    if (!row) XDebug::LogWarning("LotteryPanel: the large-cash sheet has no row for the current step; nothing added");
    // Without a row the prize is 0, but the pop-up still opens with the current total.
    const float x = row ? row->AD() * moudel : 0.0f;
    meter.AddtoTotal(x);
    // Read after the add, so the total and the remainder to kGoal both include this prize.
    const float total = meter.mData.totalNum;
    LargeCashTwoPanel& pop = UIManager::Instance().ShowPopUp<LargeCashTwoPanel>("");
    pop.RefrishUi(x, total, LargeCashDataControl::kGoal - total);
    pop.OnOpen(LargeHbType::Nomal, [] {}, [] { ShowPublicTip::Instance().Show(kLargeCashWithdrawText); }, [] {});
}

void LotteryPanel::WeiChatDrawl(float currGold, const std::string& currKey, std::function<void()> callBack) {
    // The callbacks capture no panel, so the result can arrive after the wheel has been closed.
    WithdrawFeedback::Instance().Withdraw(
        currGold, currKey,
        [](const std::string& key, float rmb, int state) { RedWithdrawData::Instance().OnVoucherWD(key, rmb, state); },
        [currGold, cb = std::move(callBack)](bool ok) {
            if (!ok) return;
            LotteryDataManger& m = lottery();
            // The amount comes from the captured currGold, because SetLoteryEcpm below may change
            // the stored tier. Draw count 12 and tier 0.3 are sent as 12_0.3.
            UmengDisMgr::Instance().CountOnPeoples(std::string("lottery_tx"),
                                                   fmt::format("{}_{}", m.mdata.turnNums, currGold));
            m.AddTodaySign(1);
            XDebug::Log("提现成功");
            // Fixes the tier for the next round of the bar from the current eCPM, before the
            // callback empties the bar.
            m.SetLoteryEcpm(ConfigMgr::Instance().ecpm);
            if (cb) cb();
        });
}

void LotteryPanel::PlayTurnSfx() { AudioMgr::Instance().PlaySFX(kSpinSound); }

void LotteryPanel::StopTurnsfx() { AudioMgr::Instance().StopPlaySFX(kSpinSound); }

// ---------------------------------------------------------------- refreshes

void LotteryPanel::RefrishUI() {
    const LotteryData& d = record();
    setText(lotteryText, std::to_string(d.totalLottery));
    setText(needLotteryText, fmt::format("x{}", d.lotteryPaper));
    XDebug::Log("刷新UI");
    // Uses the same ticket test as OnDrawClick; the two have to change together, or the sprite
    // would promise a draw that the click refuses.
    if (IButton* b = lottreyBtn.get())
        if (auto* img = b->GetComponent<wex::Image>()) img->setSprite(d.totalLottery < d.lotteryPaper ? noDraw : canDraw);
    if (SliderControl* s = mSliderControl.get()) {
        // Turns the 0 to 100 bar into a fraction, 37 into 0.37; a bar above 100 is passed on as
        // more than 1.
        s->SetSlider(d.fillPro / 100);
        s->UpdateSlider(d.fillPro / 100);
    }
    RefrishAwardNum();
}

// Works from the stored eCPM rather than from cashNum, so its bounds have to match those of
// SetCashNum: 100 shows 0.3, 150 shows 0.5 and 201 shows 1.
void LotteryPanel::RefrishAwardNum() {
    const float e = record().loteryEcpm;
    std::size_t tier;
    std::string text;
    if (e == 0) {
        tier = 0, text = "?元";
    } else if (e <= 100) {
        tier = 1, text = "0.3元";
    } else if (e <= 200) {
        tier = 2, text = "0.5元";
    } else {
        tier = 3, text = "1元";
    }
    // A short sprite list fails only once its missing tier comes up: three sprites work until the
    // eCPM passes 200.
    if (tier >= fillNum.size())
        throw wex::GameError(fmt::format("LotteryPanel: no tier sprite {} in fillNum (it holds {})", tier, fillNum.size()));
    if (wex::Image* img = fillIcon.get()) img->setSprite(fillNum[tier]);
    setText(lotryText, text);
}

// ---------------------------------------------------------------- show and hide

void LotteryPanel::Show() {
    wex::RectTransform* left = leftCloud.get();
    wex::RectTransform* right = rightCloud.get();
    if (left) {
        // Put back to the start on each show, otherwise a reopened wheel would find the clouds
        // already in place and nothing would slide.
        left->setAnchoredPosition(leftInitPos);
        tween::anchorPos(*left, leftTargetPos, kCloudSeconds).setEase(wex::Ease::OutBack);
    }
    if (right) {
        right->setAnchoredPosition(rightInitPos);
        tween::anchorPos(*right, rightTargetPos, kCloudSeconds).setEase(wex::Ease::OutBack);
    }
    // Done before the base shows the panel, so it does not appear with the numbers of its last
    // visit.
    RefrishUI();
    UIBase::Show();
    GameADControl::Instance().Banner(true);
    UmengDisMgr::Instance().CountOnNumber(std::string("lottery_show"));
}

void LotteryPanel::Hide() {
    UIBase::Hide();
    LotteryDataManger& m = lottery();
    if (m.CloseCallBack) {
        // Moved out and cleared before the call, so the callback runs once even if it hides the
        // wheel again, and a new CloseCallBack set from inside it is kept.
        auto cb = std::move(m.CloseCallBack);
        m.CloseCallBack = nullptr;
        cb();
    }
    GameADControl::Instance().Banner(false);
}
