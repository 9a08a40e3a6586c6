/*
 * Keeps the seven-day activity's record and moves it through its days. The constructor loads or
 * creates the record, settles the activity's end and the running day against the game clock, and
 * saves. During the run, AddTaskData raises the running day's progress and UpdateState opens its
 * withdrawal. The day itself moves on just in the constructor, so a game left running past
 * midnight stays on the same day until the manager is made again.
 */
#include "wallet/seven/seven_withdraw_data_mgr.h"

#include <fmt/format.h>

#include "bridge/game_clock.h"
#include "bridge/umeng_dis_mgr.h"
#include "foundation/config/config_get_mgr.h"
#include "foundation/core/daily_reset.h"
#include "foundation/core/xdebug.h"
#include "gameplay/level/not_built.h"
#include "platform/storage/record_store.h"

namespace {

std::unique_ptr<SevenWithdrawDataMgr>& slot() {
    static std::unique_ptr<SevenWithdrawDataMgr> instance;
    return instance;
}

wex::RecordStore& store() { return wex::RecordStore::current(); }

}  // namespace

SevenWithdrawDataMgr& SevenWithdrawDataMgr::Instance() {
    // The slot is filled after the constructor returns, so code run by the constructor must not
    // call Instance(), which would start a second construction.
    if (!slot()) slot().reset(new SevenWithdrawDataMgr());
    return *slot();
}

// References from Instance() and pointers from GetInfo() dangle after this call.
void SevenWithdrawDataMgr::Depose() { slot().reset(); }

SevenWithdrawDataMgr::SevenWithdrawDataMgr() {
    const wex::DateTime now = GameTime::GameClock::NowTime();
    if (auto stored = store().TryLoad<Data>(kRecordKey)) {
        GetData = std::move(*stored);
        // The original logs every later run's load as an error line; a normal start is no error.
        XDebug::Log("七日:..");
        // The end check goes first because AdvanceDay does nothing once the activity is closed;
        // the other way round, a run after the end could still unlock a day.
        CheckEnd(now);
        AdvanceDay(now);
    } else {
        CreateFirst(now);
    }
    SaveData();
}

void SevenWithdrawDataMgr::CreateFirst(const wex::DateTime& now) {
    Data d;
    // The window starts at midnight, not at the moment of the first run: a first run on the 3rd at
    // 15:00 gives the 3rd 00:00 to the 10th 00:00.
    d.StartTime = now.Date();
    d.EndTime = d.StartTime.AddDays(kWindowDays);
    d.RunningDays = 1;
    d.ActriveIsOpen = true;
    for (const auto& row : ConfigGetMgr::Instance().mSevenWithDrawConfigs()) {
        TaskInfo t;
        t.Days = row->Day();
        t.Type = row->taskType();
        t.withdrawKey = row->withdraw();
        t.withdrawValue = row->value();
        t.TargetValue = row->target();
        t.Dir = row->taskDir();
        // Rows are keyed by day, so a later row with the same day replaces the earlier one. Days
        // keep the default NoActive state until they are unlocked.
        d.Dic_taskInfo[t.Days] = t;
    }
    if (auto it = d.Dic_taskInfo.find(1); it != d.Dic_taskInfo.end()) {
        it->second.ActiveTime = now;
        it->second.state = State::NoComplete;
    } else {
        XDebug::LogError("七日活动: 配置没有第1天");
    }
    GetData = std::move(d);
    XDebug::LogWarning("七日活动:" + GetData.StartTime.ToString() + "->" + GetData.EndTime.ToString());
}

void SevenWithdrawDataMgr::CheckEnd(const wex::DateTime& now) {
    // At exactly EndTime the activity is still open; the first later moment closes it, and no code
    // here opens it again.
    if (GetData.ActriveIsOpen && now > GetData.EndTime) GetData.ActriveIsOpen = false;
}

void SevenWithdrawDataMgr::AdvanceDay(const wex::DateTime& now) {
    // RunningDays can end one past the last day, when that day was completed and a later date
    // came. GetInfo then finds no entry, and this check stops further counting.
    if (!GetData.ActriveIsOpen || GetData.RunningDays > AllCount()) return;
    TaskInfo* running = GetInfo(GetData.RunningDays);
    if (!running) return;
    // Only a later date of the game clock unlocks a day: the same date, or a clock set back to
    // an earlier one, leaves the running day as it is.
    if (!DailyReset::IsNewDay(running->ActiveTime, now)) {
        XDebug::Log("七天红包:相同时间");
        return;
    }
    // An unfinished day stays the running day however many dates pass. If day 1 is reached on the
    // 3rd and the next run is on the 6th, one step is made and day 2 starts on the 6th.
    if (running->state == State::Arrived || running->state == State::GotReward) {
        GetData.RunningDays += 1;
        XDebug::Log("七天红包:加一天");
        if (TaskInfo* next = GetInfo(GetData.RunningDays)) {
            next->ActiveTime = now;
            next->state = State::NoComplete;
        }
    }
}

// The pointer leads into GetData's map, so changes through it alter the record but are not stored
// until SaveData runs.
SevenWithdrawDataMgr::TaskInfo* SevenWithdrawDataMgr::GetInfo(int days) {
    auto it = GetData.Dic_taskInfo.find(days);
    return it == GetData.Dic_taskInfo.end() ? nullptr : &it->second;
}

void SevenWithdrawDataMgr::AddTaskData(int addvalue, int taskid) {
    TaskInfo* running = GetInfo(GetData.RunningDays);
    if (!running || running->Type != taskid) return;
    if (running->NowValue < running->TargetValue) {
        running->NowValue += addvalue;
        XDebug::Log("添加任务");
        UpdateState(*running);
        // With a target of 5, going from 3 by 2 lands on 5 and sends the event; going from 4 by 2
        // gives 6, which opens the withdrawal without it.
        if (running->NowValue == running->TargetValue)
            UmengDisMgr::Instance().CountOnPeoples(kArriveEvent, std::to_string(running->Days));
    }
    SaveData();
}

void SevenWithdrawDataMgr::UpdateState(TaskInfo& info) {
    // Requiring NoComplete makes the change happen once per day, so the link below is not called
    // again for a day already reached or withdrawn.
    if (info.state != State::NoComplete || info.NowValue < info.TargetValue) return;
    // Set before the link is called, so the code behind it already sees the day as Arrived.
    info.state = State::Arrived;
    if (SevenWithdrawLinks::setNormalShowSevenPanel)
        SevenWithdrawLinks::setNormalShowSevenPanel();
    else
        wex::linkNotInstalled("SevenWithdrawLinks::setNormalShowSevenPanel (ShowDailyInfoDataControl.SetNormalShowSevenPanel)");
}

int SevenWithdrawDataMgr::CompleteCount() const {
    int n = 0;
    for (const auto& [day, info] : GetData.Dic_taskInfo)
        if (info.state == State::Arrived || info.state == State::GotReward) ++n;
    return n;
}

float SevenWithdrawDataMgr::GetAllSchdle() const {
    const int all = AllCount();
    // Two finished days of seven give about 0.29. The test for zero avoids a division by zero when
    // the sheet had no rows.
    return all > 0 ? static_cast<float>(CompleteCount()) / static_cast<float>(all) : 0.0f;
}

void SevenWithdrawDataMgr::SaveData() { store().SaveAsync(kRecordKey, GetData); }
