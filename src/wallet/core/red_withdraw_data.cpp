/*
 * Keeps the red-coin wallet as two stored records, one for lasting values and one for the current
 * day. An operation that changes the wallet copies a record, alters the copy and hands it to
 * CommitRed or CommitDay, so an error thrown on the way leaves the values in memory as they were.
 * Load runs from the constructor and settles the day before it publishes the balance. A withdrawal
 * is booked through Book, which adds the lasting record and then the day's sums; taking the coins
 * is a separate call, SpendOnWithdraw.
 */
#include "wallet/core/red_withdraw_data.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <utility>

#include "bridge/game_clock.h"
#include "bridge/umeng_dis_mgr.h"
#include "bridge/wechat_contral.h"
#include "foundation/config/config_mgr.h"
#include "foundation/core/xdebug.h"
#include "platform/core/error.h"
#include "platform/core/parse.h"
#include "platform/storage/record_store.h"
#include "wallet/core/envelope_amount.h"
#include "wallet/core/money_sum.h"
#include "wallet/core/wallet_day.h"
#include "foundation/core/daily_reset.h"

namespace {

// A pointer instead of a plain static object, so Depose can destroy the wallet and a later
// Instance can make a new one.
std::unique_ptr<RedWithdrawData>& slot() {
    static std::unique_ptr<RedWithdrawData> instance;
    return instance;
}

wex::RecordStore& store() { return wex::RecordStore::current(); }

// The label of the arrival event for a balance: slots left today and the tier the balance is
// in reach of; none below the smallest tier.
std::optional<std::string> arrivalLabel(const RedWithdrawData& w, int balance) {
    // Tiers are tried from the largest down and the slot count comes first: 6000 coins with two
    // 0.5 slots left give "2_0.5".
    auto label = [&w](float tier, const char* text) { return std::to_string(w.DayCashNums(tier)) + "_" + text; };
    if (balance >= 10000) return label(1.0f, "1");
    if (balance >= 5000) return label(0.5f, "0.5");
    if (balance >= 4000) return label(0.4f, "0.4");
    if (balance >= 3000) return label(0.3f, "0.3");
    return std::nullopt;
}

// Callers add in 64 bits and narrow here. Adding two ints first could overflow before the test:
// 2147483647 + 1 arrives as 2147483648 and is refused.
int checkedSum(std::int64_t value, const char* what) {
    if (value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min())
        throw wex::GameError(std::string("red coins: ") + what + " would overflow the balance");
    return static_cast<int>(value);
}

}  // namespace

RedWithdrawData& RedWithdrawData::Instance() {
    // If the constructor throws, the slot stays empty and the next call tries again.
    if (!slot()) slot().reset(new RedWithdrawData());
    return *slot();
}

void RedWithdrawData::Depose() { slot().reset(); }

void RedWithdrawData::ListenToHistory() {
    // Only the addresses of these two statics matter. They differ from each other and stay the
    // same for the whole run, so a repeated call presents the same keys.
    static const char addKey = 0;
    static const char clearKey = 0;
    auto& account = WeChatContral::Instance();
    account.OnAddWithdraw.add(WeChatContral::AddWithdraw::Listener::keyed(
        &addKey, [](const std::string& key, const std::string& time, float rmb, int state) {
            RedWithdrawData::Instance().AddWDRecord(key, time, rmb, state);
        }));
    account.OnClear.add(
        WeChatContral::ClearRecord::Listener::keyed(&clearKey, [] { RedWithdrawData::Instance().ClearRecord(); }));
}

// The number in each list's name is ten times its tier: key3 is 0.3 yuan, key10 is 1 yuan, key1000
// is 100 yuan. A list's length is also the highest slot count ReturnCashKey accepts for that tier.
RedWithdrawData::RedWithdrawData()
    : key3{"dayOne03", "dayOne03_1", "dayOne03_2", "dayOne03_3", "dayOne03_4"},
      key4{"dayOne04", "dayOne04_1", "dayOne04_2", "dayOne04_3", "dayOne04_4"},
      key5{"dayOne05", "dayOne05_1", "dayOne5_2"},  // the server knows the third 0.5 slot without the 0
      key10{"dayOne1"},
      key100{"dayOne10"},
      key1000{"dayOne100"} {
    Load();
}

// --- load and day reset ---

