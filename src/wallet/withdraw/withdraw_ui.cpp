/*
 * Lets the player pick a tier and turns a press on the withdraw button into a request. Start wires
 * the buttons, loads the tier rows and refreshes; a toggle that turns on runs select, which stores
 * the type, amount and key that OnWD acts on. RedIconWithdraw makes its checks and sends the key,
 * and the answer comes back in onRedIconResult, which counts, spends, refreshes and re-enables the
 * button. The balance, slots and records live in the wallet singleton, and UpdateUI redraws from
 * there.
 */
#include "wallet/withdraw/withdraw_ui.h"

#include "bridge/ad_control.h"
#include "bridge/game_ad_control.h"
#include "bridge/umeng_dis_mgr.h"
#include "foundation/config/config_mgr.h"
#include "foundation/core/xdebug.h"
#include "foundation/ui/ui_manager.h"
#include "gameplay/level/not_built.h"
#include "gameplay/progress/data_manager.h"
#include "platform/core/error.h"
#include "platform/core/format.h"
#include "wallet/core/red_withdraw_data.h"
#include "wallet/withdraw/explain_ui.h"
#include "wallet/withdraw/withdraw_feedback.h"
#include "wallet/withdraw/withdraw_record_ui.h"

namespace {
constexpr const char* kTooFewCoins = "红包币不足，无法提现！\n开红包即可获得红包币！";

RedWithdrawData& wallet() { return RedWithdrawData::Instance(); }

void wire(const wex::Ref<IButton>& b, std::function<void()> fn) {
    if (auto* btn = b.get()) btn->onClick().addListener(std::move(fn));
}
}  // namespace

std::string WithdrawUI::CashEstimate(int redIcon) {
    // The coins beyond a full hundred are dropped here, before any formatting, so the estimate
    // never rounds up: 199 coins show as 0.01.
    long long hundredths = redIcon / 100;
    bool negative = hundredths < 0;
    // The sign is taken off first, since % on a negative number gives a negative remainder. -250
    // coins become -2, then 2, and print as -0.02; -50 coins become 0 and print without a minus.
    if (negative) hundredths = -hundredths;
    std::string cents = std::to_string(hundredths % 100);
    // Pads the cents to two digits: 10,500 coins are 105 hundredths, which must read 1.05 and not
    // 1.5.
    if (cents.size() < 2) cents = "0" + cents;
    return std::string("≈ ") + (negative ? "-" : "") + std::to_string(hundredths / 100) + "." + cents + "元";
}

std::vector<std::string> WithdrawUI::HelpTexts() {
    return {
        "<size=30><color=#C36041>红包币提现说明：</color></size>\r\n<size=25><color=#C36041>1、满足提现需求红包币后即可立即提现！\r\n2、提现档位共6个，0.3元和0.4元每日可分别提现5次，0.5元们每日可提现3次，1元、10元、100元每日可分别提现1次！\r\n3、所有档位每天0点刷新次数。\r\n4、可选择任意档位提现，无需按顺序来！</color></size>",
        "<size=30><color=#C36041>提现失败原因：</color></size>\r\n<size=25><color=#C36041>1.游戏未绑定微信。\r\n2.微信未绑定银行卡。\r\n3.今日提现次数达到5次。\r\n4.今日提现人数过多,累计金额达到100万元。\r\n5.玩家所在的地区,网络波动导致异常。</color></size>",
    };
}

void WithdrawUI::Start() {
    wire(btnClose, [this] { OnClose(); });
    wire(btnQuestion, [this] { OnQuestion(); });
    wire(btnRecord, [this] { OnRecord(); });
    wire(btnLucky, [] {});
    wire(btnWD, [this] { OnWD(); });
    wire(yhxy, [] { AdControl::Instance().ShowUser(); });
    wire(yszc, [] { AdControl::Instance().ShowProtocol(); });
    // The flag must be set before UpdateUI, which returns at once without it. The tiers must be
    // wired before it too, so that the first toggle's listener is in place when the refresh turns
    // that toggle on.
    isFirstOpen = true;
    wireTiers();
    UpdateUI();
}

