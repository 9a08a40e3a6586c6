/*
 * Checks the cat manager's saved record, its daily reset, the drop conditions and the task-ready
 * rule against a real record store in a temporary folder. The fixture pins the device clock and
 * starts each test without a manager or a saved record, so the first Instance call decides what is
 * loaded or created. Tests plant a record with Save or write catData directly, act, then compare
 * the live data and, where saving matters, what stored reads back.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "activities/cat/cat_manager.h"
#include "gameplay/progress/data_manager.h"
#include "gameplay/progress/progress_links.h"
#include "gameplay/progress/time_clock.h"
#include "platform/core/date_time.h"
#include "platform/scene/world.h"
#include "platform/storage/record_store.h"

using wex::CatData;
using wex::CatManager;
using wex::DateTime;

namespace {

class CatManagerTest : public ::testing::Test {
protected:
    // The device clock reads 2024-03-01 08:00 local (UTC+8) throughout.
    CatManagerTest()
        : dir_(makeDir()), store_(dir_), zone_(8 * 3600), clock_(DateTime(2024, 3, 1, 0, 0, 0, wex::DateTimeKind::Utc)) {
        // The store has to be current before the first Instance call below, which creates and
        // saves a record.
        wex::RecordStore::setCurrent(&store_);
        CatManager::Depose();
        wex::ProgressLinks::Reset();
        wex::TimeClock::Reset();
        // The sheet's queue, as a first start copies it; then back to an empty store.
        sheetQueue_ = CatManager::Instance().catData.taskGets;
        // Both steps are needed: the live manager would keep its data without the first, and the
        // next Instance would load the saved record without the second.
        CatManager::Depose();
        store_.Remove(CatManager::kRecordKey);
    }
    ~CatManagerTest() override {
        CatManager::Depose();
        wex::ProgressLinks::Reset();
        wex::TimeClock::Reset();
        // The store is a member and dies with the fixture, so the global pointer to it is cleared
        // first.
        wex::RecordStore::setCurrent(nullptr);
        std::error_code ec;
        // The error_code form reports a failed removal without throwing, which matters inside a
        // destructor.
        std::filesystem::remove_all(dir_, ec);
    }
    static DateTime today() { return DateTime::Now(); }
    // The process id separates test processes running at the same time, and the counter separates
    // the fixtures within one process.
    static std::filesystem::path makeDir() {
        static int n = 0;
        auto p = std::filesystem::temp_directory_path() /
                 ("wex_cat_" + std::to_string(::getpid()) + "_" + std::to_string(++n));
        std::filesystem::create_directories(p);
        return p;
    }
    // A saved record from an earlier day: a claim and some progress, with one entry paid.
    CatData yesterdaysRecord() const {
        CatData d;
        d.taskGets = sheetQueue_;
        d.Day = today().AddDays(-1);
        d.now = {7, 120};
        d.IsGet = {false, true};
        d.GetTimes = 1;
        d.CatMoney = 25;
        return d;
    }
    // Reads the record from the store, not from the manager, so it shows what was really saved. A
    // record must exist, since the optional is dereferenced unchecked.
    CatData stored() { return *store_.TryLoad<CatData>(CatManager::kRecordKey); }

    wex::World world;
    // Members are built in declaration order: the folder must exist before the store opens on it,
    // and the zone and clock are pinned before the constructor body makes the first record.
    std::filesystem::path dir_;
    wex::RecordStore store_;
    wex::ScopedZoneOffset zone_;
    wex::ScopedDeviceClock clock_;
    std::vector<wex::CatTaskGet> sheetQueue_;
};

TEST_F(CatManagerTest, FirstUseSavesARecordQueueingTheWholePayoutSheet) {
    CatManager& cats = CatManager::Instance();
    ASSERT_TRUE(store_.Has(CatManager::kRecordKey));
    const CatData& d = cats.catData;
    ASSERT_EQ(d.taskGets.size(), 14u);
    EXPECT_EQ(d.taskGets.front(), (wex::CatTaskGet{1, 30}));
    EXPECT_EQ(d.taskGets.back(), (wex::CatTaskGet{14, 1}));
    EXPECT_EQ(d.now, (std::array<int, 2>{0, 0}));
    EXPECT_EQ(d.IsGet, (std::array<bool, 2>{false, false}));
    EXPECT_EQ(d.TaskTimes, 1);
    EXPECT_EQ(d.Day, today());
    EXPECT_EQ(cats.LevelCat, 10);
    EXPECT_EQ(stored(), d);
}

TEST_F(CatManagerTest, ASavedRecordIsLoadedNotRemade) {
    CatData d = yesterdaysRecord();
    // Three entries instead of the sheet's fourteen, so a record remade from the sheet could not
    // pass for the loaded one.
    d.taskGets.resize(3);
    store_.Save(CatManager::kRecordKey, d);
    EXPECT_EQ(CatManager::Instance().catData, d);
}

TEST_F(CatManagerTest, ANewDayClearsProgressAndDropsTheEntriesPaidTheDayBefore) {
    CatData old = yesterdaysRecord();
    store_.Save(CatManager::kRecordKey, old);
    CatManager& cats = CatManager::Instance();
    cats.DailyReset(today());

    const CatData& d = cats.catData;
    EXPECT_EQ(d.Day, today());
    EXPECT_EQ(d.now, (std::array<int, 2>{0, 0}));
    EXPECT_EQ(d.IsGet, (std::array<bool, 2>{false, false}));
    EXPECT_EQ(d.GetTimes, 0);
    EXPECT_EQ(d.CatMoney, 25) << "the goal keeps what was paid";
    ASSERT_EQ(d.taskGets.size(), 13u);
    // Only task 2 was paid that day, yet the front entry leaves: task 1's unpaid 30 goes and the
    // 25 that task 2 was paid is now at the front.
    EXPECT_EQ(d.taskGets.front().GetM, 25);
    EXPECT_EQ(stored(), d) << "the reset is saved";
}

TEST_F(CatManagerTest, TheSameDayChangesNothing) {
    CatData d = yesterdaysRecord();
    // The time of day differs but the date does not, which shows that the reset compares dates and
    // not elapsed hours.
    d.Day = today().AddHours(-7);  // 01:00 today
    store_.Save(CatManager::kRecordKey, d);
    CatManager::Instance().DailyReset(today());
    EXPECT_EQ(CatManager::Instance().catData, d);
    EXPECT_EQ(stored(), d);
}

TEST_F(CatManagerTest, AClockSetBackToAnEarlierDayResetsNothing) {
    CatData d = yesterdaysRecord();
    d.Day = today().AddDays(1);  // saved tomorrow: the device clock was set back since
    d.IsGet = {true, true};
    store_.Save(CatManager::kRecordKey, d);
    CatManager::Instance().DailyReset(today());
    EXPECT_EQ(CatManager::Instance().catData, d) << "today's claims are not handed out again";
    EXPECT_EQ(stored(), d);
    // The saved day is 2 March, so the reset happens on 3 March, the first date after it.
    CatManager::Instance().DailyReset(today().AddDays(2));
    EXPECT_EQ(CatManager::Instance().catData.IsGet, (std::array<bool, 2>{false, false})) << "a later day still resets";
}

TEST_F(CatManagerTest, TheResetNeverRemovesMoreEntriesThanTheQueueHolds) {
    struct Case {
        std::size_t queue;
        int paid;
        std::size_t left;
    };
    // The number removed is the smaller of the paid count and the queue length: 14 with 2 paid
    // leaves 12, while 2 with 5 paid leaves 0. The record is dated yesterday in each round, so the
    // reset does run.
    for (Case c : {Case{14, 2, 12}, Case{2, 5, 0}, Case{0, 3, 0}, Case{1, 0, 1}}) {
        CatData d = yesterdaysRecord();
        d.taskGets.resize(c.queue);
        d.GetTimes = c.paid;
        CatManager::Instance().catData = d;
        CatManager::Instance().DailyReset(today());
        EXPECT_EQ(CatManager::Instance().catData.taskGets.size(), c.left) << c.queue << " queued, " << c.paid << " paid";
        EXPECT_EQ(CatManager::Instance().catData.GetTimes, 0);
    }
}

TEST_F(CatManagerTest, StartUpResetsThroughTheClockOnlyOnANewDay) {
    wex::installCatLinks();
    for (int daysOld : {1, 0}) {
        CatData d = yesterdaysRecord();
        // The extra minute back gives 07:59, yesterday in the first round and today in the second,
        // so only the first is a new day.
        d.Day = today().AddDays(-daysOld).AddMinutes(-1);
        store_.Save(CatManager::kRecordKey, d);
        // Dropping the manager makes the clock's start-up load the record just saved instead of
        // using the one in memory.
        CatManager::Depose();
        wex::TimeClock::Init();
        EXPECT_EQ(stored().now, (daysOld ? std::array<int, 2>{0, 0} : d.now)) << daysOld << " day(s) old";
        EXPECT_EQ(stored().taskGets.size(), daysOld ? 13u : 14u);
    }
}

TEST_F(CatManagerTest, ALevelStartsWithNoCatsAndTenAllowed) {
    CatManager& cats = CatManager::Instance();
    // Both fields start from values that InitLevel has to overwrite.
    cats.NowCatNum = 3;
    cats.LevelCat = -1;
    cats.InitLevel();
    EXPECT_EQ(cats.NowCatNum, 0);
    EXPECT_EQ(cats.LevelCat, 10);
}

TEST_F(CatManagerTest, CatsMayDropFromLevelTwoWhileAllowedAndTaskTwoIsAtMostAHundred) {
    struct Case {
        int unlock, levelCat, cats;
        bool may;
    };
    // The cases sit on the edges: level 1 is too early and level 2 enough, an allowance of 1
    // passes while 0 and -2 do not, and 100 cats cleared still pass while 101 do not.
    for (Case c : {Case{1, 10, 0, false}, Case{2, 10, 0, true}, Case{2, 1, 100, true}, Case{2, 10, 101, false},
                   Case{9, 0, 0, false}, Case{9, -2, 0, false}}) {
        wex::DataManager::Instance().data.UnlockLevel = c.unlock;
        CatManager& cats = CatManager::Instance();
        cats.LevelCat = c.levelCat;
        cats.catData.now[1] = c.cats;
        EXPECT_EQ(cats.MayDropCats(), c.may) << "level " << c.unlock << ", " << c.levelCat << " left, " << c.cats
                                             << " cats cleared";
    }
}

TEST_F(CatManagerTest, NoCatIsCountedWhileTheCatPieceDoesNotExist) {
    wex::DataManager::Instance().data.UnlockLevel = 5;
    CatManager& cats = CatManager::Instance();
    cats.InitLevel();
    cats.CreatCat();
    EXPECT_EQ(cats.NowCatNum, 0);
    EXPECT_EQ(cats.LevelCat, 10);
}

TEST_F(CatManagerTest, ATaskIsReadyAtItsTargetUntilClaimed) {
    struct Case {
        int envelopes, cats;
        bool got1, got2, ready;
    };
    // The targets are 10 envelopes and 100 cats. 9 and 99 both fall one short, reaching either
    // target is enough, and a claimed task no longer counts even at 150.
    for (Case c : {Case{9, 99, false, false, false}, Case{10, 0, false, false, true}, Case{10, 0, true, false, false},
                   Case{0, 100, false, false, true}, Case{0, 150, false, true, false}, Case{12, 130, true, true, false}}) {
        CatData& d = CatManager::Instance().catData;
        d.now = {c.envelopes, c.cats};
        d.IsGet = {c.got1, c.got2};
        EXPECT_EQ(CatManager::Instance().TaskReady(), c.ready) << c.envelopes << "/" << c.cats;
    }
}

}  // namespace
