// The main screen's buttons that open the wallet's panels: the withdraw panel, the invented
// success banner and the test envelope (an envelope opened without a video).
#include "wallet/main_panel_links.h"

#include <cmath>

#include "foundation/ui/ui_manager.h"
#include "screens/main/main_panel.h"
#include "wallet/banner/withdraw_suc_manger.h"
#include "wallet/banner/withdraw_suc_panel.h"
#include "wallet/core/red_withdraw_data.h"
#include "wallet/envelope/open_red_popup3.h"
#include "wallet/envelope/red_two_popup.h"
#include "wallet/withdraw/withdraw_ui.h"

namespace {

void hide(const wex::Ref<wex::Transform>& t) {
    if (t) t->gameObject().SetActive(false);
}

// An envelope without a video: opening shows the amount; closing the second pop-up books only
// what that pop-up books by itself.
void openTestEnvelope() {
    RedWithdrawData& wallet = RedWithdrawData::Instance();
    const int reward = wallet.GetRedIcon();
    float share = static_cast<float>(reward) / (wallet.NowCanCash() * 10000.0f);
    if (!std::isfinite(share)) share = 0;
    UIManager& ui = UIManager::Instance();
    OpenRedPopup3& first = ui.ShowPopUp<OpenRedPopup3>("");
    wex::Ref<OpenRedPopup3> firstRef(&first);
    first.OnOpen(
        "", reward,
        [firstRef, share, reward] {
            RedTwoPopup& second = UIManager::Instance().ShowPopUp<RedTwoPopup>("");
            wex::Ref<RedTwoPopup> secondRef(&second);
            second.OnOpen(share, static_cast<float>(reward), "双倍key", [secondRef] {
                if (secondRef) hide(secondRef->effect);
            }, nullptr, true);
            if (firstRef) hide(firstRef->defult);
        },
        [firstRef] {
            if (firstRef) hide(firstRef->defult);
        },
        0);
}

}  // namespace

void InstallWalletMainPanelLinks() {
    MainPanelLinks::openWithdraw = [] { UIManager::Instance().ShowPopUp<WithdrawUI>("").UpdateUI(); };
    MainPanelLinks::successBannerTest = [] {
        WithdrawSucManger& m = WithdrawSucManger::Instance();
        UIManager::Instance().ShowPopUp<WithdrawSucPanel>().RefrishUi(m.RandomIcon(), m.RandomName(), m.RandomMoney(),
                                                                      m.RandomTotalMoney());
    };
    MainPanelLinks::testEnvelope = openTestEnvelope;
}
