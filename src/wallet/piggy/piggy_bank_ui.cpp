/*
 * Runs the piggy-bank panel from tier choice to booked withdrawal. A toggle handler stores the
 * tier as text in pitchTgl; OnWD parses that text, checks the balance, turns it into a server key
 * and sends the request. The answer arrives later in the static OnResult, which updates
 * PiggyBankData and then redraws the panel if it still exists. OnRefresh redraws from pigData
 * alone, so data has to be booked before it is called. The toggles must be wired before the first
 * refresh, because that refresh picks the default tier through them.
 */
#include "wallet/piggy/piggy_bank_ui.h"

#include <fmt/format.h>

#include <charconv>
#include <cstdlib>

#include "bridge/ad_control.h"
#include "bridge/game_ad_control.h"
#include "bridge/game_clock.h"
#include "bridge/umeng_dis_mgr.h"
#include "bridge/wechat_contral.h"
#include "foundation/audio/audio_mgr.h"
#include "foundation/core/xdebug.h"
#include "foundation/ui/ui_manager.h"
#include "platform/core/error.h"
#include "platform/core/format.h"
#include "wallet/piggy/piggy_bank_data.h"
#include "wallet/withdraw/explain_ui.h"
#include "wallet/withdraw/withdraw_feedback.h"
#include "wallet/withdraw/withdraw_record_ui.h"
#include "wallet/withdraw/withdraw_result.h"
#include "platform/ui/image.h"

namespace {

PiggyBankData& bank() { return PiggyBankData::Instance(); }

// An unset reference is skipped, so a template without this button leaves its handler unattached
// and raises no error.
void wire(const wex::Ref<IButton>& b, std::function<void()> fn) {
    if (auto* btn = b.get()) btn->onClick().addListener(std::move(fn));
}

void wire(const wex::Ref<wex::Toggle>& t, std::function<void(bool)> fn) {
    if (auto* tgl = t.get()) tgl->onValueChanged().addListener(std::move(fn));
}

void setShown(const wex::Ref<IButton>& b, bool shown) {
    if (auto* btn = b.get()) btn->gameObject().SetActive(shown);
}

// Parses the whole text or throws. "0.3" gives 0.3f; an empty text (no toggle has reported yet)
// fails in from_chars, and "0.3x" fails because ptr stops before end. from_chars ignores the
// locale, so the decimal point is read the same on each device.
float tierOf(const std::string& text) {
    float v = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, v);
    if (ec != std::errc{} || ptr != end) throw wex::GameError("PiggyBankUI: no tier selected (\"" + text + "\")");
    return v;
}

}  // namespace

std::string PiggyBankUI::CashText(int deposit) {
    // Integer division drops the part below a hundredth: 888 coins give 8 hundredths, shown as
    // 0.08, and 12345 give 123, shown as 1.23.
    const int hundredths = deposit / 100;
    // The sign is written apart from the digits because -50 / 100 is 0 in integers and would lose
    // it: -5000 coins give -50 hundredths, shown as -0.50.
    const char* sign = hundredths < 0 ? "-" : "";
    return fmt::format("≈{}{}.{:02}元", sign, std::abs(hundredths / 100), std::abs(hundredths % 100));
}

std::string PiggyBankUI::IconText(int deposit) { return std::to_string(deposit) + " <size=20>金猪币</size>"; }

std::vector<std::string> PiggyBankUI::RulesTexts() {
    return {
        "<size=25><color=#C36041>1.游戏内观看视频，都会有一笔现金红包存入存钱罐。</color></size>",
        "<size=25><color=#C36041>2.每日只可选择任意的金额，提现一次！</color></size>",
        "<size=25><color=#C36041>3.次日0点以后，即可上线领取奖励！无需看广告！</color></size>",
    };
}

// The template joins the tier toggles under one ToggleGroup and marks the chosen one with its
// "Checkmark" child.
static void joinTemplateGroup(wex::Toggle& t) {
    // A toggle without a parent, or whose parent has no ToggleGroup, keeps the group it had.
    if (wex::Transform* parent = t.transform().parent())
        if (auto* group = parent->gameObject().GetComponent<wex::ToggleGroup>()) t.setGroup(group);
    if (wex::GameObject* mark = t.gameObject().findChild("Checkmark"))
        if (auto* g = mark->GetComponent<wex::Image>()) t.setGraphic(g);
}

