#pragma once
// SignDataControl: the daily sign-in cycle (15 days) and the five online gifts, record
// "SignData_Key".
//
// The first use makes the manager, and the first Init() (the constructor's) acts: 0.5 s later
// the record is loaded (new-day test against GameTime.GameClock.NowTime), the gift countdown
// starts when a gift is still unclaimed, and the day rows are taken from the configuration when
// none are held. Until then `mdata` is empty and the rows are too. Later Init() calls do
// nothing.
//
// Signing (AddSignIndex, after the sign video): pays the day's reward by its kind (a 0.3-yuan
// withdrawal "Sign_0.3", the day's pig coins through the award pop-up, or a red envelope),
// advances the cycle whatever the withdrawal answers, closes today's sign and saves; signing day
// 15 starts a new cycle at day 1 with fresh gifts. A day is signed once: a second call while
// the sign is closed pays nothing.
//
// New day: only a game-clock date later than the last sign's re-opens the sign and the gifts, so
// a clock set back never opens a second reward for one day.
//
// The countdown runs on a 1 s interval: `onLineTime` drops by one per tick and
// `ActiveRemainTime` shows it ("01:00" for 60 s); the tick after it reaches 0 stops the interval
// and `nowTimeType` turns Stop, which makes the gift claimable.
#include <array>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "foundation/config/config_sheets.h"
#include "platform/core/date_time.h"
#include "platform/core/observable.h"
#include "platform/time/timer_service.h"

struct SignData {
    int indexSign = 1;                // the cycle day to sign next, 1 to 15
    wex::DateTime timeLastSign;       // the last sign (creation time before the first)
    bool canSign = true;              // today's sign is still open
    int targeSignNum = 15;            // length of the cycle
    std::map<int, bool> onLineGetDic = {{1, false}, {2, false}, {3, false}, {4, false}, {5, false}};
    int onLineTime = 60;              // seconds left on the running gift countdown
    int signDay = 1;                  // the cycle day of the current calendar day
    std::array<int, 5> mOnLineList = {60, 180, 300, 600, 1800};
};
void to_json(nlohmann::json& j, const SignData& d);
void from_json(const nlohmann::json& j, SignData& d);

class SignDataControl {
public:
    static constexpr const char* local_key = "SignData_Key";
    static constexpr double kLoadDelay = 0.5;
    static constexpr const char* kCashKey = "Sign_0.3";
    static constexpr const char* kCashAmount = "0.3";
    enum class AwardType { cash = 1, hb = 7, pigCash = 8 };
    enum class TimeType { Stop = 0, Playing = 1 };

    static SignDataControl& Instance();
    // Drops the instance and its countdown and lets the next Init act again (tests).
    static void Depose();

    static inline bool isInit = false;
    std::optional<SignData> mdata;
    wex::ObservableValue<std::string> ActiveRemainTime{std::string()};
    wex::ObservableValue<TimeType> nowTimeType{TimeType::Stop};
    std::vector<std::shared_ptr<const wex::SignRedConfig>> mSignRedConfigs;
    wex::TimerHandle mdispose;

    void Init();
    void LoadData();
    void SaveData();

    // Signs today with the reward of `mtype` (see above).
    void AddSignIndex(AwardType mtype);
    // What the sign-in withdrawal's result text shows (toasts and the success dialog).
    static void OnCashResult(const std::string& result);

    // The key of the first unclaimed gift (1 to 5); 0 when all are claimed.
    int CanGetIndex() const;
    // The full countdown of the current gift.
    int RetureDownTime() const;
    void StartCutTime();
    // Claims the current gift; starts the next countdown when the clock is stopped and a gift is left.
    void SetOnline();
    bool OnLineMax() const { return CanGetIndex() == 0; }

    // Readers of the day rows; a cycle day without a row raises GameError.
    int PigCoins() const;
    int GetNextCash() const;
    bool TodayIsCasn() const;
    // The Chinese numeral of a day number, 1 to 19.
    static std::string Rel(int number);

    // The sign-in cash withdrawal, through the chat-app bridge.
    void Withdraw(const std::string& pushKey, std::function<void(const std::string&)> PushState);

private:
    SignDataControl();
    SignData& data();
    const SignData& data() const;
    const wex::SignRedConfig& dayRow(int day) const;
    void tick();
    // The reward of one kind (sign_rewards.cpp).
    void payReward(AwardType mtype);
};
