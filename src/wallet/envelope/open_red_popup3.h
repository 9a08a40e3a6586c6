#pragma once
// OpenRedPopup3: step one of a red envelope. It shows the closed envelope with the progress
// toward the next withdrawable tier and opens it, as a rule after the rewarded video whose
// placement id the caller names. It pays nothing: opening runs the caller's open callback
// (which shows RedTwoPopup), closing runs its close callback.
//
//   auto& pop = UIManager::Instance().ShowPopUp<OpenRedPopup3>();
//   pop.mulit = ConfigMgr::Instance().ReturnHBMult();              // optional multiplier badge
//   pop.OnOpen("win_hb_video", coins, onOpen, onClose, 0);
//
// Opening (either open button) runs the open callback and hides the pop-up at once for the very
// first envelope of the install (RedWithdrawData.redData.isFirstBag) or an empty id, else only
// when the rewarded video completes; a failed or closed video leaves the pop-up open and runs
// nothing. The callbacks of one opening run at most once: a video that completes after the
// opening was closed or replaced by a newer one opens nothing (it would pay twice).
// The close buttons appear 2 s after OnOpen; a newer OnOpen restarts that wait.
//
// The panel is cached by UIManager: an opening keeps whatever the previous one left in fields it
// does not set.
#include <functional>
#include <memory>
#include <string>

#include "foundation/config/red_withdraw_config_rows.h"
#include "foundation/ui/i_button.h"
#include "foundation/ui/ui_base.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

class OpenRedPopup3 : public UIBase {
    WEX_COMPONENT(OpenRedPopup3)
public:
    using Action = std::function<void()>;

    static constexpr const char* kWinVideo = "win_hb_video";
    static constexpr const char* kAwakenVideo = "game_awaken_video";
    static constexpr const char* kOnlineVideo = "online_hb_video";
    static constexpr double kCloseDelay = 2.0;
    static constexpr float kGlowTurnSeconds = 6.0f;
    static constexpr float kTierYuan = 100.0f;  // the tier txtNeed counts down to

    // ---- set in the template
    wex::Ref<wex::Button> btnOpen, btnOpen2, btnClose, btnClose2;
    wex::Ref<IButton> withDrawlBtn;
    wex::Ref<wex::Transform> defult, big, bs, down, msgPage;
    wex::Ref<wex::Transform> parent;  // the envelope's body, which the tutorial lifts
    wex::Ref<wex::Image> imgEffet, imgCan, imgCan2, hbType, fillPro;
    wex::Ref<wex::Text> txtNeed, txtMore, fillText, showText;
    std::string passLevelSp, weakeUpSp;

    // ---- the current opening
    std::string adid;
    Action openCallback, closeCallback;
    int videoReward = 0;
    std::shared_ptr<const wex::HBMultiple> mulit;  // consumed and cleared by the full OnOpen

    void Show() override;
    using UIBase::Show;

    // The full form. `icereward` is ignored (every caller passes 0).
    void OnOpen(const std::string& id, int videoRw, Action cbOpen, Action cbClose, float icereward);
    // The form without expected coins and multiplier (the online-timer envelope).
    void OnOpen(const std::string& id, Action cbOpen, Action cbClose, float icereward);
    void Multiple(std::shared_ptr<const wex::HBMultiple> multiple) { mulit = std::move(multiple); }

    void ShowTransonsObj();  // shows defult
    void HideTransObj();     // hides defult

    // Button handlers.
    void OnOpenPrss();
    void OnClose();
    void OnWithdraw();

protected:
    void Start() override;

private:
    void BeginOpening(const std::string& id, Action cbOpen, Action cbClose);
    void ShowProgress();
    void StartCloseTimer();
    void SetCloseButtons(bool on);
    void Opened();
    // Runs `fn` of the opening `opening` if it is still the current, unsettled one.
    bool Settle(unsigned opening);

    unsigned opening_ = 0;
    bool settled_ = true;
    wex::Tween glow_;
};
