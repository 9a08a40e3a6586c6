#pragma once
// LotteryDataManger: the lottery wheel's saved state, record "LotteryData_Key".
//
// Made on first use of Instance() (main thread only); making it loads the record and runs the
// wheel's new-day test against GameTime.GameClock.NowTime: a stored record from an earlier
// calendar day gets its ticket cost back to 1 and today's cash draws to 0, and is stamped with
// the new day. A stamp later than today (the clock was set back) is kept and resets nothing, so
// a clock set back never grants a second day's cash draw. Every change is saved at once.
#include <functional>
#include <nlohmann/json.hpp>
#include <memory>
#include <vector>

#include "foundation/config/config_sheets.h"
#include "platform/core/date_time.h"

struct LotteryData {
    wex::DateTime lastDataTime;  // day stamp of the daily reset
    int lotteryPaper = 1;        // tickets one draw costs
    int limitPaper = 10;         // ceiling of the cost (only LotteryAdd reads it)
    int totalLottery = 0;        // tickets held
    float fillPro = 0;           // cash bar, full at 100, never capped
    float loteryEcpm = 0;        // the eCPM the cash tier was fixed from
    float cashNum = 0;           // cash tier in yuan: 0, 0.3, 0.5 or 1
    int turnNums = 0;            // draws since install
    int todayCashNum = 0;        // successful cash draws today
};
void to_json(nlohmann::json& j, const LotteryData& d);
void from_json(const nlohmann::json& j, LotteryData& d);

class LotteryDataManger {
public:
    static constexpr const char* Local_Key = "LotteryData_Key";
    enum class AwardType { wx10 = 1, hb = 2, cash = 3, wx2 = 4, more_Hb = 5, big_Cash = 6, wx1 = 7, big_Hb = 8 };

    static LotteryDataManger& Instance();
    // Drops the instance; the next use loads the record again (tests).
    static void Depose();

    bool IsInit = false;
    LotteryData mdata;
    std::function<void()> CloseCallBack;  // run once by the wheel's next close

    void LoadData();
    void SaveData();
    void Init() { LoadData(); }

    // Tickets: a gain also raises LotteryPanel::isShowPanel.
    void AddLotteryPaper(int num);
    void UseLotteryPaper();
    void LotteryAdd();
    void UpdateLotteryPaper(int value);
    bool CanLottery() const { return mdata.totalLottery >= mdata.lotteryPaper; }

    void AddTurnNums(int num);
    void AddTodaySign(int num);
    // The cash bar: one watched video's share is added, no cap.
    void AddFillPro(float num);
    void InitFillPro();

    // Stores the eCPM, then fixes the cash tier from it (SetCashNum).
    void SetLoteryEcpm(float ecpm);
    void AddLoteryEcpm(float ecpm);
    // 0 → 0; (0, 100] → 0.3; (100, 200] → 0.5; above 200 → 1; a negative eCPM keeps the tier.
    // Publishes the tier to the cash-draw widget (OrderSystemControl.awardType, when that manager
    // exists; it starts from the stored tier otherwise) and saves.
    void SetCashNum();

    // Prize rows of the wheel (LotteryConfig, sheet order).
    std::vector<std::shared_ptr<const wex::LotteryConfig>> mLotteryConfigs() const;
    // AwardCoe of the first row with that id; 1 when none.
    float RewardMoudle(AwardType type) const;
    // AwardNum of the first row with that id; 0 when none.
    int AwardValue(AwardType type) const;

private:
    LotteryDataManger();
};
