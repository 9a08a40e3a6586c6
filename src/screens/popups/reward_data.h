#pragma once
// The records the purchase, top-up and reward pop-ups are opened with, and the one flag of the
// heart top-up that outlives a show.
//
//   UIManager::Instance().Show<BuyPop>(UIType::PopUp, BuyData(BuyType::Step, BuyWay::Video, "dj_bs_video", icon));
//   AddPopMgr::Instance().isPassivity = true;
//   UIManager::Instance().Show<AddPop>(UIType::PopUp, AddEumn::Love);
//   UIManager::Instance().Show<RewardPop>(UIType::PopUp, RewardData(RewardEunm::Diamond, 50, true));
//
// The opener of RewardPop has already credited the reward; the pop-up only shows it (and, for
// diamonds, credits the multiplier's extra).
#include <string>

#include "foundation/core/singlton.h"

// HorizontalProp, CrossProp and RoundProp are the pre-level bombs of the start pop-up's slots 0 to
// 2; Step, Meteor and Refresh the HUD's +10 steps, meteor strike and colour sort.
enum class BuyType { HorizontalProp = 0, CrossProp = 1, RoundProp = 2, Step = 3, Meteor = 4, Refresh = 5 };
enum class BuyWay { Diamond = 0, Video = 1 };
enum class AddEumn { Love = 0, Diamond = 1 };
enum class RewardEunm { Null = -1, Diamond = 0, Step = 1, Metor = 2, Refresh = 3, Ticket = 4 };

struct BuyData {
    BuyType buyType = BuyType::HorizontalProp;
    BuyWay buyWay = BuyWay::Video;
    std::string video;   // the rewarded-video placement
    std::string sprite;  // the item's picture; "" for the pop-up's own picture of the kind

    BuyData(BuyType type, BuyWay way, std::string placement, std::string picture)
        : buyType(type), buyWay(way), video(std::move(placement)), sprite(std::move(picture)) {}
    BuyData(BuyType type, BuyWay way, std::string placement) : BuyData(type, way, std::move(placement), {}) {}
    BuyData(BuyType type, BuyWay way) : BuyData(type, way, {}, {}) {}
};

struct RewardData {
    RewardEunm rewardEunm = RewardEunm::Null;
    std::string sprite;  // "" for the pop-up's own picture of the kind (a Null reward must carry one)
    int RewdNum = 0;     // the amount shown
    bool isMultiple = false;

    RewardData(RewardEunm kind, int amount, bool multipliable, std::string picture)
        : rewardEunm(kind), sprite(std::move(picture)), RewdNum(amount), isMultiple(multipliable) {}
    RewardData(RewardEunm kind, int amount, bool multipliable) : RewardData(kind, amount, multipliable, {}) {}
};

class AddPopMgr : public Singlton<AddPopMgr> {
    friend class Singlton<AddPopMgr>;

public:
    // True when the heart top-up was opened because the start pop-up had no heart to spend; set
    // by the two heart openers, read by the top-up's analytics.
    bool isPassivity = false;

private:
    AddPopMgr() = default;
};
