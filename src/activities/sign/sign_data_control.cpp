/*
 * Keeps the sign-in record and drives both the day cycle and the gift countdown. Instance()
 * schedules a delayed load, which fills the record, starts the countdown and takes the day rows;
 * readers of the record throw before that. Two day numbers share the record: indexSign moves on as
 * soon as a day is signed, while signDay is brought level with it at the next new-day load. Timer
 * callbacks find the manager through the slot rather than holding a pointer, so they do nothing
 * once it is gone. Panels follow the countdown through two observables, and a completed sign
 * refreshes the panel directly.
 */
#include "activities/sign/sign_data_control.h"

#include <utility>

#include "activities/record_time.h"
#include "activities/sign/sign_panel.h"
#include "bridge/game_clock.h"
#include "bridge/wechat_contral.h"
#include "foundation/config/config_get_mgr.h"
#include "foundation/core/time_extension.h"
#include "foundation/core/xdebug.h"
#include "foundation/ui/ui_manager.h"
#include "platform/core/error.h"
#include "platform/storage/record_store.h"
#include "foundation/core/daily_reset.h"

void to_json(nlohmann::json& j, const SignData& d) {
    j = nlohmann::json{{"indexSign", d.indexSign},       {"timeLastSign", activities::recordTime(d.timeLastSign)},
                       {"canSign", d.canSign},           {"targeSignNum", d.targeSignNum},
                       {"onLineGetDic", d.onLineGetDic}, {"onLineTime", d.onLineTime},
                       {"signDay", d.signDay},           {"mOnLineList", d.mOnLineList}};
}

// Reads into a default record and replaces `d` only at the end: a missing key keeps its default,
// and a value of the wrong type throws while `d` is still untouched.
void from_json(const nlohmann::json& j, SignData& d) {
    SignData fresh;
    fresh.indexSign = j.value("indexSign", fresh.indexSign);
    if (j.contains("timeLastSign")) fresh.timeLastSign = activities::readRecordTime(j.at("timeLastSign"));
    fresh.canSign = j.value("canSign", fresh.canSign);
    fresh.targeSignNum = j.value("targeSignNum", fresh.targeSignNum);
    fresh.onLineGetDic = j.value("onLineGetDic", fresh.onLineGetDic);
    fresh.onLineTime = j.value("onLineTime", fresh.onLineTime);
    fresh.signDay = j.value("signDay", fresh.signDay);
    fresh.mOnLineList = j.value("mOnLineList", fresh.mOnLineList);
    d = std::move(fresh);
}

namespace {
std::unique_ptr<SignDataControl>& slot() {
    static std::unique_ptr<SignDataControl> mInstance;
    return mInstance;
}

// The creation time stands in for a last sign, giving the new-day test a date to compare with;
// canSign keeps its default of true, so the first day is open.
SignData freshRecord() {
    SignData d;
    d.timeLastSign = GameTime::GameClock::NowTime();
    return d;
}
}  // namespace

SignDataControl& SignDataControl::Instance() {
    if (!slot()) {
        slot().reset(new SignDataControl());
        slot()->Init();  // after the slot holds it, so the delayed load finds it
    }
    return *slot();
}

void SignDataControl::Depose() {
    // The countdown is cancelled while the manager that owns its handle still exists; clearing
    // isInit afterwards lets the next manager schedule its own load.
    if (slot()) slot()->mdispose.cancel();
    slot().reset();
    isInit = false;
}

SignDataControl::SignDataControl() = default;

void SignDataControl::Init() {
    if (isInit) return;
    isInit = true;
    // The callback reaches the manager through the slot: a manager dropped in between (tests)
    // leaves nothing for it to do.
    wex::timers().after(kLoadDelay, [] {
        SignDataControl* self = slot().get();
        if (!self) return;
        self->LoadData();
        // StartCutTime reads the record, so it has to follow LoadData. It begins from the gift's
        // full time: a record saved with 20 s left on gift 1 counts from 60 again.
        if (self->CanGetIndex() > 0) self->StartCutTime();
        if (self->mSignRedConfigs.empty()) {
            self->mSignRedConfigs = ConfigGetMgr::Instance().mSignRedConfigs();
            XDebug::Log("签到配置" + std::to_string(self->mSignRedConfigs.size()));
        }
    });
}

void SignDataControl::LoadData() {
    auto stored = wex::RecordStore::current().TryLoad<SignData>(local_key);
    if (!stored) {
        mdata = freshRecord();
    } else {
        mdata = std::move(*stored);
        const wex::DateTime now = GameTime::GameClock::NowTime();
        XDebug::Log("昨日签到" + mdata->timeLastSign.ToString());
        XDebug::Log("现在时间" + now.ToString());
        if (DailyReset::IsNewDay(mdata->timeLastSign, now)) {
            XDebug::Log("隔天更新时间");
            // A cycle ends past its target: with 15 days, an index of 16 gives a fresh record.
            // This precedes the lines below so that they act on the record that is kept.
            if (mdata->indexSign >= mdata->targeSignNum + 1) mdata = freshRecord();
            mdata->canSign = true;
            // Brings the calendar day level with the cycle: signing day 3 left indexSign at 4 and
            // signDay at 3, and the next day signDay becomes 4.
            mdata->signDay = mdata->indexSign;
            mdata->onLineGetDic = SignData{}.onLineGetDic;
        }
    }
    SaveData();
}

void SignDataControl::SaveData() { wex::RecordStore::current().Save(local_key, data()); }

SignData& SignDataControl::data() {
    if (!mdata) throw wex::GameError("SignDataControl: the sign-in record is not loaded yet");
    return *mdata;
}

const SignData& SignDataControl::data() const {
    if (!mdata) throw wex::GameError("SignDataControl: the sign-in record is not loaded yet");
    return *mdata;
}

