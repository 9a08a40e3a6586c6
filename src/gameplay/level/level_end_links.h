#pragma once
// LevelEndLinks: what the level's end asks of the layers built on top of the board — the pass
// pop-up and the ticket reward pop-up (screens), the lottery tickets (activities) and the main
// screen's state (screens). The board cannot link to them, so each owner installs its part when
// it starts (LevelEndLinks::Get().x = ...). A link that is still empty does nothing and says once
// in the log that its part is not built yet. The envelope pop-ups and the wallet are reached
// through BridgeLinks, where their owners already install them. Reset() empties every link.
#include <functional>

#include "foundation/core/link_census.h"

namespace wex {

class LevelEndLinks {
public:
    static LevelEndLinks& Get();
    static void Reset();

    // UIManager.Show<PassPop>(UIType.PopUp): records the stars, unlocks the next level, saves.
    std::function<void()> showPassPop;
    // LotteryDataManger.AddLotteryPaper(n).
    std::function<void(int)> addLotteryPaper;
    // UIManager.Show<RewardPop>(UIType.PopUp, RewardData{Ticket, 1, not multiplied,
    // "UI/Texture/img_choujiangjuan_rmuq"}).
    std::function<void()> showTicketReward;
    // The main screen panel: never created, created but not active in the scene, or active.
    enum class MainScreen { Missing, Hidden, Active };
    std::function<MainScreen()> mainScreen;

    // Every link above, for the boot census (app/boot_census.h): list a new link here too.
    void census(LinkCensus& c) const {
        WEX_LINK(c, showPassPop);
        WEX_LINK(c, addLotteryPaper);
        WEX_LINK(c, showTicketReward);
        WEX_LINK(c, mainScreen);
    }
};

}  // namespace wex