void RedWithdrawData::Load() {
    nowTime = GameTime::GameClock::NowTime();
    RedData red = store().TryLoad<RedData>(redDataKey).value_or(RedData{});
    RedDayData day;
    if (auto stored = store().TryLoad<RedDayData>(redDayDataKey)) {
        day = std::move(*stored);
        if (DailyReset::IsNewDay(day.lastLoginTime, nowTime)) StartNewDay(red, day, nowTime);
    } else {
        // Without a stored day there is nothing to compare with, so no reset runs and the quota
        // stays as loaded or at its default.
        day.lastLoginTime = nowTime;
    }
    // Both are saved even when nothing changed, so a missing record is on disk from now on.
    store().Save(redDataKey, red);
    store().Save(redDayDataKey, day);
    redData = std::move(red);
    redDayData = std::move(day);
    ListenToHistory();
    RedCoin.set(redData.redIcon);
}

// Changes both records because the quota and the sign-in streak live in the lasting one. It saves
// neither; Load does that afterwards.
void RedWithdrawData::StartNewDay(RedData& red, RedDayData& day, const wex::DateTime& now) {
    red.dayCashDic = CashQuota::Default();
    day.todayWithdrawRmb = 0;
    day.todayWithdrawVideos = 0;
    // A broken streak restarts at 0, counted from now. An unbroken one keeps its count and its
    // lastSignTime.
    if (!wallet_day::IsConsecutiveDay(red.lastSignTime, now)) {
        red.withdrawSiginTimes = 0;
        red.lastSignTime = now;
    }
    day.todayLuckys = {0, 0, 0};
    // Up to 7 vouchers are all usable today; from 8 on the day gets 5.
    day.todayVucher = red.allVucher < 8 ? red.allVucher : 5;
    day.lastLoginTime = now;
    day.todayWDs.clear();
}

// --- saving ---

void RedWithdrawData::SaveData() { store().Save(redDataKey, redData); }

void RedWithdrawData::SaveDayData() { store().Save(redDayDataKey, redDayData); }

void RedWithdrawData::CommitRed(RedData next) {
    store().Save(redDataKey, next);
    redData = std::move(next);
    // Published last, so a subscriber that reads redData sees the record the new balance came
    // from.
    RedCoin.set(redData.redIcon);
}

void RedWithdrawData::CommitDay(RedDayData next) {
    store().Save(redDayDataKey, next);
    redDayData = std::move(next);
}

// --- the envelope and the next tier ---

int RedWithdrawData::GetRedIcon() {
    // Reading the price leaves isFirstBag set, so repeated calls keep the first-envelope price
    // until SetFirstBag is called.
    const int base = ConfigMgr::Instance().RedCoin();
    return envelope_amount::Coins(base, redData.isFirstBag);
}

float RedWithdrawData::NowCanCash() const {
    for (const auto& e : redData.dayCashDic.entries())
        if (e.count > 0) return e.tier;
    // The same value comes back when a 0.3 slot is the first one left, so 0.3 does not prove that
    // a slot exists; IsCanCasn tells that.
    return 0.3f;
}

bool RedWithdrawData::IsCanCash(int add) const {
    // A tier of 0.3 is 3000 coins, so a balance of 2900 with an add of 100 just reaches it. The
    // sum is made in 64 bits so that a large add cannot wrap.
    const float target = NowCanCash() * 10000.0f;
    return target <= static_cast<float>(static_cast<std::int64_t>(add) + redData.redIcon);
}

int RedWithdrawData::LastBagCash() const {
    // With 2400 coins, tier 0.3 and an eCPM of 200 this is (3000 - 2400) / 200 = 3. A balance past
    // the tier gives a negative quotient, which is raised to 1. An eCPM of 0 gives infinity when
    // coins are missing, hence the saturating conversion.
    const float missing = NowCanCash() * 10000.0f - static_cast<float>(redData.redIcon);
    const float bags = missing / ConfigMgr::Instance().ecpm;
    // max(1, NaN) is 1: with no eCPM and nothing missing, no envelope is missing either.
    return wex::saturatingToInt(std::max(1.0f, bags));
}

// --- balance ---

void RedWithdrawData::UpdateRedIcon(int add) {
    if (add < 0) throw wex::GameError("red coins: a credit cannot be negative (" + std::to_string(add) + ")");
    RedData next = redData;
    // The balance must stay exact, so overflow throws here, before anything is saved.
    next.redIcon = checkedSum(static_cast<std::int64_t>(next.redIcon) + add, "a credit");
    // The lifetime total only selects a coefficient band; at its limit it stays there.
    next.totalredIcon = static_cast<int>(std::min<std::int64_t>(static_cast<std::int64_t>(next.totalredIcon) + add,
                                                                std::numeric_limits<int>::max()));
    CommitRed(std::move(next));
    XDebug::Log("红包币+：" + std::to_string(add));
    wex::guarded("RedWithdrawData arrival analytics", [this] { CountArrival(); });
}

