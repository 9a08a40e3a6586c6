#pragma once
// OrderSystemControl: the cash-draw widget's saved count, record "Order_key", and the wheel's
// cash tier that the widget shows (published by LotteryDataManger::SetCashNum).
//
// A new record takes its first target and its raffle levels from the level tables and the
// player's progress, which the gameplay layer binds in Levels when it starts (TableMgr's
// GetTickLevel and InitTicketLevel, GameData.UnlockLevel). Until then only a stored record can
// be loaded: making a new one raises GameError, as does any count step that needs the unlock
// level.
#include <functional>
#include "foundation/core/link_census.h"
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/core/observable.h"

struct OrderSystemData {
    int Orderlevel = 0;           // levels passed toward the target
    int targetlevlel = 0;         // the count at which the widget restarts
    std::vector<int> mListLevel;  // the raffle levels, ascending, kept from creation on
    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(OrderSystemData, Orderlevel, targetlevlel, mListLevel)
};

class OrderSystemControl {
public:
    static constexpr const char* local_Key = "Order_key";

    struct LevelSource {
        std::function<int()> UnlockLevel;               // GameData.UnlockLevel
        std::function<int()> TickLevel;                 // TableMgr.GetTickLevel
        std::function<std::vector<int>()> TicketLevel;  // TableMgr.InitTicketLevel

        // Every link above, for the boot census (app/boot_census.h): list a new link here too.
        void census(wex::LinkCensus& c) const {
            WEX_LINK(c, UnlockLevel);
            WEX_LINK(c, TickLevel);
            WEX_LINK(c, TicketLevel);
        }
    };
    static inline LevelSource Levels;

    static OrderSystemControl& Instance();
    // The manager when it has been made, else null; makes nothing.
    static OrderSystemControl* IfMade();
    static void Depose();  // tests

    wex::ObservableValue<int> unLockLevel{0};
    // The wheel's cash tier in yuan: the wheel's stored tier when the manager is made, then every
    // tier the wheel publishes.
    wex::ObservableValue<float> awardType{0};
    OrderSystemData mdata;
    bool isInit = false;

    void LoadData();
    void SaveData();
    // Counts passed levels; reaching the target restarts the count at 0 (no carry) with the
    // next gap as target.
    void AddOrderLevel(int num);
    void SetTargetLevel();
    // The first raffle level above the unlock level; 0 when none.
    int GetTickLevel() const;
    // The raffle level just before that one (searched from the second entry); 0 when none.
    int LastGetTickLevel() const;

private:
    OrderSystemControl();
};