wex::Text* WithdrawUI::labelOf(wex::Toggle& t) {
    wex::GameObject* label = t.gameObject().findChild("Label");
    return label ? label->GetComponent<wex::Text>() : nullptr;
}

wex::Text* WithdrawUI::countOf(wex::Toggle& t) {
    wex::GameObject* image = t.gameObject().findChild("Image");
    if (!image || image->childCount() == 0) return nullptr;
    return image->child(0)->GetComponent<wex::Text>();
}

// Pairs tier row i with toggle i, so the toggles must be listed in the same order as the sheet's
// rows. Toggles beyond the last tier stay unwired, and an empty toggle reference leaves its tier
// without a control.
void WithdrawUI::wireTiers() {
    configRedIcon.clear();
    for (auto& row : ConfigMgr::Instance().GetCongigLsit<wex::WithdrawConfig>())
        if (row->withdrawType() == kRedIconTier) configRedIcon.push_back(row);
    // Fails at start-up rather than leaving a tier that the player could not select.
    if (tglRedIcon.size() < configRedIcon.size())
        throw wex::GameError("WithdrawUI: " + std::to_string(configRedIcon.size()) + " tiers but only " +
                             std::to_string(tglRedIcon.size()) + " toggles");
    for (std::size_t i = 0; i < configRedIcon.size(); ++i) {
        wex::Toggle* t = tglRedIcon[i].get();
        if (!t) continue;
        if (auto* group = tglGroup.get()) t->setGroup(group);
        if (auto* label = labelOf(*t)) label->setText(wex::defaultText(configRedIcon[i]->gold()) + "<size=22>元</size>");
        // The listener keeps the index and looks the row up when it fires, so configRedIcon must
        // not be reordered or shortened after wiring. Turning off is ignored, because the toggle
        // that turns on sets the new selection.
        t->onValueChanged().addListener([this, i](bool on) {
            if (on) select(i);
        });
    }
}

void WithdrawUI::select(std::size_t row) {
    const auto& r = *configRedIcon[row];
    currType = WithdrawType::RedIcon;
    currGold = r.gold();
    currKey = r.key();
    XDebug::Log("选择提现档位：" + wex::defaultText(currGold) + " key=" + currKey + " type=RedIcon");
    paintLabels();
}

// Repaints all tier labels from the toggles' own state, so the label of the tier just left loses
// its highlight as well.
void WithdrawUI::paintLabels() {
    for (std::size_t i = 0; i < configRedIcon.size(); ++i)
        if (wex::Toggle* t = tglRedIcon[i].get())
            if (auto* label = labelOf(*t)) label->setColor(t->isOn() ? kLabelOn : kLabelOff);
}

void WithdrawUI::Show() {
    GameADControl::Instance().ShowMsg(false, GameADControl::MSGKEY);
    GameADControl::Instance().Banner(true);
    UmengDisMgr::Instance().CountOnNumber("tx_show");
    // Before the start hook has run this does nothing, and Start then makes the first refresh
    // itself.
    UpdateUI();
    UIBase::Show();
}

void WithdrawUI::UpdateUI() {
    if (!isFirstOpen) return;
    const RedData& red = wallet().redData;
    if (auto* t = txtRedVolume.get()) t->setText(std::to_string(red.redIcon) + " <size=33>券</size>");
    if (auto* t = txtRedCash.get()) t->setText(CashEstimate(red.redIcon));
    if (auto* t = txtVolume.get()) t->setText("当前拥有<color=#fffd6f>" + std::to_string(red.voucher) + "</color>张");
    if (auto* t = txtPro.get()) t->setText(wex::toText(red.voucherPro * 100.0f, "0.00") + "%");
    if (auto* img = imgPro.get()) img->setFillAmount(red.voucherPro);
    for (std::size_t i = 0; i < configRedIcon.size(); ++i)
        if (wex::Toggle* t = tglRedIcon[i].get())
            if (auto* count = countOf(*t))
                count->setText("今日" + std::to_string(wallet().DayCashNums(configRedIcon[i]->gold())) + "次");
    if (!tglRedIcon.empty())
        if (wex::Toggle* first = tglRedIcon.front().get()) first->setIsOn(true);
}

