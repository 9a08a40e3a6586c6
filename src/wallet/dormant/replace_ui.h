#pragma once
// ReplaceUI: offers to replace the player's limited-time withdraw with one just drawn. No screen
// opens it yet (the withdraw panel's lucky draw is where it belongs).
//
//   UIManager::Instance().ShowPopUp<ReplaceUI>("").OnShwo(0.5f, [] { /* replace */ }, [] { /* keep */ });
//
// Cancel runs `No` (when set) and hides the pop-up; confirm runs `Sure` (when set) and then does
// what cancel does, so a confirmation runs both actions, `Sure` first.
#include <functional>

#include "foundation/ui/i_button.h"
#include "foundation/ui/ui_base.h"
#include "platform/ui/text.h"

class ReplaceUI : public UIBase {
    WEX_COMPONENT(ReplaceUI)
public:
    using Action = std::function<void()>;

    wex::Ref<IButton> btnSure, btnNo;
    wex::Ref<wex::Text> txtShow;
    Action Sure, No;

    void OnShwo(float reward, Action action, Action no);
    void OnSure();
    void OnNo();
    static std::string ShowText(float reward);

protected:
    void Start() override;
};
