#pragma once
// TwistedData: the capsule machine's state, made on first use (Instance, main thread only) and
// kept for the app's life. Making it loads the two records (TwistePermanentData under
// "TwistedDataKey", TwistedDayData under "TwistedDayDataKey"), runs the day test and saves both;
// it then follows the chat-app withdraw history (WeChatContral OnClear / OnAddWithdraw) so its
// withdraw records match the server's.
//
// A player has fullLucky (10) draws a day and dayWithDrawTimes (3) cash withdrawals a day. The
// day test: the daily counts restart, and the day stamp `lastLucky` moves to today, only when the
// game clock's date at load is later than the stamped date; a clock set back never restarts them.
//
// The sheets of the workbook "TwistedConfig" are read on first use. A missing row for a cash
// amount, too few withdraw keys, an empty schedule sheet, or a condition slot the current task
// lacks is a GameError that ends the action.
#include <memory>
#include <string>
#include <vector>

#include "activities/twisted/twisted_records.h"
#include "foundation/config/twisted_config_rows.h"
#include "platform/core/date_time.h"

namespace wex {
class Random;
}

class TwistedData {
public:
    static constexpr const char* permanentDataKey = "TwistedDataKey";
    static constexpr const char* dayDataKey = "TwistedDayDataKey";
    static constexpr int fullIphone = 100;
    static constexpr int fullIpad = 100;
    static constexpr int fullLucky = 10;
    static constexpr int dayWithDrawTimes = 3;

    // The prizes of a draw.
    enum Prize { kIPhone = 1, kIPad = 2, kRedCoins = 3, kCash = 4 };

    static TwistedData& Instance();
    // The state when it has been made, else null (the history listeners use it).
    static TwistedData* Existing();
    static void Depose();  // tests

    TwistePermanentData data;
    TwistedDayData dayData;
    wex::DateTime nowTime;  // the game clock when the state was loaded

    // Moves to the next task row (its conditions replace the current ones; past the last row
    // they stay) and counts a draw of the day; saves.
    void UpdateTaskConfig();
    // The cash prize the next cash draw offers, from the current eCPM band and the day's ad value
    // less what was already withdrawn.
    void UpdateTwistedRed();
    // Adds the current band's draw progress to redPro.
    void GetTwistedPro();
    // The "ScheduleConfig" row of the current eCPM: the last row whose threshold is below it,
    // else the first row.
    std::shared_ptr<const wex::ScheduleConfig> GetCurrConfig();
    // Fragments the next phone or tablet prize gives.
    int GetIPhoneDebris();
    int GetIPadDebris();
    void AddIPhone12(int add);
    void AddIPad(int add);
    // Takes `add` off the count of condition slot `id` (0, 1 or 2; other ids do nothing); not saved.
    void AddConditions(int id, int add);
    // A withdraw record stamped with the device's local time.
    void AddWDRecord(const std::string& key, float rmb, int state);
    // Adds the record unless an equal one is kept already; its yuan count toward accumulativeWD.
    void AddWDRecord(const std::string& key, const std::string& time, float rmb, int state);
    // Empties the records before the history is replayed; the total restarts with them, so a
    // reloaded history is counted once.
    void ClearRecord();
    // The server key of the next cash withdrawal of `rmb` yuan today.
    std::string GetWDKey(float rmb);
    void SaveData();
    void SaveDayData();

    // The prize of a draw: cash when the progress is full (or, at a high eCPM, by a roll against
    // it) and the day has withdrawals left; otherwise phone fragments, tablet fragments or red
    // coins by a roll of 0..99.
    Prize GetID(wex::Random& random);

private:
    TwistedData();
    void Load();
    void ListenToHistory();
    template <class T>
    const std::vector<std::shared_ptr<const T>>& rows(std::vector<std::shared_ptr<const T>>& cache, bool& taken);
    const std::vector<std::shared_ptr<const wex::ScheduleConfig>>& scheduleConfigs();
    const std::vector<std::shared_ptr<const wex::DebrisConfig>>& debrisConfigs();
    const std::vector<std::shared_ptr<const wex::TwistedWDConfig>>& twistedWDConfigs();
    const std::vector<std::shared_ptr<const wex::TaskConfig>>& taskConfigs();
    // The index of the current band's entry for the day's ad value, or -1.
    int bandIndex(const wex::ScheduleConfig& row) const;

    std::vector<std::shared_ptr<const wex::ScheduleConfig>> schedule_;
    std::vector<std::shared_ptr<const wex::DebrisConfig>> debris_;
    std::vector<std::shared_ptr<const wex::TwistedWDConfig>> withdraws_;
    std::vector<std::shared_ptr<const wex::TaskConfig>> tasks_;
    bool scheduleTaken_ = false, debrisTaken_ = false, withdrawsTaken_ = false, tasksTaken_ = false;
    bool dayLoaded_ = false;

public:
    std::shared_ptr<const wex::TaskConfig> taskConfig;  // the current "TaskConfig" row
};
