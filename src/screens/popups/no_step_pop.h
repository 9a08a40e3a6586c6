#pragma once
// NoStepPop: the out-of-steps pop-up, opened by the HUD's out-of-steps watcher with
// UIManager::Show<NoStepPop>(UIType::PopUp). Every show grants one random in-level prop at once
// (+10 steps, meteor or colour sort, uniformly; not saved here) and shows its picture. Continue
// offers ten more steps for the rewarded video "bs_add_video"; close leads on to AgainPop.
//
// A video completion counts only while the pop-up is still open for the level that ran out: one
// that arrives after the player closed it, or after the level ended, adds nothing.
#include <array>
#include <string>

#include "foundation/ui/ui_base.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

class NoStepPop : public UIBase {
    WEX_COMPONENT(NoStepPop)
public:
    static constexpr int kVideoSteps = 10;
    static constexpr std::array<const char*, 3> kPropSprites{"iibw_rfce_hiov_icon", "iibw_rfce_wvod_icon",
                                                             "iibw_rfce_ysif_icon"};

    wex::Ref<wex::Button> closeBtn;
    wex::Ref<wex::Button> ContinueBtn;
    wex::Ref<wex::Image> Img;
    int propR = 0;
    std::string imgName;

    void Show() override;
    void Hide() override { UIBase::Hide(); }

    void OnContinue();
    void OnClose();

protected:
    void Start() override;

private:
    void GrantProp();
    bool open_ = false;
};