void PiggyBankUI::Start() {
    // Grouping comes before the handlers are attached, so a toggle change it causes does not reach
    // On03, On05 or On1.
    for (const auto* tgl : {&toggle03, &toggle05, &toggle1})
        if (auto* t = tgl->get()) joinTemplateGroup(*t);
    wire(btnClose, [this] { OnClose(); });
    wire(btnWD, [this] { OnWD(); });
    wire(btnQuestion, [this] { OnQuestion(); });
    wire(btnRecord, [this] { OnRecord(); });
    wire(btnTomorrow, [this] { OnTomorrow(); });
    wire(toggle03, [this](bool on) { On03(on); });
    wire(toggle05, [this](bool on) { On05(on); });
    wire(toggle1, [this](bool on) { On1(on); });
    // Subscribed after the toggles are wired: the first delivery can run OnRefresh at once, and
    // its flip of toggle03 has to reach On03 to fill pitchTgl. A false value is ignored.
    refresh_ = bank().PanelNeedUpdate.subscribe(
        [this](const bool& saved) {
            if (saved) OnRefresh();
        },
        wex::Ref<PiggyBankUI>(this));
    AudioMgr::Instance().ButtonAddSound(&transform());
}

void PiggyBankUI::Show() {
    UmengDisMgr::Instance().CountOnNumber("cqg_show");
    UIBase::Show();
    GameADControl::Instance().Banner(true);
}

// Mirrors Show in reverse order: the banner goes first, then the panel.
void PiggyBankUI::Hide() {
    GameADControl::Instance().Banner(false);
    UIBase::Hide();
}

void PiggyBankUI::OnRefresh() {
    const PigData& data = bank().pigData;
    if (auto* t = txtCash.get()) t->setText(CashText(data.deposit));
    if (auto* t = txtIcon.get()) t->setText(IconText(data.deposit));
    if (auto* t = toggle03.get()) {
        // Switching off and then on produces a change to on even if the toggle was on already, so
        // On03 runs and the selection returns to 0.3 on each refresh.
        t->setIsOn(false);
        t->setIsOn(true);
    }
    XDebug::Log("data.lastWDTime:" + data.lastWDTime.ToString());
    // Both buttons are hidden first and one is shown again below, so the two are not left visible
    // together.
    setShown(btnTomorrow, false);
    setShown(btnWD, false);
    // The day is judged by the game clock, the time source passed to the data's own day rule.
    if (bank().WithdrawnToday(GameTime::GameClock::NowTime())) {
        setShown(btnTomorrow, true);
        for (const auto* tgl : {&toggle03, &toggle05, &toggle1})
            if (auto* t = tgl->get())
                if (wex::GameObject* image = t->gameObject().findChild("Image")) image->SetActive(false);
    } else {
        setShown(btnWD, true);
    }
}

void PiggyBankUI::setWDInteractable(bool on) {
    if (auto* b = btnWD.get()) b->setInteractable(on);
}

void PiggyBankUI::OnWD() {
    // Locked before any other work, so a second tap cannot start a second request. Each way out
    // has to unlock it: a low balance, a refused request and an exception do so here, an accepted
    // request does so in OnResult.
    setWDInteractable(false);
    try {
        const float reward = tierOf(pitchTgl);
        // A debug print of the tier, not a fault.
        XDebug::Log("PIGGGGGG" + wex::defaultText(reward));
        // A balance equal to the tier's coins is enough; only a smaller one is turned away.
        if (bank().pigData.deposit < PiggyBankData::CoinsOf(reward)) {
            ShowText("存钱罐余额不足！");
            setWDInteractable(true);
            return;
        }
        const std::string key = bank().KeyOf(pitchTgl);
        wex::Ref<PiggyBankUI> self(this);
        // The key and reward are captured by value, so choosing another toggle while waiting does
        // not change what gets booked. self.get() is evaluated when the answer arrives and yields
        // null if the panel is gone by then.
        const bool sent = Withdraw(key, [self, key, reward](const std::string& v) { OnResult(v, key, reward, self.get()); });
        // A request the account refused gets no answer: the button must not wait for one.
        if (!sent) setWDInteractable(true);
    } catch (...) {
        // Reached, for example, when tierOf finds no tier. The button is unlocked before the
        // exception travels on, otherwise it would stay dead.
        setWDInteractable(true);
        throw;
    }
}

