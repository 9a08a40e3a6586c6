#pragma once
// InGamePause: the pause pop-up of a running level, opened by the HUD's pause button with
// UIManager::Show<InGamePause>(UIType::PopUp). Resume, restart (the unlocked level again, no heart
// spent), the service notice, and the music, sound and vibration switches. A native feed ad is up
// while it is open; every hide, whichever button caused it, asks for the paced interstitial
// "pause_close_half" and takes the feed ad down.
//
// Show sets the switches from the settings record without running their handlers (showing the
// pop-up changes no setting and starts no music). The buttons are wired once, when it starts;
// GoMainBtn is hidden then and nothing shows it again.
#include "foundation/ui/ui_base.h"
#include "platform/ui/button.h"
#include "platform/ui/toggle.h"

class InGamePause : public UIBase {
    WEX_COMPONENT(InGamePause)
public:
    wex::Ref<wex::Button> closeBtn, exitLevelBtn, playAgainBtn, ServiceBtn, GoMainBtn;
    wex::Ref<wex::Toggle> musicTog, soundTog, shockTog;

    void Show() override;
    void Hide() override;
    // The switches from the settings record.
    void RefrishUi();
    // Leaves the level for the main screen.
    void DestoryLevel();

    void OnPlayAgain();
    void OnGoMain();
    void OnMusic(bool on);
    void OnSound(bool on);
    void OnShock(bool on);

protected:
    void Start() override;
};
