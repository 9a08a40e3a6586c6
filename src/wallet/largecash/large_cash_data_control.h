#pragma once
// LargeCashDataControl: the 200-yuan large-cash meter. It fills toward 200 yuan and never reaches
// it: the total stops at 199.99. Each addition advances the step, whose configuration row (sheet
// "LargeCashConfig") prices the next one; the step stops at the sheet's row count.
//
//   auto& meter = LargeCashDataControl::Instance();
//   if (auto row = meter.largeCashConfig()) meter.AddtoTotal(row->AD());
//   meter.largeCash.subscribe(...);                 // the published total, in yuan
//
// The record loads on first use; a missing one starts as (0, 1) and is saved on the first change.
// Amounts are counted in whole fen (see LargeCashData).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/config/main_config_rows.h"
#include "platform/core/observable.h"
#include "wallet/largecash/large_cash_data.h"

class LargeCashDataControl {
public:
    static constexpr const char* kRecordKey = "LargeCashData_key";
    static constexpr float kGoal = 200.0f;
    static constexpr long long kCapFen = 19999;  // 199.99 yuan
    static constexpr const char* kArriveEvent = "tx200_arrive";

    static LargeCashDataControl& Instance();
    // Drops the meter; the next use loads the record again (tests).
    static void Depose();

    LargeCashDataControl(const LargeCashDataControl&) = delete;
    LargeCashDataControl& operator=(const LargeCashDataControl&) = delete;

    LargeCashData mData;
    std::vector<std::shared_ptr<const wex::LargeCashConfig>> mLargeCashConfigs;
    bool isInit = false;
    wex::ObservableValue<float> largeCash{0};

    void Init();
    void LoadData();
    void SaveData();

    // Advances the step (up to the row count), adds `num` yuan (rounded to a whole fen) capped at
    // 199.99, publishes and saves the total, and counts the 100/130/150/180 milestones.
    void AddtoTotal(float num);
    // The current step's row, or null when the sheet has none for it.
    std::shared_ptr<const wex::LargeCashConfig> largeCashConfig() const;
    // Adds the current step's amount scaled by the host's large-cash coefficient; returns what
    // was added (0, logged, when the sheet has no row for the step).
    float GetLargeCoin();
    // What is left to 200 yuan.
    float LastMoney() const { return kGoal - mData.totalNum; }

    // Adds `num` yuan to the total and publishes it without saving or stepping: the cash a
    // large-cash flight drops as its coins land.
    void AddFromFlight(float num);

    // The milestone label of a total ("100", "130", "150", "180"), none below 100.
    static std::optional<std::string> MilestoneOf(float total);
    // Yuan to whole fen, rounded to the nearest.
    static long long ToFen(float yuan);

private:
    LargeCashDataControl();
    void SetTotalFen(long long fen);
};
