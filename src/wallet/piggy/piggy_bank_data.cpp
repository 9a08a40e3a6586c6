/*
 * Keeps the piggy bank's balance, records and tier counts in one lazily made instance and writes
 * them out after changes. Payments enter through UpdatePiggyBank and withdrawals through
 * OnWithDraw, which also raises the day total held by RedWithdrawData. Chat-app history events
 * reach the same record list through keyed listeners. SaveData is the common exit: it stores the
 * record first and then signals the panel, so a follower reacts to state that is already saved.
 */
#include "wallet/piggy/piggy_bank_data.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "bridge/android_helper.h"
#include "bridge/game_clock.h"
#include "bridge/wechat_contral.h"
#include "foundation/config/config_mgr.h"
#include "foundation/core/xdebug.h"
#include "foundation/ui/ui_manager.h"
#include "platform/core/error.h"
#include "platform/core/format.h"
#include "platform/scene/world.h"
#include "platform/storage/record_store.h"
#include "screens/hud/game_panel.h"
#include "wallet/core/money_sum.h"
#include "wallet/core/red_withdraw_data.h"
#include "wallet/piggy/piggy_bank_ui.h"
#include "wallet/piggy/piggy_day.h"

namespace {

std::unique_ptr<PiggyBankData>& slot() {
    static std::unique_ptr<PiggyBankData> instance;
    return instance;
}

void refreshHud() {
    // Without a current world the refresh is skipped, so the balance can change while no scene is
    // up.
    if (wex::World::currentOrNull()) UIManager::Instance().Refresh<GamePanel>();
}

}  // namespace

PiggyBankData& PiggyBankData::Instance() {
    auto& s = slot();
    if (!s) {
        // The pointer is stored before Load runs, so a nested call to Instance during loading
        // finds this object instead of making a second one.
        s.reset(new PiggyBankData());
        s->Load();
    }
    return *s;
}

void PiggyBankData::Depose() { slot().reset(); }

void PiggyBankData::ListenToHistory() {
    // Only the addresses of these two statics matter: they are distinct and stay the same for the
    // whole run, which makes them usable as listener keys.
    static const char addKey = 0;
    static const char clearKey = 0;
    auto& account = WeChatContral::Instance();
    account.OnAddWithdraw.add(WeChatContral::AddWithdraw::Listener::keyed(
        &addKey, [](const std::string& key, const std::string& time, float rmb, int state) {
            // Going through Instance, and not a captured pointer, keeps the listener valid after
            // Depose.
            PiggyBankData::Instance().AddWDRecord(key, time, rmb, state);
        }));
    account.OnClear.add(
        WeChatContral::ClearRecord::Listener::keyed(&clearKey, [] { PiggyBankData::Instance().ClearRecord(); }));
}

PiggyBankData::PiggyBankData() = default;

void PiggyBankData::Load() {
    nowTime = GameTime::GameClock::NowTime();
    std::optional<PigData> stored = wex::RecordStore::current().TryLoad<PigData>(pigDataKey);
    bankKeys = ConfigMgr::Instance().GetCongigLsit<wex::PiggBankKeys>();
    if (stored) {
        pigData = std::move(*stored);
    } else {
        pigData = PigData{};
        pigData.lastWDTime = nowTime;
    }
    XDebug::Log("lastWDTime:" + pigData.lastWDTime.ToString());
    ListenToHistory();
    // Stores a new record at once, so its creation stamp survives a restart even if nothing else
    // changes.
    SaveData();
}

void PiggyBankData::SaveData() {
    wex::RecordStore::current().Save(pigDataKey, pigData);
    // The value rests at true after a save, so dropping it to false makes the next line a change
    // again.
    PanelNeedUpdate.set(false);
    PanelNeedUpdate.set(true);
}

bool PiggyBankData::WithdrawnToday(const wex::DateTime& now) const {
    return piggy_day::WithdrawnToday(pigData.lastWDTime, now);
}

void PiggyBankData::UpdatePiggyBank(int add) {
    if (add < 0) throw wex::GameError("PiggyBankData.UpdatePiggyBank: a negative amount " + std::to_string(add));
    // Written as a subtraction so that the test itself cannot overflow; add is known to be
    // non-negative here. With a balance of 2147483000 and 1000 to add, the limit is 2147482647 and
    // the payment is refused.
    if (pigData.deposit > std::numeric_limits<int>::max() - add)
        throw wex::GameError("PiggyBankData.UpdatePiggyBank: " + std::to_string(add) +
                             " pig coins would overflow the balance " + std::to_string(pigData.deposit));
    pigData.deposit += add;
    // The new balance is tested, so 29,500 plus 500 opens the panel when nothing counts as
    // withdrawn today.
    if (!WithdrawnToday(wex::DateTime::Now()) && pigData.deposit >= kAutoOpenDeposit) {
        UIManager::Instance().ShowPopUp<PiggyBankUI>().OnRefresh();
    }
    SaveData();
    refreshHud();
}