// The map iterates in ascending key order, so gifts are offered in sequence: with 1 and 2 claimed
// the answer is 3.
int SignDataControl::CanGetIndex() const {
    for (const auto& [key, claimed] : data().onLineGetDic)
        if (!claimed) return key;
    return 0;
}

int SignDataControl::RetureDownTime() const {
    const int k = CanGetIndex();
    // Gift keys start at 1 and the list at 0, so gift 3 reads entry 2, 300 s. The 0 that means
    // "all claimed" is rejected here, which is why callers of StartCutTime test CanGetIndex()
    // first.
    if (k < 1 || k > static_cast<int>(data().mOnLineList.size()))
        throw wex::GameError("SignDataControl: no online gift " + std::to_string(k));
    return data().mOnLineList[static_cast<std::size_t>(k - 1)];
}

void SignDataControl::StartCutTime() {
    nowTimeType.set(TimeType::Playing);
    data().onLineTime = RetureDownTime();
    ActiveRemainTime.set(TimeExtension::Second_TransFrom_Math(data().onLineTime));
    // One countdown at a time: a restart replaces the running interval rather than doubling it.
    mdispose.cancel();
    mdispose = wex::timers().every(1.0, [] {
        if (SignDataControl* self = slot().get()) self->tick();
    });
}

void SignDataControl::tick() {
    SignData& d = data();
    // The tick that takes 1 to 0 still only shows the new value; Stop comes one tick later, so a
    // 60 s gift opens on the 61st tick. The remaining seconds change in memory only and are not
    // saved per tick.
    if (d.onLineTime > 0) {
        d.onLineTime -= 1;
        ActiveRemainTime.set(TimeExtension::Second_TransFrom_Math(d.onLineTime));
        return;
    }
    // Cancelled before Stop is announced, so that an observer starting a new countdown would not
    // have it cancelled here.
    mdispose.cancel();
    nowTimeType.set(TimeType::Stop);
}

void SignDataControl::SetOnline() {
    const int k = CanGetIndex();
    auto it = data().onLineGetDic.find(k);
    // With every gift claimed the key is 0, which the map lacks by default, so nothing is marked.
    // The gift clock is not tested here; claimGift does that before the video.
    if (it != data().onLineGetDic.end() && !it->second) it->second = true;
    SaveData();
    if (nowTimeType.value() == TimeType::Stop && CanGetIndex() > 0) StartCutTime();
}

void SignDataControl::AddSignIndex(AwardType mtype) {
    SignData& d = data();
    if (!d.canSign) {
        // Two completions for one day (a replayed video reply) must not pay the day twice.
        XDebug::LogWarning("今天已签到，不再发放签到奖励");
        return;
    }
    // Paid before the index moves: PigCoins reads the row of indexSign, which after the increment
    // would be the following day's.
    payReward(mtype);
    d.indexSign += 1;
    XDebug::Log("当前签到天数" + std::to_string(d.indexSign));
    XDebug::Log("当前目标签到天数" + std::to_string(d.targeSignNum));
    // Signing day 15 makes the index 16, which reaches 15 + 1 and starts again at day 1.
    if (d.indexSign >= d.targeSignNum + 1) mdata = freshRecord();
    // Set after the possible reset, because a fresh record has canSign true and would allow a
    // second sign today.
    mdata->canSign = false;
    mdata->timeLastSign = GameTime::GameClock::NowTime();
    SaveData();
    if (SignPanel* panel = UIManager::Instance().GetBase<SignPanel>()) panel->RefrishUi();
}

// Days count from 1 and rows from 0, so day 1 is row 0. Before the rows are loaded, every day
// throws.
const wex::SignRedConfig& SignDataControl::dayRow(int day) const {
    if (day < 1 || day > static_cast<int>(mSignRedConfigs.size()))
        throw wex::GameError("SignRedConfig: no row for day " + std::to_string(day) + " of " +
                             std::to_string(mSignRedConfigs.size()));
    return *mSignRedConfigs[static_cast<std::size_t>(day - 1)];
}

int SignDataControl::PigCoins() const {
    XDebug::Log("indexSign" + std::to_string(data().indexSign) + " rows " + std::to_string(mSignRedConfigs.size()));
    return dayRow(data().indexSign).AwardCount();
}

int SignDataControl::GetNextCash() const {
    // Strictly later than signDay, so a cash day that is today is left to TodayIsCasn. The first
    // match in row order wins, which is the nearest day as long as the rows ascend by ID.
    for (const auto& row : mSignRedConfigs)
        if ((row->AwardType() == 1 || row->AwardType() == 8) && row->ID() > data().signDay) return row->ID();
    return 0;
}

bool SignDataControl::TodayIsCasn() const {
    // Uses signDay because indexSign already points to the next day after a sign; canSign then
    // turns the answer false.
    const auto& row = dayRow(data().signDay);
    return (row.AwardType() == 1 || row.AwardType() == 8) && data().canSign;
}

std::string SignDataControl::Rel(int number) {
    static const char* const digits[] = {"一", "二", "三", "四", "五", "六", "七", "八", "九"};
    // For 11 to 19 the ten is put before the unit's numeral: 12 takes digits[1] and gives "十二".
    if (number >= 1 && number <= 9) return digits[number - 1];
    if (number == 10) return "十";
    if (number >= 11 && number <= 19) return std::string("十") + digits[number - 11];
    // No caller passes another number; its plain digits keep a text readable.
    return std::to_string(number);
}

void SignDataControl::Withdraw(const std::string& pushKey, std::function<void(const std::string&)> PushState) {
    WeChatContral::Instance().Withdraw(pushKey, std::move(PushState));
}
