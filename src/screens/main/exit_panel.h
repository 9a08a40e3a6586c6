#pragma once
// ExitPanel: the quit confirmation, opened as a pop-up by the back key on any screen
// (UIManager::ShowPopUp<ExitPanel>("")). Showing it first asks for the exit interstitial
// "exit_game", then fades in as every panel does; exitBtn quits the application, noBtn hides
// the pop-up.
//
// This is the plain form of the pop-up; its full dress comes with the main screen.
#include <functional>

#include "foundation/ui/i_button.h"
#include "foundation/ui/ui_base.h"

class ExitPanel : public UIBase {
    WEX_COMPONENT(ExitPanel)
public:
    wex::Ref<IButton> exitBtn;
    wex::Ref<IButton> noBtn;

    // Ends the application; installed by the app (the frame loop ends after this frame).
    static inline std::function<void()> quitApplication;

    void Show() override;
    using UIBase::Show;

protected:
    void Start() override;
};

// Registers ExitPanel for templates and links the back key of the main scene to it.
void registerExitPanel();
