#pragma once
// LargeCashTwoPanel and LargeCashTwoPanelB: the large-cash progress pop-ups. They show the amount
// just added, the total and what is left to 200 yuan, as a collect form (LargeHbType::Nomal) or a
// withdraw form (LargeHbType::Weichat). Every opener calls, in this order:
//
//   auto& pop = UIManager::Instance().ShowPopUp<LargeCashTwoPanel>("");
//   pop.RefrishUi(add, meter.mData.totalNum, meter.LastMoney());
//   pop.OnOpen(LargeHbType::Nomal, onGet, onWeiChat, onClose);
//
// The collect button runs its action, flies three coins into the HUD's large-cash button (when
// the HUD is up) and hides; the close button runs its action and hides (the plain variant flies
// the coins too); the withdraw button runs its action and leaves the pop-up open. Collect and
// close of one opening run their action once between them: a second tap only hides, so the
// opener's hand-over (the bonus phase of a win the cash bubble held) is not asked for twice.
// Nothing here credits money: the openers have added the amount before they open the pop-up.
//
// The variants differ in the ads around them: the plain one hides the banner on show and shows
// it again from unlocked level 2 on; B shows the banner (flag "A") or the native ad "cash2_msg"
// from level 2 on, and on hide lets the cat tasks offer their panel.
#include <functional>

#include "foundation/ui/i_button.h"
#include "foundation/ui/slider_control.h"
#include "foundation/ui/ui_base.h"
#include "platform/ui/text.h"
#include "wallet/largecash/large_hb_type.h"

class LargeCashTwoPanelBase : public UIBase {
public:
    using Action = std::function<void()>;

    static constexpr int kFlyCoins = 3;
    static constexpr double kEffectSeconds = 3.0;
    static constexpr int kAdsFromLevel = 2;
    static constexpr const char* kWithdrawShown = "tx200_show";

    // ---- set in the template
    wex::Ref<wex::Transform> addPrt;
    wex::Ref<wex::Text> moneyAdd, totalMoney, moneyLast;
    wex::Ref<SliderControl> mSliderControl;
    wex::Ref<IButton> weiChatBtn, getBtn, exitBtn;
    wex::Ref<wex::Transform> jinbiEffect;

    // ---- the current opening
    Action openCallBack, closeCallBack, weiChatCallBack;
    LargeHbType OpenType = LargeHbType::Nomal;

    void RefrishUi(float add, float total, float last);
    void OnOpen(LargeHbType type, Action mGetCallBack, Action mWeiChatCallBack, Action mCloseCallBack);
    void Init();

    // Button handlers.
    void OnGetClick();
    void OnExitClick();
    void OnWeiChatClick();

    static std::string AddText(float add);
    static std::string TotalText(float total);
    static std::string LastText(float last);

protected:
    void Start() override;
    // Whether the close button flies the coins as the collect button does.
    virtual bool FliesOnClose() const = 0;
    // Hides the pop-up through UIManager, as every panel is hidden.
    virtual void HideThis() = 0;
    // Runs the opening's action for collect or close, once per opening.
    void Finish(const Action& action, bool fly);
    void FlyToHud();

private:
    bool settled_ = true;
};

class LargeCashTwoPanel : public LargeCashTwoPanelBase {
    WEX_COMPONENT(LargeCashTwoPanel)
public:
    void Show() override;
    using UIBase::Show;
    void Hide() override;

protected:
    bool FliesOnClose() const override { return true; }
    void HideThis() override;
};

class LargeCashTwoPanelB : public LargeCashTwoPanelBase {
    WEX_COMPONENT(LargeCashTwoPanelB)
public:
    static constexpr const char* kFeedAd = "cash2_msg";

    void Show() override;
    using UIBase::Show;
    void Hide() override;

protected:
    bool FliesOnClose() const override { return false; }
    void HideThis() override;
};
