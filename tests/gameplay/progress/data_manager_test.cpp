/*
 * Checks how the player's progress record is loaded, completed, repaired and saved. Init reads the
 * record from the store under one key: a missing or unreadable one is replaced by a new record and
 * saved at once, while an older or out-of-range one keeps its usable fields. From then on the game
 * works on the copy in memory that data() returns, and changes to it reach the store only through
 * a save. The tests therefore compare two places, the memory copy and what TryLoad reads back.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/log.h"
#include "progress_fixture.h"

using wex::DataManager;
using wex::GameData;

namespace {

class DataManagerTest : public ProgressTest {};

TEST_F(DataManagerTest, FirstStartSavesANewRecordWithTheTablesLevels) {
    // The store must be empty here, or Init would load a record instead of making one.
    ASSERT_FALSE(store_.Has(DataManager::GameDataPath));
    DataManager::Instance().Init();

    EXPECT_EQ(DataManager::Instance().LevelFoldNum, 250);
    auto saved = store_.TryLoad<GameData>(DataManager::GameDataPath);
    ASSERT_TRUE(saved) << "a first start saves its record at once";
    EXPECT_EQ(saved->UnlockLevel, 1);
    EXPECT_EQ(saved->Love, 10);
    EXPECT_TRUE(saved->FristJoinGame);
    EXPECT_EQ(saved->BombProp, (std::array<int, 3>{1, 1, 1}));
    EXPECT_EQ(saved->BXLevek, (std::vector<int>{3, 3, 4}));
    EXPECT_EQ(saved->levelStar, (std::vector<int>{0}));
    EXPECT_EQ(saved->addStepN, 1);
    EXPECT_EQ(saved->addBombN, 1);
    EXPECT_EQ(saved->addRefreshN, 1);
    EXPECT_TRUE(saved->GemLevel.empty());
    EXPECT_TRUE(saved->SDKSend.empty());

    auto& tables = wex::MainTables::Get();
    // Without this check, two empty lists would compare equal below and the test would pass with
    // no table data at all.
    ASSERT_FALSE(tables.InitTicketLevel().empty()) << "the shipped tables have ticket levels";
    EXPECT_EQ(saved->TicketLevel, tables.InitTicketLevel());
    EXPECT_EQ(saved->NeedGudieMap, tables.GuideData());
    EXPECT_EQ(saved->UseLoveTime, now()) << "the countdown of a new record starts at its creation";
    EXPECT_EQ(saved->ExitTime, now());
}

TEST_F(DataManagerTest, ASavedRecordComesBackWholeAtTheNextStart) {
    DataManager::Instance().Init();
    data().UnlockLevel = 17;
    data().Love = 4;
    data().levelStar = {3, 2, 1};
    data().BombProp = {0, 5, 2};
    // Emptied on purpose: the default is {3, 3, 4}, so a load that confused an empty list with an
    // absent one would bring the default back.
    data().BXLevek.clear();
    data().SDKSend = {1, 3};
    data().UseLoveTime = wex::DateTime(2024, 2, 28, 23, 59, 58, wex::DateTimeKind::Local);
    // Copied before the save, since the memory copy is wiped below and could not serve as the
    // reference.
    GameData expected = data();
    DataManager::Instance().SaveGameData();

    data() = GameData{};  // what a fresh process holds before loading
    DataManager::Instance().Init();
    EXPECT_EQ(data(), expected);
    EXPECT_EQ(data().UseLoveTime.ToString(), "2024-02-28 23:59:58");
}

TEST_F(DataManagerTest, ChangesReachStorageOnlyWhenSaved) {
    DataManager::Instance().Init();
    data().Diamond = 99;
    // Init has already saved the new record with 0 diamonds, so the store has something to read
    // while memory holds 99.
    EXPECT_EQ(store_.TryLoad<GameData>(DataManager::GameDataPath)->Diamond, 0);
    DataManager::Instance().SaveGameData();
    EXPECT_EQ(store_.TryLoad<GameData>(DataManager::GameDataPath)->Diamond, 99);
}

TEST_F(DataManagerTest, AnOlderRecordKeepsWhatItHasAndTakesDefaultsForTheRest) {
    // Three fields only. The absent box list takes the default of GameData, while the ticket
    // levels stay empty because loading a record does not consult the tables.
    store_.SaveText(DataManager::GameDataPath, R"({"UnlockLevel": 8, "Love": 3, "UseLoveTime": "2024-02-01 10:00:00"})");
    DataManager::Instance().Init();
    EXPECT_EQ(data().UnlockLevel, 8);
    EXPECT_EQ(data().Love, 3);
    EXPECT_EQ(data().UseLoveTime.ToString(), "2024-02-01 10:00:00");
    EXPECT_EQ(data().BXLevek, (std::vector<int>{3, 3, 4}));
    EXPECT_TRUE(data().TicketLevel.empty()) << "the tables fill only a record made new";
}

TEST_F(DataManagerTest, AnUnreadableRecordIsSetAsideAndReplaced) {
    // The date cannot be read, and that one field condemns the whole record: level 40 is not
    // carried over and the player starts at 1.
    store_.SaveText(DataManager::GameDataPath, R"({"UnlockLevel": 40, "UseLoveTime": "yesterday"})");
    DataManager::Instance().Init();
    EXPECT_EQ(data().UnlockLevel, 1);
    bool setAside = false;
    // The key of the set-aside copy continues after ".corrupt.", so it is found by its beginning.
    for (const auto& key : store_.Keys())
        if (key.rfind(std::string(DataManager::GameDataPath) + ".corrupt.", 0) == 0) setAside = true;
    EXPECT_TRUE(setAside) << "the player's old progress is kept for inspection";
    EXPECT_EQ(store_.TryLoad<GameData>(DataManager::GameDataPath)->UnlockLevel, 1);
}

TEST_F(DataManagerTest, ASavedLevelOutsideTheRangeIsBroughtBackAndTheRestKept) {
    struct Case {
        const char* level;
        int opened;
        bool logged;
    };
    // Values below 1 open level 1 and the largest int opens kMaxLevel, each with a log line. The
    // 100000 row also expects kMaxLevel but no log line, so a level at the bound is not treated as
    // an error.
    for (const Case& c : {Case{"-5", 1, true}, Case{"0", 1, true}, Case{"2147483647", wex::kMaxLevel, true},
                          Case{"100000", wex::kMaxLevel, false}}) {
        SCOPED_TRACE(c.level);
        store_.SaveText(DataManager::GameDataPath, std::string(R"({"Diamond": 77, "UnlockLevel": )") + c.level + "}");
        // A new capture for each row, so a line logged for an earlier level cannot satisfy a later
        // check.
        wex::log::Capture logs;
        DataManager::Instance().InitData();
        EXPECT_EQ(data().UnlockLevel, c.opened);
        EXPECT_EQ(data().Diamond, 77) << "the rest of the progress is not set aside";
        // The corrected level has to be in the store as well, not just in memory.
        EXPECT_EQ(store_.TryLoad<GameData>(DataManager::GameDataPath)->UnlockLevel, c.opened);
        EXPECT_EQ(logs.contains("outside 1 to"), c.logged);
    }
}

TEST_F(DataManagerTest, TargetBoxIsTheFrontOfTheBoxListOrFive) {
    struct Case {
        std::vector<int> boxes;
        int target;
    };
    // The list is set straight in memory, with no load first. The front entry is the target, so
    // {3, 3, 4} gives 3, and an empty list falls back to 5.
    for (const Case& c : {Case{{3, 3, 4}, 3}, Case{{4}, 4}, Case{{}, 5}}) {
        data().BXLevek = c.boxes;
        EXPECT_EQ(DataManager::Instance().GetTargetBox(), c.target) << c.boxes.size() << " boxes";
    }
}

}  // namespace
