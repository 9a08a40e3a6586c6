#pragma once
// ShowDailyInfoDataControl: the daily pop-up counters and the day's first-video eCPM, record
// "ShowDailyInfoData_Key".
//
// Made on first use; making it loads the record and, when the stored day is not the calendar
// day of GameTime.GameClock.NowTime, stamps the new day, zeroes the three daily pop-up counters
// and re-opens today's sign in the sign-in manager's record (in memory; that record is saved by
// its own manager). A first use before the sign-in record has loaded (0.5 s after the main
// scene starts) cannot re-open the sign; it is logged and the sign-in manager's own new-day
// test stays in charge. A new day re-opens the sign only when the last sign lies on an earlier
// day, so a day signed before the record's first use of that day is not paid twice. A new day
// is a game-clock date later than the stored one; a clock set back keeps the stored day.
// `dailyVedio` is set once and never reset.
//
// The daily auto-pop-ups (DailyShowSignPanel, called by the HUD and the main screen from unlocked
// level 6 on): while today's sign is open, the sign-in panel half a second later, in its daily
// form, whose close counts into `dailyShowPigPanel`; the first close of a day opens the piggy
// bank half a second later, and with today signed every later trigger of that day does too,
// until a second close of the automatic panel. DailyShowSevenPanel and CompleteShowSevenPanel
// open the seven-day withdraw panel (no caller yet).
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>

#include "platform/core/date_time.h"

struct ShowDailyInfoData {
    float dailyEpm = 0;            // the eCPM of the day's first video
    int dailyVedio = 0;            // set once (to 1), never reset
    wex::DateTime lastTime;        // day stamp of the daily reset
    int dailyShowSignPanel = 0;    // reset daily; nothing else reads it
    int dailyShowPigPanel = 0;     // times today's automatic sign-in panel was closed
    int dailyShowSevenPanel = 0;   // seven-day pop-ups shown today
    int normalShowSevenPanel = 0;  // 1 when a seven-day task reached its target
};
void to_json(nlohmann::json& j, const ShowDailyInfoData& d);
void from_json(const nlohmann::json& j, ShowDailyInfoData& d);

class ShowDailyInfoDataControl {
public:
    static constexpr const char* local_key = "ShowDailyInfoData_Key";

    static ShowDailyInfoDataControl& Instance();
    static void Depose();  // tests

    bool isInit = false;
    ShowDailyInfoData mdata;

    void LoadData();
    void SaveData();
    // Only while `dailyVedio` is 0.
    void SetDailyVedio(int vedioNum);
    // Only while `dailyVedio` is 1.
    void SetDailyFirstEcpm(float value);
    void SetNormalShowSevenPanel();
    bool IsShowSevenDayCash() const { return mdata.dailyEpm >= 200; }

    static constexpr double kPopDelay = 0.5;
    static constexpr float kSevenDayEcpm = 200;
    void DailyShowSignPanel();
    void DailyShowPigPanel();
    void DailyShowSevenPanel();
    void CompleteShowSevenPanel();

private:
    ShowDailyInfoDataControl();
};

// The panels of other parts the daily pop-ups open (daily_openers.cpp).
namespace daily_openers {
// The piggy bank (ShowPopUp<PiggyBankUI>, OnRefresh), with `callBack` run once when it closes.
void OpenPiggyBank(std::function<void()> callBack);
// The seven-day withdraw panel (ShowPopUp<SevenWithdrawPanel>).
void OpenSevenWithdrawPanel();
}  // namespace daily_openers
