#pragma once
// MissWithdrawUI: the comfort-coins pop-up ("+N") after a missed withdrawal. No screen opens it
// yet; the opener supplies the amount and, in its action, whatever the close is to do.
//
//   UIManager::Instance().ShowPopUp<MissWithdrawUI>("").OnShow(500, [] { /* pay the coins */ });
//
// The close button runs the action (when set), then hides the pop-up.
#include <functional>

#include "foundation/ui/i_button.h"
#include "foundation/ui/ui_base.h"
#include "platform/ui/text.h"

class MissWithdrawUI : public UIBase {
    WEX_COMPONENT(MissWithdrawUI)
public:
    wex::Ref<wex::Text> txtComfort;
    wex::Ref<IButton> btnClose;
    std::function<void()> sure;

    void OnShow(int reward, std::function<void()> Onsure);
    void OnClose();

protected:
    void Start() override;
};
