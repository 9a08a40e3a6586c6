#pragma once
// BoardLinks: what the board asks of the subsystems built on top of it — the HUD (screens), the
// cash bubble's reward pop-up (wallet), the cat tasks (activities) — and of the owner of the
// configuration tables (start-up). The board cannot link to the layers above it, so each owner
// installs its part when it starts (BoardLinks::Get().x = ...).
// Until then a use of a missing link does nothing and says so in the log (linkNotInstalled): nothing
// is faked. Reset() empties every link (tests).
#include <functional>
#include "foundation/core/link_census.h"
#include <string>

#include "gameplay/level/board_hud.h"

namespace wex {

class BoardLinks {
public:
    static BoardLinks& Get();
    static void Reset();

    // UIManager.Show<GamePanel>(UIType.Fixed): shows the HUD and returns it.
    std::function<BoardHud*()> showGamePanel;
    // TableMgr.GetScoreTable(template number): selects the level's star scores (installed with
    // the level lookups by the screens' boot, InstallScreens).
    std::function<void(int)> scoreTable;
    // The large-cash reward pop-up the cash bubble opens (wallet).
    std::function<void()> openLargeCashReward;
    // CatManager.InitLevel() and CatManager.CreatCat() (activities).
    std::function<void()> catInitLevel;
    std::function<void()> catCreateCat;

    // Every link above, for the boot census (app/boot_census.h): list a new link here too.
    void census(LinkCensus& c) const {
        WEX_LINK(c, showGamePanel);
        WEX_LINK(c, scoreTable);
        WEX_LINK(c, openLargeCashReward);
        WEX_LINK(c, catInitLevel);
        WEX_LINK(c, catCreateCat);
    }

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
