#pragma once
// PieceLinks: what the collectable pieces ask of the layers built on top of the board — the
// lottery wheel's tickets and the cat tasks (activities), the dividend gems (wallet), the HUD's
// cat button and the "+N" reward pop-up (screens). The board cannot link to those layers, so each
// owner installs its part when it starts (PieceLinks::Get().x = ...). A piece that finds its link
// empty does that part of its work not at all and says so in the log (linkNotInstalled): nothing is
// faked. Reset() empties every link (tests).
#include <functional>
#include "foundation/core/link_census.h"
#include <string>

#include "platform/scene/transform.h"

namespace wex {

// What the reward pop-up shows for a collected piece: RewardData(rewardEunm, RewardNum,
// IsMultiple, sprite). The kinds are RewardEunm's values: Null -1, Ticket 4.
struct PieceReward {
    static constexpr int kNull = -1;
    static constexpr int kTicket = 4;

    int rewardEunm = kNull;
    int RewdNum = 0;
    bool isMultiple = false;
    std::string sprite;  // a resource name, "" for the pop-up's own picture of the kind
};

class PieceLinks {
public:
    static PieceLinks& Get();
    static void Reset();

    // LotteryDataManger.AddLotteryPaper(n): lottery tickets gained.
    std::function<void(int)> addLotteryTickets;
    // The cat tasks' count of a cleared cat: CatNum + 1, NowCatNum - 1, the day's cat progress
    // + 1, CanGet(true), and the cat record saved.
    std::function<void()> catCollected;
    // GamePanel.CatBtn: where a cleared cat flies (null while the HUD has none).
    std::function<Transform*()> catButton;
    // UIManager.Show<RewardPop>(UIType.PopUp, RewardData(...)).
    std::function<void(const PieceReward&)> showReward;
    // ShareRedDataManger.Instance.AddDiamonds(type, n): dividend gems gained (type by value).
    std::function<void(int, int)> addDiamonds;

    // Every link above, for the boot census (app/boot_census.h): list a new link here too.
    void census(LinkCensus& c) const {
        WEX_LINK(c, addLotteryTickets);
        WEX_LINK(c, catCollected);
        WEX_LINK(c, catButton);
        WEX_LINK(c, showReward);
        WEX_LINK(c, addDiamonds);
    }

    // Runs the link, or tells the log that `name` is not built yet.
    template <class F, class... A>
    static void call(const std::function<F>& link, const char* name, A&&... args) {
        if (link)
            link(std::forward<A>(args)...);
        else
            missing(name);
    }
    // Tells the log (once) that `name` is not built yet.
    static void missing(const char* name);
};

}  // namespace wex
