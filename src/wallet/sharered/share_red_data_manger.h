#pragma once
// ShareRedDataManger: the dividend gems. It counts the gems of five colours collected on the
// board and keeps the day's invented pool figures: today's pool, yesterday's amount per head and
// the number of players who collected, drawn afresh on the first load of a later day (the shared
// new-day rule, foundation/core/daily_reset.h). No payout exists.
//
//   ShareRedDataManger::Instance().AddDiamonds(static_cast<int>(ShareRedDataManger::DiamondsType::cyan), 1);
//
// Made on first use (a gem cleared on the board or the panel opened); making it loads the record
// (a fresh one when none is stored) and saves it. A run that crosses midnight keeps the day's
// figures until the next start.
#include <memory>

#include "wallet/sharered/share_red_data.h"

class ShareRedDataManger {
public:
    using DiamondsType = sharered::DiamondsType;
    static constexpr const char* kRecordKey = "ShareRedData_Key";
    static constexpr int kFirstCollectNums = 255421;

    static ShareRedDataManger& Instance();
    // Drops the manager; the next use loads the record again (tests).
    static void Depose();

    ShareRedDataManger(const ShareRedDataManger&) = delete;
    ShareRedDataManger& operator=(const ShareRedDataManger&) = delete;

    ShareRedData mdata;

    // Adds to the count of colour `mtype` and saves, when the record counts that colour;
    // anything else (a colorful gem, an unknown colour) changes nothing.
    void AddDiamonds(int mtype, int addNum);
    // The gems of one colour (0 for a colour without a count).
    int CountOf(DiamondsType type) const;

    // The daily draws, each a uniform whole number: [28000, 32000), [180, 210) and
    // [collectNums, collectNums + 1000).
    float RandomDayCash();
    float RandomLastDayCash();
    int RandomColleceNums();

    // Loads the record again, as at construction.
    void Init();
    void SaveData();

private:
    ShareRedDataManger();
    static ShareRedData Fresh(const wex::DateTime& now);
};
