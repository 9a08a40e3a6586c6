#pragma once
// PiggyBankUI: the piggy-bank pop-up. It shows the balance in yuan and in pig coins, three tier
// toggles (0.3, 0.4 and 0.5 yuan: toggle05 selects 0.4 and toggle1 0.5, as the template names
// them) and either the withdraw button or, on a day already withdrawn, the come-tomorrow button.
//
//   UIManager::Instance().ShowPopUp<PiggyBankUI>().OnRefresh();
//   UIManager::Instance().GetBase<PiggyBankUI>()->callBack = [] { ... };   // run once on close
//
// A withdrawal checks the balance against the tier, sends the tier's server key through the
// chat-app account and books the result through PiggyBankData: a payment ("1", or "213" under
// review) and a slot already used ("402", "209") are booked once, when their answer arrives; the
// withdraw button is deaf from the tap to the answer. A payment answered after the panel is gone
// is still booked.
//
// Lifecycle: the start hook wires the buttons and toggles and follows PanelNeedUpdate, so every
// save of the piggy bank refreshes the panel, shown or hidden (the subscription's first delivery
// refreshes it when it starts).
#include <functional>
#include <string>
#include <vector>

#include "foundation/ui/i_button.h"
#include "foundation/ui/ui_base.h"
#include "platform/core/observable.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

class PiggyBankUI : public UIBase {
    WEX_COMPONENT(PiggyBankUI)
public:
    static constexpr const char* kCloseInterstitial = "cqg_half";

    wex::Ref<IButton> btnClose, btnWD, btnQuestion, btnRecord, btnTomorrow;
    wex::Ref<wex::Toggle> toggle03, toggle05, toggle1;
    wex::Ref<wex::Text> txtCash, txtIcon;
    std::string pitchTgl;
    std::function<void()> callBack;

    void Show() override;
    void Hide() override;

    void OnRefresh();
    void OnWD();
    void OnClose();
    void OnTomorrow();
    void OnRecord();
    void OnQuestion();
    void On03(bool on);
    void On05(bool on);
    void On1(bool on);
    static void ShowText(const std::string& tip);
    // WeChatContral.Withdraw(pushKey, PushState); false when the account refused the request.
    static bool Withdraw(const std::string& pushKey, std::function<void(const std::string&)> PushState);

    // "≈0.08元": the balance in yuan, truncated to hundredths, from whole pig coins.
    static std::string CashText(int deposit);
    // "888 <size=20>金猪币</size>".
    static std::string IconText(int deposit);
    // The three lines of the rules pop-up.
    static std::vector<std::string> RulesTexts();
    // What a withdraw answer v does to the piggy bank for a request of `reward` yuan under `key`;
    // `panel` is the panel that asked (null when it is gone: the booking still happens).
    static void OnResult(const std::string& v, const std::string& key, float reward, PiggyBankUI* panel);

protected:
    void Start() override;

private:
    void setWDInteractable(bool on);
    wex::Subscription refresh_;
};