int PiggyBankData::GetPigIcon() {
    ConfigMgr& config = ConfigMgr::Instance();
    const int redCoin = config.RedCoin();
    XDebug::Log("随机金猪币" + std::to_string(redCoin));
    // A draw of 1000 with a coefficient of 1 gives 300 pig coins.
    const float raw = static_cast<float>(redCoin) * 0.3f * AndroidHelper::Instance().ToRate(RewDynType::Pig);
    const int amount = ToPigCoins(raw);
    XDebug::Log("返回金猪币" + std::to_string(amount));
    // For the first envelope the amount worked out above is only logged. The flag is saved before
    // returning, so a restart does not grant the fixed amount again.
    if (pigData.IsFirstPig) {
        pigData.IsFirstPig = false;
        SaveData();
        return kFirstPigIcon;
    }
    return amount;
}

int PiggyBankData::ToPigCoins(float raw) {
    constexpr float lo = std::numeric_limits<std::int16_t>::min(), hi = std::numeric_limits<std::int16_t>::max();
    const float rounded = std::nearbyint(raw);  // the default rounding: nearest, halves to even
    // Not-a-number fails both comparisons and so reaches the warning below. In range, 2.5 becomes
    // 2 and 3.5 becomes 4.
    if (rounded >= lo && rounded <= hi) return static_cast<int>(rounded);
    XDebug::LogWarning("金猪币超出范围：" + wex::defaultText(raw));
    // Not-a-number is handled before the clamp, which could not bring it into range; 40000 becomes
    // 32767.
    return std::isnan(rounded) ? 0 : static_cast<int>(std::clamp(rounded, lo, hi));
}

// Rounding absorbs the float's error: 0.7f is slightly below 0.7 and gives about 6999.9999, which
// a plain cast would cut to 6999 instead of 7000.
int PiggyBankData::CoinsOf(float rmb) { return static_cast<int>(std::lround(static_cast<double>(rmb) * 10000.0)); }

void PiggyBankData::OnWithDraw(const std::string& key, float rmb, int state) {
    // The stamp is the time of this booking: a run that passed midnight must not stamp the
    // previous day, which would open the next withdrawal at once.
    const wex::DateTime now = GameTime::GameClock::NowTime();
    // The balance is not tested here, so the caller must have checked that it covers the tier.
    // From 5000, a 0.3 yuan withdrawal takes 3000 and the bonus below brings the balance to 3500.
    pigData.deposit -= CoinsOf(rmb);
    pigData.lastWDTime = now;
    AddWDRecord(key, now.ToString(), rmb, state);
    RedWithdrawData& wallet = RedWithdrawData::Instance();
    wallet.redDayData.todayWithdrawRmb = money::AddYuan(wallet.redDayData.todayWithdrawRmb, rmb);
    pigData.deposit += kWithdrawBonus;
    // Saved here in full: the record above is not saved when an equal one was already listed.
    SaveData();
    // The day total belongs to the wallet, so it needs its own save besides the one above.
    wallet.SaveDayData();
    refreshHud();
}

void PiggyBankData::AddWDRecord(const std::string& key, const std::string& time, float rmb, int state) {
    RecordsData record(key, time, rmb, state);
    // OnWithDraw and the history listener both add records here, so a withdrawal they report
    // identically is listed once. A different state makes it a separate record.
    if (std::find(pigData.records.begin(), pigData.records.end(), record) != pigData.records.end()) return;
    pigData.records.push_back(std::move(record));
    SaveData();
}

void PiggyBankData::ClearRecord() {
    pigData.records.clear();
    SaveData();
}

void PiggyBankData::AddCashDicTimes(float key) {
    // Looks the tier up without inserting, so an unknown one does not enter the table. Float keys
    // must match exactly, which the literal 0.3f does.
    if (auto it = pigData.cashDic.find(key); it != pigData.cashDic.end()) it->second += 1;
    SaveData();
}

int PiggyBankData::AddCashSucNums(float key) const {
    auto it = pigData.cashDic.find(key);
    return it == pigData.cashDic.end() ? 0 : it->second;
}

std::string PiggyBankData::KeyOf(const std::string& money) const {
    for (const auto& row : bankKeys)
        if (row->money() == money) return row->key();
    throw wex::GameError("PiggyBankData: the sheet PiggBankKeys has no row for the tier \"" + money + "\"");
}
