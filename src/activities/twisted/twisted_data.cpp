/*
 * Holds the capsule machine's saved state and decides its tasks, progress and prizes. Instance
 * creates the object on first use, and its constructor loads a lasting record (`data`) and a daily
 * one (`dayData`), which the other methods change and save. The configuration sheets are fetched
 * when first needed. GetTwistedPro raises `redPro`, GetID turns it into a prize, and withdrawals
 * reported by the account lower the balance that picks the next progress step and red reward.
 */
#include "activities/twisted/twisted_data.h"

#include <tuple>

#include "bridge/game_clock.h"
#include "bridge/wechat_contral.h"
#include "foundation/config/config_mgr.h"
#include "foundation/core/xdebug.h"
#include "platform/core/error.h"
#include "platform/core/format.h"
#include "platform/core/random.h"
#include "platform/storage/record_store.h"

namespace {

std::unique_ptr<TwistedData>& slot() {
    static std::unique_ptr<TwistedData> instance;
    return instance;
}

// Whether `now` falls on a later calendar date than `stamp`: a clock set back to an earlier
// date, or a later hour of the same date, is not a new day.
bool isLaterDay(const wex::DateTime& now, const wex::DateTime& stamp) {
    return std::make_tuple(now.Year(), now.Month(), now.Day()) >
           std::make_tuple(stamp.Year(), stamp.Month(), stamp.Day());
}

}  // namespace

TwistedData& TwistedData::Instance() {
    if (!slot()) {
        // Load runs inside the constructor, while the slot is still empty. Code reached from Load
        // must therefore not call Instance(), which would start building a second object.
        slot().reset(new TwistedData());
        slot()->ListenToHistory();
    }
    return *slot();
}

// Returns null instead of creating the object, which lets the account listeners ignore events that
// come after Depose.
TwistedData* TwistedData::Existing() { return slot().get(); }

void TwistedData::Depose() { slot().reset(); }

TwistedData::TwistedData() { Load(); }

// --- the sheets, each taken on first use ---

template <class T>
const std::vector<std::shared_ptr<const T>>& TwistedData::rows(std::vector<std::shared_ptr<const T>>& cache,
                                                                bool& taken) {
    // A separate flag, not an emptiness test, marks the sheet as fetched, so a sheet without rows
    // is not requested again on each call.
    if (!taken) {
        cache = ConfigMgr::Instance().GetCongigLsit<T>();
        taken = true;
    }
    return cache;
}

const std::vector<std::shared_ptr<const wex::ScheduleConfig>>& TwistedData::scheduleConfigs() {
    return rows(schedule_, scheduleTaken_);
}
const std::vector<std::shared_ptr<const wex::DebrisConfig>>& TwistedData::debrisConfigs() {
    return rows(debris_, debrisTaken_);
}
const std::vector<std::shared_ptr<const wex::TwistedWDConfig>>& TwistedData::twistedWDConfigs() {
    return rows(withdraws_, withdrawsTaken_);
}
const std::vector<std::shared_ptr<const wex::TaskConfig>>& TwistedData::taskConfigs() {
    return rows(tasks_, tasksTaken_);
}

// --- load ---

void TwistedData::Load() {
    nowTime = GameTime::GameClock::NowTime();
    auto& store = wex::RecordStore::current();
    if (auto stored = store.TryLoad<TwistePermanentData>(permanentDataKey)) {
        data = std::move(*stored);
        // A stored id at or beyond the number of task rows goes back to 1: with 20 rows, 19 is
        // kept and 20 becomes 1.
        if (data.taskId >= static_cast<int>(taskConfigs().size())) data.taskId = 1;
        taskConfig = ConfigMgr::Instance().mConfigData.Get<wex::TaskConfig>(data.taskId);
    } else {
        data = TwistePermanentData{};
        data.lastLucky = nowTime;
        // `dayLoaded_` is still false here, so choosing the very first task does not add to the
        // day's count.
        UpdateTaskConfig();
        UpdateTwistedRed();
    }
    if (auto stored = store.TryLoad<TwistedDayData>(dayDataKey)) {
        dayData = *stored;
        // `lastLucky` belongs to the lasting record, which is why that one is loaded first and why
        // both records are saved below.
        if (isLaterDay(nowTime, data.lastLucky)) {
            dayData.dayLuckys = 0;
            dayData.dayWithdraw = 0;
            data.lastLucky = nowTime;
        }
    } else {
        dayData = TwistedDayData{};
    }
    dayLoaded_ = true;
    SaveData();
    SaveDayData();
}