void WithdrawUI::OnWD() {
    switch (currType) {
        case WithdrawType::RedIcon: RedIconWithdraw(); return;
        case WithdrawType::Lucky: LuckyWithdraw(); return;
        // This is the initial type, so a press before a tier has been selected does nothing.
        case WithdrawType::Vouchers: return;
    }
}

void WithdrawUI::setWDInteractable() {
    if (auto* b = btnWD.get()) b->setInteractable(true);
}

void WithdrawUI::RedIconWithdraw() {
    XDebug::Log("红包币提现：" + wex::defaultText(currGold) + " key=" + currKey);
    std::shared_ptr<const wex::WithdrawConfig> cfg;
    // Exact float comparison works here because select copied currGold from one of these rows. If
    // two rows had the same amount, the first would supply the price.
    for (auto& row : configRedIcon)
        if (row->gold() == currGold) {
            cfg = row;
            break;
        }
    if (!cfg) throw wex::GameError("WithdrawUI: no tier row for " + wex::defaultText(currGold) + " yuan");
    RedWithdrawData& w = wallet();
    // Slot, price and key are checked in this order and nothing is spent by them, so a refusal
    // needs no undo.
    if (!w.IsCanCasn(currGold)) {
        WithdrawFeedback::ShowText("今日该额度提现次数为0");
        return;
    }
    // A balance equal to the price is enough.
    if (w.redData.redIcon < cfg->cost()) {
        WithdrawFeedback::ShowText(kTooFewCoins);
        setWDInteractable();
        return;
    }
    std::string key = w.ReturnCashKey(currGold);
    XDebug::Log("提现key：" + key);
    if (key.empty()) {
        WithdrawFeedback::ShowText("今日提现已达上限");
        return;
    }
    float gold = currGold;
    int cost = cfg->cost();
    // The answer may come after the panel has been destroyed, so the callback carries a weak
    // handle and its own copies of the amount and price instead of using this.
    wex::Ref<WithdrawUI> self(this);
    WithdrawFeedback::Instance().Withdraw(
        gold, key,
        [](const std::string& k, float rmb, int state) { RedWithdrawData::Instance().OnVoucherWD(k, rmb, state); },
        [self, gold, cost](bool ok) {
            if (WithdrawUI* ui = self.get()) {
                ui->onRedIconResult(ok, gold, cost);
            } else if (ok) {
                // The panel is gone (a scene change) but the payment was made: the price is still owed.
                RedWithdrawData::Instance().SpendOnWithdraw(gold, cost);
            }
        });
}

// Picks the events from the count before this withdrawal, then raises it. With a count of 0 and an
// eCPM of 60 it sends 4 and then 2; with 0 and an eCPM of 90 only 2; with 1 it sends 3; from 2 on
// it sends nothing. It must run once per success, or the later events shift.
void WithdrawUI::sendConversionEvents() {
    int& cashNum = wex::DataManager::Instance().data.cashNum;
    float ecpm = ConfigMgr::Instance().ecpm;
    if (cashNum == 0) {
        // Both limits are inclusive, so 50 and 80 still send the extra event.
        if (ecpm >= 50 && ecpm <= 80) AdControl::Instance().SdkSendEvent(4);
        AdControl::Instance().SdkSendEvent(2);
    } else if (cashNum == 1) {
        AdControl::Instance().SdkSendEvent(3);
    }
    cashNum += 1;
}

