/*
 * Holds the lottery's saved counters and turns the stored eCPM into a cash tier. The first
 * Instance() call loads the record and applies the new-day reset; after that most changes go
 * through small methods that update mdata and save at once. SetLoteryEcpm also recomputes the
 * tier, which SetCashNum passes on to the order widget's manager if there is one. The reward
 * lookups read the configuration rows and leave the record alone.
 */
#include "activities/lottery/lottery_data_manger.h"

#include <algorithm>

#include "activities/lottery/lottery_panel.h"
#include "activities/lottery/order_system_control.h"
#include "activities/record_time.h"
#include "bridge/game_clock.h"
#include "foundation/config/config_get_mgr.h"
#include "platform/storage/record_store.h"
#include "foundation/core/daily_reset.h"

void to_json(nlohmann::json& j, const LotteryData& d) {
    j = nlohmann::json{{"lastDataTime", activities::recordTime(d.lastDataTime)},
                       {"lotteryPaper", d.lotteryPaper},
                       {"limitPaper", d.limitPaper},
                       {"totalLottery", d.totalLottery},
                       {"fillPro", d.fillPro},
                       {"loteryEcpm", d.loteryEcpm},
                       {"cashNum", d.cashNum},
                       {"turnNums", d.turnNums},
                       {"todayCashNum", d.todayCashNum}};
}

// Missing keys keep the defaults of a new LotteryData, so an older record still loads, and d is
// assigned only after each read has succeeded.
void from_json(const nlohmann::json& j, LotteryData& d) {
    LotteryData fresh;
    if (j.contains("lastDataTime")) fresh.lastDataTime = activities::readRecordTime(j.at("lastDataTime"));
    fresh.lotteryPaper = j.value("lotteryPaper", fresh.lotteryPaper);
    fresh.limitPaper = j.value("limitPaper", fresh.limitPaper);
    fresh.totalLottery = j.value("totalLottery", fresh.totalLottery);
    fresh.fillPro = j.value("fillPro", fresh.fillPro);
    fresh.loteryEcpm = j.value("loteryEcpm", fresh.loteryEcpm);
    fresh.cashNum = j.value("cashNum", fresh.cashNum);
    fresh.turnNums = j.value("turnNums", fresh.turnNums);
    fresh.todayCashNum = j.value("todayCashNum", fresh.todayCashNum);
    d = fresh;
}

namespace {
std::unique_ptr<LotteryDataManger>& slot() {
    static std::unique_ptr<LotteryDataManger> mInstance;
    return mInstance;
}
}  // namespace

LotteryDataManger& LotteryDataManger::Instance() {
    if (!slot()) slot().reset(new LotteryDataManger());
    return *slot();
}

void LotteryDataManger::Depose() { slot().reset(); }

LotteryDataManger::LotteryDataManger() {
    if (!IsInit) LoadData();
}

void LotteryDataManger::LoadData() {
    const wex::DateTime now = GameTime::GameClock::NowTime();
    if (auto stored = wex::RecordStore::current().TryLoad<LotteryData>(Local_Key)) {
        mdata = *stored;
        // Only lotteryPaper and todayCashNum start again on a new day; totalLottery, turnNums,
        // fillPro and the eCPM tier carry over. Moving the stamp keeps a later load on the same
        // day from resetting them again.
        if (DailyReset::IsNewDay(mdata.lastDataTime, now)) {
            mdata.lotteryPaper = 1;
            mdata.todayCashNum = 0;
            mdata.lastDataTime = now;
        }
    } else {
        mdata = LotteryData{};
        mdata.lastDataTime = now;
    }
    SaveData();
}

void LotteryDataManger::SaveData() { wex::RecordStore::current().Save(Local_Key, mdata); }

void LotteryDataManger::AddLotteryPaper(int num) {
    mdata.totalLottery += num;
    SaveData();
    LotteryPanel::isShowPanel = true;
}

void LotteryDataManger::UseLotteryPaper() {
    if (mdata.totalLottery >= mdata.lotteryPaper) mdata.totalLottery -= 1;
    SaveData();
}

// Stops at limitPaper: with a limit of 5, 4 becomes 5 and 5 stays 5. The change is in memory until
// some method calls SaveData.
void LotteryDataManger::LotteryAdd() { mdata.lotteryPaper = std::min(mdata.lotteryPaper + 1, mdata.limitPaper); }

// Replaces totalLottery outright, where AddLotteryPaper adds to it; lotteryPaper is not touched.
void LotteryDataManger::UpdateLotteryPaper(int value) {
    mdata.totalLottery = value;
    SaveData();
}

void LotteryDataManger::AddTurnNums(int num) {
    mdata.turnNums += num;
    SaveData();
}

// Adds to todayCashNum, the count that LoadData sets back to 0 on a new day.
void LotteryDataManger::AddTodaySign(int num) {
    mdata.todayCashNum += num;
    SaveData();
}

// The sum is not capped here and grows until InitFillPro sets it back to 0.
void LotteryDataManger::AddFillPro(float num) {
    mdata.fillPro += num;
    SaveData();
}

void LotteryDataManger::InitFillPro() {
    mdata.fillPro = 0;
    SaveData();
}

void LotteryDataManger::SetLoteryEcpm(float ecpm) {
    mdata.loteryEcpm = ecpm;
    SaveData();
    // Must follow the assignment, since SetCashNum derives the tier from the stored eCPM.
    SetCashNum();
}

// Changes the sum only; cashNum keeps its tier until SetCashNum runs.
void LotteryDataManger::AddLoteryEcpm(float ecpm) {
    mdata.loteryEcpm += ecpm;
    SaveData();
}

// Upper bounds belong to the lower tier: 100 gives 0.3, 100.5 and 200 give 0.5, and 200.5 gives 1.
// A negative value matches no branch and leaves cashNum as it was.
void LotteryDataManger::SetCashNum() {
    const float e = mdata.loteryEcpm;
    if (e == 0)
        mdata.cashNum = 0;
    else if (e > 0 && e <= 100)
        mdata.cashNum = 0.3f;
    else if (e > 100 && e <= 200)
        mdata.cashNum = 0.5f;
    else if (e > 200)
        mdata.cashNum = 1;
    // Published only to a widget manager that exists: making it here would make the widget's
    // count record, which needs the player's progress and the level tables, and an eCPM reply
    // can come before they are loaded (a fresh install then failed here). A manager made later
    // starts from this stored tier.
    if (OrderSystemControl* order = OrderSystemControl::IfMade()) order->awardType.set(mdata.cashNum);
    SaveData();
}

std::vector<std::shared_ptr<const wex::LotteryConfig>> LotteryDataManger::mLotteryConfigs() const {
    return ConfigGetMgr::Instance().mLotteryConfig();
}

// Rows are matched by the number behind the enum value, so the AwardType values must equal the
// sheet's IDs. The first match wins; without one the result is 1 here, but 0 in AwardValue.
float LotteryDataManger::RewardMoudle(AwardType type) const {
    for (const auto& row : mLotteryConfigs())
        if (row->ID() == static_cast<int>(type)) return row->AwardCoe();
    return 1;
}

int LotteryDataManger::AwardValue(AwardType type) const {
    for (const auto& row : mLotteryConfigs())
        if (row->ID() == static_cast<int>(type)) return row->AwardNum();
    return 0;
}
