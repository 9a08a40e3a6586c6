#pragma once
// Rows of the workbook "TwistedConfig": the capsule machine.
// Rows are filled by the table store and read-only afterwards; see config_tables.h.
#include <string>
#include <string_view>
#include <vector>

#include "platform/tables/table_schema.h"

namespace wex {

// Fragments per draw (reward) once debris fragments are collected.
class DebrisConfig : public TableRow {
public:
    static constexpr std::string_view kWorkbook = "TwistedConfig", kSheet = "DebrisConfig";
    static void describe(TableSchema<DebrisConfig>& s) {
        s.key("id", &DebrisConfig::id_);
        s.column("debris", &DebrisConfig::debris_);
        s.column("reward", &DebrisConfig::reward_);
    }

    int id() const { return id_; }
    int debris() const { return debris_; }
    int reward() const { return reward_; }

private:
    int id_ = 0;
    int debris_ = 0;
    int reward_ = 0;
};

// Cash-progress bands above an eCPM: for index i, progress pro[i] and cash prize showRed[i] from profits[i]
// yuan.
class ScheduleConfig : public TableRow {
public:
    static constexpr std::string_view kWorkbook = "TwistedConfig", kSheet = "ScheduleConfig";
    static void describe(TableSchema<ScheduleConfig>& s) {
        s.key("id", &ScheduleConfig::id_);
        s.column("ecpm", &ScheduleConfig::ecpm_);
        s.column("pro", &ScheduleConfig::pro_);
        s.column("profits", &ScheduleConfig::profits_);
        s.column("showRed", &ScheduleConfig::showRed_);
    }

    int id() const { return id_; }
    float ecpm() const { return ecpm_; }
    const std::vector<float>& pro() const { return pro_; }
    const std::vector<float>& profits() const { return profits_; }
    const std::vector<float>& showRed() const { return showRed_; }

private:
    int id_ = 0;
    float ecpm_ = 0;
    std::vector<float> pro_;
    std::vector<float> profits_;
    std::vector<float> showRed_;
};

// A capsule task: the counts of its six conditions (0: no such condition).
class TaskConfig : public TableRow {
public:
    static constexpr std::string_view kWorkbook = "TwistedConfig", kSheet = "TaskConfig";
    static void describe(TableSchema<TaskConfig>& s) {
        s.key("id", &TaskConfig::id_);
        s.column("black1", &TaskConfig::black1_);
        s.column("black2", &TaskConfig::black2_);
        s.column("black3", &TaskConfig::black3_);
        s.column("black4", &TaskConfig::black4_);
        s.column("black5", &TaskConfig::black5_);
        s.column("black6", &TaskConfig::black6_);
    }

    int id() const { return id_; }
    int black1() const { return black1_; }
    int black2() const { return black2_; }
    int black3() const { return black3_; }
    int black4() const { return black4_; }
    int black5() const { return black5_; }
    int black6() const { return black6_; }

private:
    int id_ = 0;
    int black1_ = 0;
    int black2_ = 0;
    int black3_ = 0;
    int black4_ = 0;
    int black5_ = 0;
    int black6_ = 0;
};

// The server keys of a capsule cash prize, one per withdrawal of the day.
class TwistedWDConfig : public TableRow {
public:
    static constexpr std::string_view kWorkbook = "TwistedConfig", kSheet = "TwistedWDConfig";
    static void describe(TableSchema<TwistedWDConfig>& s) {
        s.key("id", &TwistedWDConfig::id_);
        s.column("reward", &TwistedWDConfig::reward_);
        s.column("keys", &TwistedWDConfig::keys_);
    }

    int id() const { return id_; }
    float reward() const { return reward_; }
    const std::vector<std::string>& keys() const { return keys_; }

private:
    int id_ = 0;
    float reward_ = 0;
    std::vector<std::string> keys_;
};

}  // namespace wex
