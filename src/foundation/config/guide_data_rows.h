#pragma once
// Rows of the workbook "GuideData": the map-guide picture and text of each level.
// Rows are filled by the table store and read-only afterwards; see config_tables.h.
#include <string>
#include <string_view>
#include <vector>

#include "platform/tables/table_schema.h"

namespace wex {

// The map guide of one level (ID is the level number): two pictures under "UI/Texture/Gudie/" and the text.
class Guide : public TableRow {
public:
    static constexpr std::string_view kWorkbook = "GuideData", kSheet = "Guide";
    static void describe(TableSchema<Guide>& s) {
        s.key("ID", &Guide::ID_);
        s.column("SpriteName1", &Guide::SpriteName1_);
        s.column("SpriteName2", &Guide::SpriteName2_);
        s.column("Des1", &Guide::Des1_);
    }

    int ID() const { return ID_; }
    const std::string& SpriteName1() const { return SpriteName1_; }
    const std::string& SpriteName2() const { return SpriteName2_; }
    const std::string& Des1() const { return Des1_; }

private:
    int ID_ = 0;
    std::string SpriteName1_;
    std::string SpriteName2_;
    std::string Des1_;
};

}  // namespace wex
