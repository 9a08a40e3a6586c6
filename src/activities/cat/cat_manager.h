#pragma once
// CatManager: the cats of the running level and the two daily cat tasks.
//
// Made on first use (CatManager::Instance(), main thread, no lock): it loads the configuration
// sheets into a store of its own and the record "CatDATA"; a first start makes a record whose
// payout queue is the whole TaskGet sheet and saves it at once. It lives for the app's life.
//
//   InitLevel()      every level load: no cats on the board, 10 still allowed;
//   CreatCat()       after the first drop and at each drop batch: up to two cats (see below);
//   CanGet(show)     while a level runs: lights or hides the HUD's cat tip as a task is claimable
//                    or not, and with `show` opens the cat panel (CatPanel) once per run;
//   DailyReset(now)  at start-up by the device clock, before the first level loads;
//   SaveData()       saves the record.
#include <memory>
#include <string_view>

#include "activities/cat/cat_data.h"
#include "platform/core/date_time.h"
#include "platform/tables/table_store.h"

namespace wex {

class CatManager {
public:
    static constexpr std::string_view kRecordKey = "CatDATA";
    static constexpr int kLevelCats = 10;
    static constexpr int kMaxOnBoardBeforeDrop = 4;  // a drop needs NowCatNum at most this
    static constexpr int kDropsPerCall = 2;
    static constexpr int kTask1Target = 10;
    static constexpr int kTask2Target = 100;

    static CatManager& Instance();
    // Drops the instance; the next use loads the record again (tests).
    static void Depose();

    CatData catData;
    TableStore store;
    int NowCatNum = 0;  // cats now on the board
    int LevelCat = kLevelCats;  // cats the level may still drop

    void InitLevel();
    void CreatCat();
    void CanGet(bool ShowpAGE);
    void SaveData();
    // When `now` is on a later calendar day than Day: Day = now, progress and claims cleared, the
    // entries paid on the old day (GetTimes, no more than the queue holds) leave the front of
    // the queue, GetTimes = 0, and the record is saved. The same day, or an earlier one (a
    // clock set back), changes nothing.
    void DailyReset(const DateTime& now);

    // Task 1 at 10 or more and unclaimed, or task 2 at 100 or more and unclaimed.
    bool TaskReady() const;
    // The gates of CreatCat: unlocked level 2 or more, cats left in the level, and task 2 at
    // 100 or less.
    bool MayDropCats() const;

    CatManager();

private:
    // Places one cat piece; false when none can be placed.
    bool dropCat();
};

// Installs the cat tasks' parts of the board's and the start-up's links (the daily reset).
void installCatLinks();

}  // namespace wex
