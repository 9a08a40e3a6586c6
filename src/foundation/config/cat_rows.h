#pragma once
// Rows of the workbook "Cat": the cash flight values and the cat-task payouts.
// Rows are filled by the table store and read-only afterwards; see config_tables.h.
#include <string>
#include <string_view>
#include <vector>

#include "platform/tables/table_schema.h"

namespace wex {

// Cash that one large-cash flight adds, by band of the large-cash total (the first row whose Max is above the
// total).
class Fly : public TableRow {
public:
    static constexpr std::string_view kWorkbook = "Cat", kSheet = "Fly";
    static void describe(TableSchema<Fly>& s) {
        s.key("ID", &Fly::ID_);
        s.column("Min", &Fly::Min_);
        s.column("Max", &Fly::Max_);
        s.column("AD", &Fly::AD_);
    }

    int ID() const { return ID_; }
    float Min() const { return Min_; }
    float Max() const { return Max_; }
    float AD() const { return AD_; }

private:
    int ID_ = 0;
    float Min_ = 0;
    float Max_ = 0;
    float AD_ = 0;
};

// One entry of the cat-task payout queue, in yuan.
class TaskGet : public TableRow {
public:
    static constexpr std::string_view kWorkbook = "Cat", kSheet = "TaskGet";
    static void describe(TableSchema<TaskGet>& s) {
        s.key("ID", &TaskGet::ID_);
        s.column("GetM", &TaskGet::GetM_);
    }

    int ID() const { return ID_; }
    int GetM() const { return GetM_; }

private:
    int ID_ = 0;
    int GetM_ = 0;
};

}  // namespace wex
