// The seven-day withdraw's manager: its first record from the sheet, the end check, the day
// advance by the game clock's calendar date, the task counts and the saved record. Each "run" is
// a new manager over the same store, as a new start of the app makes it.
#include <gtest/gtest.h>

#include <string>

#include "wallet/seven/seven_withdraw_data_mgr.h"
#include "wallet_fixture.h"

namespace {

using State = seven::State;
using wex::DateTime;

class SevenWithdrawTest : public WalletTest {
protected:
    SevenWithdrawTest() {
        SevenWithdrawDataMgr::Depose();
        SevenWithdrawLinks::setNormalShowSevenPanel = [this] { ++arrivals; };
    }
    ~SevenWithdrawTest() override {
        SevenWithdrawDataMgr::Depose();
        SevenWithdrawLinks::Reset();
    }

    static SevenWithdrawDataMgr& seven() { return SevenWithdrawDataMgr::Instance(); }
    // A new start of the app on the device date `utc` (the game clock follows the device).
    SevenWithdrawDataMgr& runOn(const DateTime& utc) {
        device_.set(utc);
        SevenWithdrawDataMgr::Depose();
        return SevenWithdrawDataMgr::Instance();
    }
    // Completes the running day's task through its own kind.
    static void completeRunningDay() {
        SevenWithdrawDataMgr& m = seven();
        seven::TaskInfo* day = m.GetInfo(m.GetRunningDays());
        ASSERT_NE(day, nullptr);
        while (day->state == State::NoComplete) m.AddTaskData(1, day->Type);
    }
    std::string storedText() {
        store_.Flush();
        return store_.LoadText(SevenWithdrawDataMgr::kRecordKey).value_or("");
    }

    static DateTime day(int n, int hour = 12) { return DateTime(2024, 3, 10 + n, hour, 0, 0, wex::DateTimeKind::Utc); }