void PiggyBankUI::OnResult(const std::string& v, const std::string& key, float reward, PiggyBankUI* panel) {
    // Unlocking comes before the switch, so outcomes that merely show a tip or do nothing also
    // give the button back.
    if (panel) panel->setWDInteractable(true);
    PiggyBankData& data = bank();
    switch (ClassifyWithdrawResult(v)) {
        case WithdrawOutcome::Paid:
        case WithdrawOutcome::UnderReview:
            AdControl::Instance().SdkSendEvent(1);
            XDebug::LogWarning("提现成功，请留意微信信息！");
            // The booking precedes OnRefresh below, which reads the deposit and the last
            // withdrawal time from the same data.
            data.OnWithDraw(key, reward, 1);
            WithdrawFeedback::showSuccess(reward, ClassifyWithdrawResult(v) == WithdrawOutcome::UnderReview);
            data.AddCashDicTimes(reward);
            // The success count is read after AddCashDicTimes has run for this reward; the event
            // text joins count and tier with an underscore.
            UmengDisMgr::Instance().CountOnNumber(
                "cqg_tx_get", std::to_string(data.AddCashSucNums(reward)) + "_" + wex::defaultText(reward));
            if (panel) panel->OnRefresh();
            WithdrawFeedback::showBanner(reward);
            return;
        case WithdrawOutcome::AlreadyUsed:
            // Booked like a payment, since the server holds the slot as spent, but without the
            // success screen, the count or the events.
            data.OnWithDraw(key, reward, 1);
            ShowText("该额度只能提现1次!");
            if (panel) panel->OnRefresh();
            return;
        case WithdrawOutcome::TooFrequent:
            ShowText("提现过于频繁，请稍后再试！");
            return;
        case WithdrawOutcome::Failed:
            ShowText("提现失败！");
            return;
        case WithdrawOutcome::LoginInstead:
            return;
    }
}

bool PiggyBankUI::Withdraw(const std::string& pushKey, std::function<void(const std::string&)> PushState) {
    return WeChatContral::Instance().Withdraw(pushKey, std::move(PushState));
}

void PiggyBankUI::ShowText(const std::string& tip) { WithdrawFeedback::ShowText(tip); }

void PiggyBankUI::OnClose() {
    if (callBack) {
        // The callback is moved out and the member cleared before the call, so it runs once even
        // if it closes the panel again, and a new callback it sets is kept. The explicit null is
        // needed because a moved-from std::function has no specified content.
        auto cb = std::move(callBack);
        callBack = nullptr;
        cb();
    }
    GameADControl::Instance().ShowIntAd(kCloseInterstitial);
    UIManager::Instance().Hide<PiggyBankUI>();
}

void PiggyBankUI::OnTomorrow() { ShowText("开任意红包，均能获得金猪零钱！\n次日登录，即可立即提现哦！!"); }

// Passes the address of the live record list in PiggyBankData, not a copy made here.
void PiggyBankUI::OnRecord() { UIManager::Instance().ShowPopUp<WithdrawRecordUI>().OnOpen(&bank().pigData.records); }

void PiggyBankUI::OnQuestion() { UIManager::Instance().ShowPopUp<ExplainUI>().EnterPanelUpdate(RulesTexts()); }

void PiggyBankUI::On03(bool on) {
    // The off report is ignored: when the group switches tiers, the toggle going off must not
    // disturb the choice made by the one going on, whichever reports first.
    if (on) pitchTgl = "0.3";
}
void PiggyBankUI::On05(bool on) {
    if (on) pitchTgl = "0.4";
}
void PiggyBankUI::On1(bool on) {
    if (on) pitchTgl = "0.5";
}
