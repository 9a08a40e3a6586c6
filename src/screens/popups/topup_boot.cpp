/*
 * Connects the purchase, top-up and reward pop-ups to the rest of the game.
 * registerTopUpComponents supplies the readers that fill BuyPop, AddPop and RewardPop from their
 * templates. InstallTopUpPopups calls it and then fills two link slots, through which gameplay
 * code opens RewardPop without knowing the class. Both callbacks turn plain values into a
 * RewardData and look up UIManager when they run.
 */
#include "screens/popups/topup_boot.h"

#include "foundation/ui/ui_manager.h"
#include "gameplay/level/level_end_links.h"
#include "gameplay/pieces/piece_links.h"
#include "platform/assets/component_registry.h"
#include "screens/popups/add_pop.h"
#include "screens/popups/buy_pop.h"
#include "screens/popups/reward_pop.h"

using wex::ComponentRegistry;
using wex::FieldReader;

namespace {

constexpr const char* kTicketSprite = "UI/Texture/img_choujiangjuan_rmuq";

// Maps gameplay's integer kind onto RewardEunm by range: 2 becomes Metor, while 5 or -1 becomes
// Null. The test relies on Diamond to Ticket staying contiguous from 0 to 4. For Null, RewardPop
// finds no picture of its own, so the sprite sent with the reward is the one it shows.
RewardEunm kindOf(int value) {
    return value >= static_cast<int>(RewardEunm::Diamond) && value <= static_cast<int>(RewardEunm::Ticket)
               ? static_cast<RewardEunm>(value)
               : RewardEunm::Null;
}

}  // namespace

void registerTopUpComponents() {
    ComponentRegistry::addIfMissing<BuyPop>([](BuyPop& p, const FieldReader& f) {
        f.read("type", p.type);
        f.read("closeBtn", p.closeBtn);
        f.read("buyImg", p.buyImg);
        f.read("DiamondbuyBtn", p.DiamondbuyBtn);
        f.read("buyText", p.buyText);
        f.read("adBtn", p.adBtn);
        f.read("addDiamond", p.addDiamond);
        f.read("diamondText", p.diamondText);
    });
    ComponentRegistry::addIfMissing<AddPop>([](AddPop& p, const FieldReader& f) {
        f.read("type", p.type);
        f.read("DiamondImg", p.DiamondImg);
        f.read("LoveImg", p.LoveImg);
        f.read("NowLoveText", p.NowLoveText);
        f.read("CuntDownText", p.CuntDownText);
        f.read("LoveBtn", p.LoveBtn);
        f.read("DiamondBtn", p.DiamondBtn);
        f.read("TitleText", p.TitleText);
        f.read("closeBtn", p.closeBtn);
        f.read("PropDir", p.PropDir);
        f.read("loveImg", p.loveImg);
    });
    ComponentRegistry::addIfMissing<RewardPop>([](RewardPop& p, const FieldReader& f) {
        f.read("type", p.type);
        f.read("rewardImg", p.rewardImg);
        f.read("rewardNumText", p.rewardNumText);
        f.read("closeBtn", p.closeBtn);
        f.read("MultipelBtn", p.MultipelBtn);
        f.read("GetBtn", p.GetBtn);
        f.read("allImg", p.allImg);
    });
}

void InstallTopUpPopups() {
    // The readers are registered before either link is set, so a reward shown right after boot can
    // already be built from its template.
    registerTopUpComponents();
    wex::PieceLinks::Get().showReward = [](const wex::PieceReward& r) {
        UIManager::Instance().Show<RewardPop>(UIType::PopUp,
                                              RewardData(kindOf(r.rewardEunm), r.RewdNum, r.isMultiple, r.sprite));
    };
    wex::LevelEndLinks::Get().showTicketReward = [] {
        UIManager::Instance().Show<RewardPop>(UIType::PopUp, RewardData(RewardEunm::Ticket, 1, false, kTicketSprite));
    };
}
