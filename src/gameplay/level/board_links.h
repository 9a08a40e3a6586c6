#pragma once
// BoardLinks: what the board asks of the subsystems built on top of it — the HUD (screens), the
// cash bubble's reward pop-up (wallet), the cat tasks (activities) — and of the UI root's input
// mask and the named sounds, whose foundation parts are being finished on another branch. The board cannot link to the
// layers above it, so each owner installs its part when it starts (BoardLinks::Get().x = ...).
// Until then a use of a missing link does nothing and says so in the log (notBuiltYet): nothing
// is faked. Reset() empties every link (tests).
#include <functional>
#include <string>

#include "gameplay/level/board_hud.h"

namespace wex {

class BoardLinks {
public:
    static BoardLinks& Get();
    static void Reset();

    // UIManager.Show<GamePanel>(UIType.Fixed): shows the HUD and returns it.
    std::function<BoardHud*()> showGamePanel;
    // UIRoot.ShowMask / HideMask: the input-blocking mask.
    std::function<void()> showMask;
    std::function<void()> hideMask;
    // TableMgr.GetScoreTable(template number): selects the level's star scores (the owner of the
    // configuration tables installs it at start-up).
    std::function<void(int)> scoreTable;
    // The large-cash reward pop-up the cash bubble opens (wallet).
    std::function<void()> openLargeCashReward;
    // AudioMgr's named sounds (foundation audio, being finished on another branch).
    std::function<void(const std::string&)> playSound;
    // CatManager.InitLevel() and CatManager.CreatCat() (activities).
    std::function<void()> catInitLevel;
    std::function<void()> catCreateCat;

    // Runs the link, or tells the log that `name` is not built yet.
    template <class F, class... A>
    static void call(const std::function<F>& link, const char* name, A&&... args) {
        if (link)
            link(std::forward<A>(args)...);
        else
            missing(name);
    }

private:
    static void missing(const char* name);
};

}  // namespace wex