    int arrivals = 0;
};

TEST_F(SevenWithdrawTest, TheFirstRunMakesTheWeekFromTheSheetWithDayOneRunning) {
    SevenWithdrawDataMgr& m = runOn(day(0, 15));
    const SevenWithdrawDataMgr::Data& d = m.GetData;
    EXPECT_TRUE(d.ActriveIsOpen);
    EXPECT_EQ(d.StartTime.ToString(), "2024-03-10 00:00:00");
    EXPECT_EQ(d.EndTime.ToString(), "2024-03-17 00:00:00");
    EXPECT_EQ(d.RunningDays, 1);
    ASSERT_EQ(m.AllCount(), 7);
    const seven::TaskInfo* first = m.GetInfo(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->state, State::NoComplete);
    EXPECT_EQ(first->ActiveTime.ToString(), "2024-03-10 15:00:00") << "the clock's time, not midnight";
    EXPECT_EQ(first->Type, static_cast<int>(SevenTaskType::LevelPassed));
    EXPECT_EQ(first->TargetValue, 3);
    EXPECT_EQ(first->withdrawKey, "sevenDay1");
    EXPECT_FLOAT_EQ(first->withdrawValue, 0.3f);
    EXPECT_EQ(first->Dir, "通关{0}关");
    for (int n = 2; n <= 7; ++n) EXPECT_EQ(m.GetInfo(n)->state, State::NoActive) << n;
    EXPECT_EQ(m.GetInfo(8), nullptr);
    EXPECT_EQ(m.CompleteCount(), 0);
    EXPECT_FLOAT_EQ(m.GetAllSchdle(), 0.0f);
    EXPECT_NE(storedText(), "") << "saved at once";
}

TEST_F(SevenWithdrawTest, ProgressCountsOnlyTheRunningDaysKindAndStopsAtTheTarget) {
    SevenWithdrawDataMgr& m = runOn(day(0));
    const std::string before = storedText();
    // In memory only: a save by the next call would write it.
    m.GetData.StartTime = DateTime(2000, 1, 1);
    m.AddTaskData(1, SevenTaskType::EnvelopeOpened);
    EXPECT_EQ(m.GetInfo(1)->NowValue, 0);
    EXPECT_EQ(storedText(), before) << "another kind saves nothing";

    m.AddTaskData(1, SevenTaskType::LevelPassed);
    m.AddTaskData(1, SevenTaskType::LevelPassed);
    EXPECT_EQ(m.GetInfo(1)->state, State::NoComplete);
    EXPECT_EQ(arrivals, 0);
    m.AddTaskData(1, SevenTaskType::LevelPassed);
    EXPECT_EQ(m.GetInfo(1)->NowValue, 3);
    EXPECT_EQ(m.GetInfo(1)->state, State::Arrived);
    EXPECT_EQ(arrivals, 1) << "the daily pop-ups hear of it once";
    m.AddTaskData(1, SevenTaskType::LevelPassed);
    EXPECT_EQ(m.GetInfo(1)->NowValue, 3) << "nothing is added past the target";
    EXPECT_EQ(arrivals, 1);
    EXPECT_EQ(m.CompleteCount(), 1);
    EXPECT_FLOAT_EQ(m.GetAllSchdle(), 1.0f / 7.0f);
    EXPECT_NE(storedText().find("2000-01-01"), std::string::npos) << "a counted step saves";

    // A jump past the target stops at the first value at or past it.
    seven::TaskInfo* first = m.GetInfo(1);
    first->NowValue = 1;
    first->state = State::NoComplete;
    m.AddTaskData(5, SevenTaskType::LevelPassed);
    EXPECT_EQ(first->NowValue, 6);
    EXPECT_EQ(first->state, State::Arrived);
}

TEST_F(SevenWithdrawTest, ADayUnlocksOnlyOnALaterDateAfterThePreviousTargetWasReached) {
    runOn(day(0));
    completeRunningDay();
    EXPECT_EQ(runOn(day(0, 23)).GetRunningDays(), 1) << "the same date unlocks nothing";
    SevenWithdrawDataMgr& next = runOn(day(1, 0));
    EXPECT_EQ(next.GetRunningDays(), 2);
    EXPECT_EQ(next.GetInfo(2)->state, State::NoComplete);
    EXPECT_EQ(next.GetInfo(2)->ActiveTime, day(1, 0).ToLocalTime());
    EXPECT_EQ(next.GetInfo(1)->state, State::Arrived) << "the reached day stays open to withdraw";

    // Day 2 is not reached on day 1: the next date keeps it running; reached then, the run after
    // on the same date unlocks day 3, whose successor waits for a later date again.
    EXPECT_EQ(runOn(day(2)).GetRunningDays(), 2);
    completeRunningDay();
    EXPECT_EQ(runOn(day(2, 18)).GetRunningDays(), 3);
    completeRunningDay();
    EXPECT_EQ(runOn(day(2, 20)).GetRunningDays(), 3);
    EXPECT_EQ(runOn(day(5)).GetRunningDays(), 4) << "a missed day is not made up";
}

TEST_F(SevenWithdrawTest, AClockSetBackUnlocksNoDay) {
    runOn(day(2));
    completeRunningDay();
    struct Case {
        const char* name;
        DateTime at;
    };
    for (const Case& c : {Case{"a day back", day(1)}, Case{"to 1970", DateTime(1970, 1, 1, 0, 0, 0, wex::DateTimeKind::Utc)},
                          Case{"a year back", DateTime(2023, 12, 31, 12, 0, 0, wex::DateTimeKind::Utc)}}) {
        SCOPED_TRACE(c.name);
        SevenWithdrawDataMgr& m = runOn(c.at);
        EXPECT_EQ(m.GetRunningDays(), 1);
        EXPECT_TRUE(m.ActiveIsOpen());
    }
    // Forward a day and back again: one day unlocks, and its own successor still waits for a
    // date later than the one it unlocked on.
    EXPECT_EQ(runOn(day(3)).GetRunningDays(), 2);
    completeRunningDay();
    EXPECT_EQ(runOn(day(2)).GetRunningDays(), 2);
    EXPECT_EQ(runOn(day(3, 20)).GetRunningDays(), 2);
    EXPECT_EQ(runOn(day(4)).GetRunningDays(), 3);
}

TEST_F(SevenWithdrawTest, SevenConsecutiveDaysReachDaySevenAndTheEighthDateClosesTheActivity) {
    runOn(day(0));
    for (int n = 1; n <= 6; ++n) {
        completeRunningDay();
        EXPECT_EQ(runOn(day(n)).GetRunningDays(), n + 1);
    }
    completeRunningDay();
    EXPECT_EQ(seven().CompleteCount(), 7);
    SevenWithdrawDataMgr& closed = runOn(day(7));
    EXPECT_FALSE(closed.ActiveIsOpen());
    EXPECT_EQ(closed.GetRunningDays(), 7) << "the running day stays";
    EXPECT_FALSE(runOn(day(1)).ActiveIsOpen()) << "nothing opens it again";
}

TEST_F(SevenWithdrawTest, DaysLeftWhenTheWeekIsOverStayLockedButTheRunningDayStillCounts) {
    runOn(day(0));
    SevenWithdrawDataMgr& late = runOn(day(9));
    EXPECT_FALSE(late.ActiveIsOpen());
    completeRunningDay();
    EXPECT_EQ(late.GetInfo(1)->state, State::Arrived);
    EXPECT_EQ(runOn(day(10)).GetRunningDays(), 1);
    EXPECT_EQ(seven().GetInfo(2)->state, State::NoActive);
}

TEST_F(SevenWithdrawTest, TheRecordKeepsEveryFieldAcrossARun) {
    runOn(day(0));
    completeRunningDay();
    seven().GetInfo(1)->state = State::GotReward;
    seven().SaveData();
    const SevenWithdrawDataMgr::Data saved = seven().GetData;
    EXPECT_EQ(runOn(day(0, 20)).GetData, saved);
}

TEST_F(SevenWithdrawTest, AnUnreadableRecordStartsTheWeekAfresh) {
    store_.SaveText(SevenWithdrawDataMgr::kRecordKey, R"({"RunningDays":3,"StartTime":"not a date"})");
    SevenWithdrawDataMgr& m = runOn(day(4));
    EXPECT_EQ(m.GetRunningDays(), 1);
    EXPECT_EQ(m.GetData.StartTime.ToString(), "2024-03-14 00:00:00");
}

}  // namespace
