#pragma once
// WithdrawSucceedUI: the success dialog of a withdrawal. OnShow sets the amount; OnShow2 the
// review form ("<amount>(审核中)" and the state line "商家转账审核中"). The normal form sets only
// the amount, so the state line keeps what it showed. The first close button also asks for the
// paced interstitial "tx_suc_int" when the eCPM is below 100.
#include <string>

#include "foundation/ui/ui_base.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

class WithdrawSucceedUI : public UIBase {
    WEX_COMPONENT(WithdrawSucceedUI)
public:
    static constexpr const char* kInterstitial = "tx_suc_int";

    wex::Ref<wex::Button> btnClose1, btnClose2, btnIcon;
    wex::Ref<wex::Text> txtReward, txtState;

    void OnShow(const std::string& str);
    void OnShow2(const std::string& str);

protected:
    void Start() override;

private:
    static void close();
};