void RedWithdrawData::CountArrival() const {
    // Sent after each credit that leaves at least 3000 coins, not just when a tier is first
    // crossed.
    if (auto label = arrivalLabel(*this, redData.redIcon))
        UmengDisMgr::Instance().CountOnPeoples(std::string(kArrivalEvent), *label);
}

void RedWithdrawData::SetFirstBag() {
    RedData next = redData;
    next.isFirstBag = false;
    CommitRed(std::move(next));
}

void RedWithdrawData::SpendOnWithdraw(float gold, int cost) {
    if (cost < 0) throw wex::GameError("red coins: a withdraw price cannot be negative (" + std::to_string(cost) + ")");
    RedData next = redData;
    // A balance of 3000 and a cost of 5000 give -2000, which is logged and saved. Only a result
    // outside the int range stops the spend, and then no slot is used either.
    next.redIcon = checkedSum(static_cast<std::int64_t>(next.redIcon) - cost, "a withdrawal");
    if (next.redIcon < 0) XDebug::LogWarning("提现扣除红包币后余额为负：" + std::to_string(next.redIcon));
    next.dayCashDic.use(gold);
    CommitRed(std::move(next));
}

// --- today's quota ---

bool RedWithdrawData::IsCanCasn(float key) const { return redData.dayCashDic.count(key) > 0; }

int RedWithdrawData::DayCashNums(float key) const { return redData.dayCashDic.count(key); }

void RedWithdrawData::UseDayCashNum(float key) {
    RedData next = redData;
    next.dayCashDic.use(key);
    CommitRed(std::move(next));
}

std::string RedWithdrawData::ReturnCashKey(float gold) const {
    const std::vector<std::string>* keys = nullptr;
    // These are exact float comparisons, so callers must pass the tier as the same float value.
    // One that arithmetic left slightly off matches nothing and yields the empty string.
    if (gold == 0.3f) keys = &key3;
    else if (gold == 0.4f) keys = &key4;
    else if (gold == 0.5f) keys = &key5;
    else if (gold == 1.0f) keys = &key10;
    else if (gold == 10.0f) keys = &key100;
    else if (gold == 100.0f) keys = &key1000;
    if (!keys) return "";
    // For 0.5 with three slots left the index is 2, "dayOne5_2"; with one left it is 0,
    // "dayOne05". A count above the list's length throws too, since it would index past the end.
    const int left = DayCashNums(gold);
    if (left < 1 || static_cast<std::size_t>(left) > keys->size())
        throw wex::GameError("withdraw slot key: tier " + std::to_string(gold) + " has " + std::to_string(left) +
                             " slots left of " + std::to_string(keys->size()));
    return (*keys)[static_cast<std::size_t>(left - 1)];
}

// --- withdraw records ---

void RedWithdrawData::OnVoucherWD(const std::string& key, float rmb, int state) { Book(key, rmb, state, true); }

void RedWithdrawData::OnWithdraw(const std::string& key, float rmb, int state) { Book(key, rmb, state, false); }

void RedWithdrawData::Book(const std::string& key, float rmb, int state, bool redCoinWithdrawal) {
    RedDayData day = redDayData;
    // The list holds red-coin withdrawals only, while todayWithdrawRmb below sums both kinds.
    if (redCoinWithdrawal) day.todayWDs.push_back(rmb);
    day.todayWithdrawRmb = money::AddYuan(day.todayWithdrawRmb, rmb);
    // The record is the payment's trail, so it goes to disk first; should the day's sums then
    // fail to save, the error still reaches the caller and the day record stays as it was.
    AddWDRecord(key, wex::DateTime::Now().ToString(), rmb, state);
    CommitDay(std::move(day));
}

void RedWithdrawData::AddWDRecord(const std::string& key, const std::string& time, float rmb, int state) {
    RecordsData record(key, time, rmb, state);
    const auto& listed = redData.records;
    // The account's history can offer a record that is already listed. Leaving here keeps
    // withdrawTimes and withdrawRmb from counting it twice.
    if (std::find(listed.begin(), listed.end(), record) != listed.end()) return;
    RedData next = redData;
    next.records.push_back(std::move(record));
    next.withdrawTimes += 1;
    next.withdrawRmb = money::AddYuan(next.withdrawRmb, rmb);
    CommitRed(std::move(next));
}

// Empties the list only; withdrawTimes and withdrawRmb keep their values.
void RedWithdrawData::ClearRecord() {
    RedData next = redData;
    next.records.clear();
    CommitRed(std::move(next));
}
