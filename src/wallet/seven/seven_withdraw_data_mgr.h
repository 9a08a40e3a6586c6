#pragma once
// SevenWithdrawDataMgr: the seven-day withdraw, a one-time activity of seven calendar days from
// the first run. Each day has one task (pass levels, open boxes, open envelopes, withdraw) with a
// target and an amount; once the running day's target is reached the player withdraws the day's
// amount, and the first use of the manager in a run on a later date unlocks the next day.
//
//   SevenWithdrawDataMgr::Instance().AddTaskData(1, SevenTaskType::LevelPassed);
//   const seven::TaskInfo* day = SevenWithdrawDataMgr::Instance().GetInfo(3);
//
// Made on first use in a run: loads the record "SevenWithdrawDataMgr" or makes the first one
// from the sheet, closes the activity once its end has passed, advances the running day and
// saves (asynchronously, as every save of this record). A day unlocks only when the previous one
// reached its target and became the running day on an earlier calendar date of the game clock
// (the shared new-day rule, foundation/core/daily_reset.h: a clock set back unlocks nothing), so
// at most one day unlocks per date and a missed day is not made up.
#include <functional>
#include <memory>

#include "foundation/core/link_census.h"
#include "wallet/seven/seven_task_type.h"
#include "wallet/seven/seven_withdraw_data.h"

// What the seven-day task reaches in the activities, a layer above the wallet.
struct SevenWithdrawLinks {
    // ShowDailyInfoDataControl.SetNormalShowSevenPanel: a day's target was reached.
    static inline std::function<void()> setNormalShowSevenPanel;

    static void Reset() { setNormalShowSevenPanel = nullptr; }
    static void census(wex::LinkCensus& c) { WEX_LINK(c, setNormalShowSevenPanel); }
};

class SevenWithdrawDataMgr {
public:
    using State = seven::State;
    using TaskInfo = seven::TaskInfo;
    using Data = seven::Data;

    static constexpr const char* kRecordKey = "SevenWithdrawDataMgr";
    static constexpr int kWindowDays = 7;
    static constexpr const char* kArriveEvent = "tx7_arrive";

    static SevenWithdrawDataMgr& Instance();
    // Drops the manager; the next use loads the record again, as a new run would (tests).
    static void Depose();

    SevenWithdrawDataMgr(const SevenWithdrawDataMgr&) = delete;
    SevenWithdrawDataMgr& operator=(const SevenWithdrawDataMgr&) = delete;

    Data GetData;

    void Init() {}
    // Adds progress to the running day when its task has the kind `taskid` (else nothing, not
    // saved). Progress stops at the first value at or past the target; "tx7_arrive" is counted
    // when it lands exactly on the target.
    void AddTaskData(int addvalue, int taskid);
    void AddTaskData(int addvalue, SevenTaskType type) { AddTaskData(addvalue, static_cast<int>(type)); }
    // The day's entry, or null for a day the record lacks.
    TaskInfo* GetInfo(int days);

    int GetRunningDays() const { return GetData.RunningDays; }
    wex::DateTime GetEndTime() const { return GetData.EndTime; }
    bool ActiveIsOpen() const { return GetData.ActriveIsOpen; }

    int AllCount() const { return static_cast<int>(GetData.Dic_taskInfo.size()); }
    // Days in Arrived or GotReward.
    int CompleteCount() const;
    // CompleteCount / AllCount (0 without days).
    float GetAllSchdle() const;

    void SaveData();

    // A running day whose progress reached its target becomes Arrived and asks the daily
    // pop-ups for the seven-day panel; any other day keeps its state.
    static void UpdateState(TaskInfo& info);

private:
    SevenWithdrawDataMgr();
    void CreateFirst(const wex::DateTime& now);
    void CheckEnd(const wex::DateTime& now);
    void AdvanceDay(const wex::DateTime& now);
};
