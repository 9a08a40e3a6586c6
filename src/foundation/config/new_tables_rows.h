#pragma once
// Rows of the workbook "新增的表".
// Rows are filled by the table store and read-only afterwards; see config_tables.h.
#include <string>
#include <string_view>
#include <vector>

#include "platform/tables/table_schema.h"

namespace wex {

// Cash flight values of the bomb, by band like Fly; nothing reads the sheet yet.
class 炸弹飞现金 : public TableRow {
public:
    static constexpr std::string_view kWorkbook = "新增的表", kSheet = "炸弹飞现金";
    static void describe(TableSchema<炸弹飞现金>& s) {
        s.key("ID", &炸弹飞现金::ID_);
        s.column("Min", &炸弹飞现金::Min_);
        s.column("Max", &炸弹飞现金::Max_);
        s.column("AD", &炸弹飞现金::AD_);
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

}  // namespace wex
