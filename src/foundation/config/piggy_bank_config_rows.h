#pragma once
// Rows of the workbook "PiggyBankConfig".
// Rows are filled by the table store and read-only afterwards; see config_tables.h.
#include <string>
#include <string_view>
#include <vector>

#include "platform/tables/table_schema.h"

namespace wex {

// The server withdraw key of a piggy-bank tier; money holds the tier as text ("0.3").
class PiggBankKeys : public TableRow {
public:
    static constexpr std::string_view kWorkbook = "PiggyBankConfig", kSheet = "PiggBankKeys";
    static void describe(TableSchema<PiggBankKeys>& s) {
        s.key("id", &PiggBankKeys::id_);
        s.column("money", &PiggBankKeys::money_);
        s.column("key", &PiggBankKeys::key_);
    }

    int id() const { return id_; }
    const std::string& money() const { return money_; }
    const std::string& key() const { return key_; }

private:
    int id_ = 0;
    std::string money_;
    std::string key_;
};

// Pig-coin bands: pigIcon[i] coins for a balance between min[i] and max[i].
class PiggyBankSection : public TableRow {
public:
    static constexpr std::string_view kWorkbook = "PiggyBankConfig", kSheet = "PiggyBankSection";
    static void describe(TableSchema<PiggyBankSection>& s) {
        s.key("type", &PiggyBankSection::type_);
        s.column("pigIcon", &PiggyBankSection::pigIcon_);
        s.column("min", &PiggyBankSection::min_);
        s.column("max", &PiggyBankSection::max_);
    }

    int type() const { return type_; }
    const std::vector<int>& pigIcon() const { return pigIcon_; }
    const std::vector<int>& min() const { return min_; }
    const std::vector<int>& max() const { return max_; }

private:
    int type_ = 0;
    std::vector<int> pigIcon_;
    std::vector<int> min_;
    std::vector<int> max_;
};

}  // namespace wex