void TwistedData::ListenToHistory() {
    // The addresses of these statics serve as listener keys, so the same keys are presented again
    // when the object is rebuilt after Depose.
    static const char addKey = 0;
    static const char clearKey = 0;
    auto& account = WeChatContral::Instance();
    account.OnAddWithdraw.add(WeChatContral::AddWithdraw::Listener::keyed(
        &addKey, [](const std::string& key, const std::string& time, float rmb, int state) {
            if (TwistedData* t = Existing()) t->AddWDRecord(key, time, rmb, state);
        }));
    account.OnClear.add(WeChatContral::ClearRecord::Listener::keyed(&clearKey, [] {
        if (TwistedData* t = Existing()) t->ClearRecord();
    }));
}

// --- task and progress ---

void TwistedData::UpdateTaskConfig() {
    data.taskId += 1;
    taskConfig = ConfigMgr::Instance().mConfigData.Get<wex::TaskConfig>(data.taskId);
    // When no task has the new id, the previous conditions and their counts stay in place.
    if (taskConfig) {
        data.currConditions.clear();
        data.conditionNums.clear();
        const int counts[] = {taskConfig->black1(), taskConfig->black2(), taskConfig->black3(),
                              taskConfig->black4(), taskConfig->black5(), taskConfig->black6()};
        for (int i = 0; i < 6; ++i) {
            // Zero counts are dropped, so the two lists are compact: counts 3, 0, 5, 0, 0, 0 give
            // kinds 0 and 2 with amounts 3 and 5. AddConditions indexes by this position, not by
            // kind.
            if (counts[i] <= 0) continue;
            data.currConditions.push_back(static_cast<Conditions>(i));
            data.conditionNums.push_back(counts[i]);
        }
    }
    if (dayLoaded_) {
        dayData.dayLuckys += 1;
        SaveDayData();
    }
    SaveData();
}

std::shared_ptr<const wex::ScheduleConfig> TwistedData::GetCurrConfig() {
    const auto& all = scheduleConfigs();
    if (all.empty()) throw wex::GameError("TwistedConfig/ScheduleConfig: no rows");
    const float ecpm = ConfigMgr::Instance().ecpm;
    // Searches from the last row, so the sheet is expected in ascending ecpm order. The comparison
    // is strict: with rows at 0, 50 and 100, an ecpm of 100 picks the 50 row. If no row is below,
    // the first one is used.
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if ((*it)->ecpm() < ecpm) return *it;
    return all.front();
}

int TwistedData::bandIndex(const wex::ScheduleConfig& row) const {
    const ConfigMgr& cfg = ConfigMgr::Instance();
    // What the day's videos earned, less what was withdrawn: 200 × 30 / 1000 - 2 = 4. With profits
    // 0, 3 and 5 the search from the end stops at index 1. An equal profit counts as reached, and
    // -1 means that none is.
    const float m = cfg.dayEcpm * static_cast<float>(cfg.dayVideos) / 1000 - data.accumulativeWD;
    const std::vector<float>& profits = row.profits();
    for (int i = static_cast<int>(profits.size()) - 1; i >= 0; --i)
        if (!(profits[static_cast<std::size_t>(i)] > m)) return i;
    return -1;
}

void TwistedData::UpdateTwistedRed() {
    auto row = GetCurrConfig();
    const int i = bandIndex(*row);
    // With no band reached, the earlier red reward stands. A row whose list is too short for its
    // band is reported as a configuration error.
    if (i < 0) return;
    if (static_cast<std::size_t>(i) >= row->showRed().size())
        throw wex::GameError("TwistedConfig/ScheduleConfig row " + std::to_string(row->id()) + ": no showRed entry " +
                             std::to_string(i));
    data.redReward = row->showRed()[static_cast<std::size_t>(i)];
}

void TwistedData::GetTwistedPro() {
    auto row = GetCurrConfig();
    const int i = bandIndex(*row);
    if (i < 0) return;
    if (static_cast<std::size_t>(i) >= row->pro().size())
        throw wex::GameError("TwistedConfig/ScheduleConfig row " + std::to_string(row->id()) + ": no pro entry " +
                             std::to_string(i));
    const float add = row->pro()[static_cast<std::size_t>(i)];
    // Changes the progress in memory; it reaches storage with the next SaveData.
    data.redPro += add;
    XDebug::Log("摇奖进度：+" + wex::defaultText(add));
}

// --- fragments and conditions ---

