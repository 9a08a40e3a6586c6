#pragma once
// AgainPop: the level-failed pop-up, opened only by NoStepPop's close with
// UIManager::ShowPopUp<AgainPop>(""). Show reports the fail to the host and titles the level.
// Close and again restart the unlocked level at once, free of charge; AdAgin restarts it after the
// interstitial "fail_restart_int" and, 2 s into the new level, places a large gear-3 prop on a
// colour ball drawn uniformly from the board (none when the board has no colour ball).
//
// An interstitial success counts only while the pop-up is still open: one that arrives after the
// level was restarted another way does not restart it a second time.
#include "foundation/ui/ui_base.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

class AgainPop : public UIBase {
    WEX_COMPONENT(AgainPop)
public:
    static constexpr double kPropDelay = 2;

    wex::Ref<wex::Text> titleTexr;
    wex::Ref<wex::Button> closeBtn, again, AdAgin;

    void Show() override;
    void Hide() override { UIBase::Hide(); }

    // The free restart of close and again.
    void Restart();
    void OnAdAgain();
    // The AdAgin prop: a large gear-3 prop on a random colour ball of the running level.
    static void PlaceRestartProp();

protected:
    void Start() override;

private:
    bool open_ = false;
};