void WithdrawUI::onRedIconResult(bool success, float gold, int cost) {
    if (success) {
        sendConversionEvents();
        RedWithdrawData& w = wallet();
        // The day's count is read before SpendOnWithdraw uses up a slot, so the label carries the
        // number left before this withdrawal. Moving the spend above it would shift the reported
        // numbers by one.
        UmengDisMgr::Instance().CountOnPeoples("tx_get",
                                               std::to_string(w.DayCashNums(gold)) + "_" + wex::defaultText(gold));
        w.SpendOnWithdraw(gold, cost);
        // Comes after the spend so that the new balance and count are drawn.
        UpdateUI();
    }
    setWDInteractable();
}

// Both branches only show a toast: no request is sent and no coins are spent. At 10,000 coins to
// the yuan, an amount of 0.5 compares against 5,000 coins, and a balance of exactly 5,000 takes
// the second branch.
void WithdrawUI::LuckyWithdraw() {
    if (currGold * 10000.0f > static_cast<float>(wallet().redData.redIcon))
        WithdrawFeedback::ShowText(kTooFewCoins);
    else
        WithdrawFeedback::ShowText("很遗憾！\n今日【" + wex::defaultText(currGold) +
                                   "元】提现用户已达到1500/1500名，\n请明日再试或尝试其他提现额度。");
    setWDInteractable();
}

void WithdrawUI::OnClose() {
    UIManager::Instance().Hide<WithdrawUI>();
    if (closeCallBack) {
        // The callback is moved out and the member cleared before the call. A callback that closes
        // the panel again does not run twice, and one that sets a new closeCallBack does not have
        // it wiped afterwards.
        auto cb = std::move(closeCallBack);
        closeCallBack = nullptr;
        cb();
    }
    GameADControl::Instance().Banner(false);
    GameADControl::Instance().ShowIntAd("tx_half");
}

void WithdrawUI::OnQuestion() { UIManager::Instance().ShowPopUp<ExplainUI>().EnterPanelUpdate(HelpTexts()); }

void WithdrawUI::OnRecord() {
    auto& panel = UIManager::Instance().ShowPopUp<WithdrawRecordUI>();
    // The list is set directly instead of through OnOpen, so the redraw has to be asked for after
    // it.
    panel.records = &wallet().redData.records;
    panel.UpdateUI();
    UmengDisMgr::Instance().CountOnNumber("txjl_show");
}

void WithdrawUI::OnTgl03(bool b) {
    if (!b || tglRedIcon.empty()) return;
    if (wex::Toggle* first = tglRedIcon.front().get())
        if (wex::GameObject* finger = first->gameObject().findChild("finger")) finger->SetActive(false);
}

void WithdrawUI::OnLuckyTgl(bool b) {
    if (b) {
        const RedData& red = wallet().redData;
        currType = WithdrawType::Lucky;
        currGold = red.currLuckyRmb;
        // A missing key becomes an empty string; LuckyWithdraw does not read it.
        currKey = red.currLuckyKey.value_or("");
        XDebug::Log("选择幸运提现：" + wex::defaultText(currGold) + " key=" + currKey + " type=Lucky");
    }
    // The finger is hidden on either change, on or off.
    if (auto* finger = imgFinger.get())
        if (finger->gameObject().activeSelf()) finger->gameObject().SetActive(false);
}

// The lucky-draw gears would show entries of a list of lucky configurations that nothing fills;
// there is nothing to show, so turning one on is only noted in the log (it is not an unbuilt part).
void WithdrawUI::OnGears1(bool b) {
    if (b) XDebug::Log("WithdrawUI.OnGears1: no lucky-draw configuration to show");
}
void WithdrawUI::OnGears2(bool b) {
    if (b) XDebug::Log("WithdrawUI.OnGears2: no lucky-draw configuration to show");
}
void WithdrawUI::OnGears3(bool b) {
    if (b) XDebug::Log("WithdrawUI.OnGears3: no lucky-draw configuration to show");
}