namespace {
int debrisFor(const std::vector<std::shared_ptr<const wex::DebrisConfig>>& all, int collected) {
    // The last row whose threshold is reached wins: with thresholds 0 and 50, 60 collected
    // fragments take the second row's reward. Below every threshold the reward is 1.
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if ((*it)->debris() <= collected) return (*it)->reward();
    return 1;
}
}  // namespace

int TwistedData::GetIPhoneDebris() { return debrisFor(debrisConfigs(), data.debrisIPhone); }

int TwistedData::GetIPadDebris() { return debrisFor(debrisConfigs(), data.debrisIPad); }

void TwistedData::AddIPhone12(int add) {
    data.debrisIPhone += add;
    SaveData();
}

void TwistedData::AddIPad(int add) {
    data.debrisIPad += add;
    SaveData();
}

void TwistedData::AddConditions(int id, int add) {
    // Positions outside 0 to 2 are ignored, while one inside that range that the current task
    // lacks throws. The stored number is what remains, so 5 less 2 leaves 3, and the caller has to
    // save it.
    if (id < 0 || id > 2) return;
    if (static_cast<std::size_t>(id) >= data.conditionNums.size())
        throw wex::GameError("TwistedData.AddConditions: the current task has no condition " + std::to_string(id));
    data.conditionNums[static_cast<std::size_t>(id)] -= add;
}

// --- withdraw records ---

void TwistedData::AddWDRecord(const std::string& key, float rmb, int state) {
    AddWDRecord(key, wex::DateTime::Now().ToString(), rmb, state);
}

void TwistedData::AddWDRecord(const std::string& key, const std::string& time, float rmb, int state) {
    RecordsData record(key, time, rmb, state);
    // A withdrawal reported again is dropped before the sum is touched; counting it twice would
    // lower the balance bandIndex works with.
    for (const RecordsData& r : data.records)
        if (r == record) return;
    data.records.push_back(std::move(record));
    data.accumulativeWD += rmb;
    SaveData();
}

void TwistedData::ClearRecord() {
    data.records.clear();
    // Reset together with the list, as the sum stands for the records in it. The balance in
    // bandIndex rises accordingly.
    data.accumulativeWD = 0;
    SaveData();
}

std::string TwistedData::GetWDKey(float rmb) {
    for (const auto& row : twistedWDConfigs()) {
        // An exact float comparison, so the amount must be the very value held in the sheet.
        if (row->reward() != rmb) continue;
        const auto& keys = row->keys();
        if (dayData.dayWithdraw < 0 || static_cast<std::size_t>(dayData.dayWithdraw) >= keys.size())
            throw wex::GameError("TwistedConfig/TwistedWDConfig row " + std::to_string(row->id()) + ": no key for withdrawal " +
                                 std::to_string(dayData.dayWithdraw + 1) + " of the day");
        // Each withdrawal of the day has its own key: with two already made, the third takes
        // keys[2].
        return keys[static_cast<std::size_t>(dayData.dayWithdraw)];
    }
    throw wex::GameError("TwistedConfig/TwistedWDConfig: no row for " + wex::defaultText(rmb) + " yuan");
}

void TwistedData::SaveData() { wex::RecordStore::current().Save(permanentDataKey, data); }

void TwistedData::SaveDayData() { wex::RecordStore::current().Save(dayDataKey, dayData); }

// --- the prize ---

TwistedData::Prize TwistedData::GetID(wex::Random& random) {
    const bool withdrawLeft = dayData.dayWithdraw < dayWithDrawTimes;
    // Full progress pays cash without a draw, as long as the day's withdrawals are not used up.
    // The progress is not reduced here.
    if (data.redPro >= 100 && withdrawLeft) return kCash;
    if (ConfigMgr::Instance().ecpm >= 100 && data.redPro > 50 && withdrawLeft) {
        const int r = random.Range(0, 100);
        // The chance follows the progress: at 70, the draws 0 to 70 win, 71 in 100. A miss goes on
        // to the ordinary draw below with a fresh number.
        if (data.redPro >= static_cast<float>(r)) return kCash;
    }
    const int r = random.Range(0, 100);
    // Of the draws 0 to 99, 0 to 33 give the first kind of fragment, 34 to 66 the second and 67 to
    // 99 red coins. A fragment kind that already stands at 96 or more becomes red coins instead.
    if (r <= 33) return data.debrisIPhone >= 96 ? kRedCoins : kIPhone;
    if (r >= 67) return kRedCoins;
    return data.debrisIPad >= 96 ? kRedCoins : kIPad;
}
