#pragma once
// RedTwoPopup: step two of every red envelope. It shows the coins won, the progress toward the
// next withdrawable tier including them, and the pig coins added, and offers the withdraw panel.
//
//   auto& pop = UIManager::Instance().ShowPopUp<RedTwoPopup>();
//   pop.OnOpen(v / (wallet.NowCanCash() * 10000), v, "双倍key", onClose, nullptr, true);
//
// Who credits the red coins: exactly one of the withdraw button (OnWD, which sets
// GameManager.isCash) or the source's close callback, which credits only while isCash is false.
// OnClose runs the close callback and clears isCash after it (also when the callback throws, so a
// failed close cannot stop every later envelope from paying). The pig coins are credited here,
// by OnOpen's refresh, as they are shown.
//
// Show() does not refresh: the refresh would run on the previous opening's values and credit pig
// coins that this opening never shows. OnOpen refreshes with its own values.
//
// Closing flies three red coins and three pig coins into the HUD (when the HUD is up) and, when
// the bar reached full, opens the withdraw panel. The bar's end state is decided when the fill
// ends; a close during the fill finishes it first, so the close acts on this opening's bar.
// Each opening closes once: a second OnClose only hides the pop-up (its close callback would
// credit the envelope again).
#include <functional>
#include <string>

#include "foundation/ui/i_button.h"
#include "foundation/ui/ui_base.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

class RedTwoPopup : public UIBase {
    WEX_COMPONENT(RedTwoPopup)
public:
    using Action = std::function<void()>;

    static constexpr const char* kDoubleId = "双倍key";
    static constexpr const char* kCloseInterstitial = "win_hb_half";
    static constexpr float kFillSeconds = 0.5f;
    static constexpr int kFlySprites = 3;
    static constexpr double kEffectSeconds = 3.0;
    static constexpr int kSevenTaskEnvelopeOpened = 4;

    // ---- set in the template
    wex::Ref<wex::Button> btnClose, btnClose2, btnDouble, btnWD;
    wex::Ref<wex::Text> txtAdd, txtHave, txtPro, txtPigAdd, txtMore, txt1;
    wex::Ref<wex::Image> imgPro, imgCan, imgCan2;
    wex::Ref<wex::Transform> pigAdd, effect, effetTW;
    wex::Ref<wex::Transform> downPro, up;  // the progress strip and the balance, which the tutorial lifts

    // ---- the current opening
    float reward = 0;      // coins won
    float addValue = 0;    // the envelope's share of the next tier
    float startValue = 0;  // the balance's share before it
    std::string adid;
    Action closeCallback, doubleCallback;
    bool IsAddPig = false;
    bool willShow = false;  // the bar reached full

    void Show() override;
    using UIBase::Show;

    void OnOpen(float voucher, float add, const std::string& id, Action closeCb, Action doubleCb, bool isAddPig);

    // Button handlers.
    void OnClose();
    void OnWD();
    void OnDouble();

    void ShowTransonsObj();  // refills the bar from the current balance
    void RfriishFillPro1();  // fills the bar to the balance's share, no end check
    void HideTransObj() {}

    // Refresh of the opening's values (buttons, texts, pig coins, bar).
    void UpdateUI();
    void RfriishFillPro(float add);

protected:
    void Start() override;

private:
    void FlyToHud();
    void FinishFill();

    wex::Tween fill_;
    bool opened_ = false;  // an opening is on screen and not closed yet
};
