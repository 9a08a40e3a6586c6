/*
 * Reports a failed level and restarts it, either at once or after an interstitial that also brings
 * a prop. Both ways destroy the running level before loading the next, and both clear the open
 * flag first, so whichever comes first wins. The prop is placed by a timer on the reloaded level.
 */
#include "screens/popups/again_pop.h"

#include <fmt/format.h>

#include "bridge/ad_control.h"
#include "foundation/core/random_by_weight.h"
#include "screens/popups/popup_links.h"

using popups::engine;
using popups::progress;

void AgainPop::Start() {
    UIBase::Start();
    if (auto* b = closeBtn.get()) b->onClick().addListener([this] { Restart(); });
    if (auto* b = again.get()) b->onClick().addListener([this] { Restart(); });
    if (auto* b = AdAgin.get()) b->onClick().addListener([this] { OnAdAgain(); });
}

void AgainPop::Show() {
    UIBase::Show();
    open_ = true;
    wex::GameManager& gm = engine();
    gm.SendLevel(3);
    const int unlock = progress().UnlockLevel;
    popups::countPeople("level_failp", unlock);
    popups::countNumber("level_failu", unlock);
    // The title names the level being played, while the two fail counts above carry the unlocked
    // level.
    if (auto* t = titleTexr.get()) t->setText(fmt::format("关卡{}", gm.CurrentLevel));
}

void AgainPop::Restart() {
    open_ = false;
    engine().DestoryLevel();
    engine().LoadLevel();
    popups::hidePanel(*this);
}

void AgainPop::OnAdAgain() {
    wex::Ref<AgainPop> self(this);
    AdControl::Instance().ShowIntAd("fail_restart_int", [self] {
        AgainPop* pop = self.get();
        if (!pop || !pop->open_) return;
        pop->open_ = false;
        wex::GameManager& gm = engine();
        const int unlock = progress().UnlockLevel;
        // Counted only when the failed level is the unlocked one, so replays of older levels are
        // left out.
        if (gm.CurrentLevel == unlock) popups::countNumber("level_restart", unlock);
        popups::hidePanel(*pop);
        gm.DestoryLevel();
        gm.LoadLevel();
        // levelLife is read after LoadLevel, so the timer is tied to the new level and not to the
        // one just destroyed.
        wex::timers().after(kPropDelay, [] { PlaceRestartProp(); }, gm.levelLife());
    });
}

void AgainPop::PlaceRestartProp() {
    wex::GameManager& gm = engine();
    std::vector<wex::ColorBall*> live;
    for (auto& b : gm.colorBalls)
        if (wex::ColorBall* ball = b.get(); ball && ball->gameObject().activeInHierarchy()) live.push_back(ball);
    // An empty board would leave nothing to draw from, and the index below would be out of range.
    if (live.empty()) return;
    // Relies on Range leaving out its upper bound: with 4 live balls the index must be 0 to 3.
    wex::ColorBall* at = live[static_cast<std::size_t>(RandomByWeight::Range(0, static_cast<int>(live.size())))];
    gm.CreateProp(wex::Porp_Size::大, at->transform().position().xy(), wex::SortType::Red, 3, false);
}
