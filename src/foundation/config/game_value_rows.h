#pragma once
// Rows of the workbook "GameValue": gem draw weights and the per-level star scores.
// Rows are filled by the table store and read-only afterwards; see config_tables.h.
#include <string>
#include <string_view>
#include <vector>

#include "platform/tables/table_schema.h"

namespace wex {

// A gem colour by name and its draw weight.
class Share : public TableRow {
public:
    static constexpr std::string_view kWorkbook = "GameValue", kSheet = "Share";
    static void describe(TableSchema<Share>& s) {
        s.key("ID", &Share::ID_);
        s.column("gem", &Share::gem_);
        s.column("weight", &Share::weight_);
    }

    int ID() const { return ID_; }
    const std::string& gem() const { return gem_; }
    int weight() const { return weight_; }

private:
    int ID_ = 0;
    std::string gem_;
    int weight_ = 0;
};

// Scores and rewards of one level (ID is the level number). FullMarks is the score at which the star bar is
// full; raffle = 1 marks a ticket level, money = 1 and gem = 1 money and gem levels.
class StarScore : public TableRow {
public:
    static constexpr std::string_view kWorkbook = "GameValue", kSheet = "StarScore";
    static void describe(TableSchema<StarScore>& s) {
        s.key("ID", &StarScore::ID_);
        s.column("onestar", &StarScore::onestar_);
        s.column("twostar", &StarScore::twostar_);
        s.column("threestar", &StarScore::threestar_);
        s.column("FullMarks", &StarScore::FullMarks_);
        s.column("OneDiamond", &StarScore::OneDiamond_);
        s.column("diamond", &StarScore::diamond_);
        s.column("gem", &StarScore::gem_);
        s.column("raffle", &StarScore::raffle_);
        s.column("money", &StarScore::money_);
    }

    int ID() const { return ID_; }
    int onestar() const { return onestar_; }
    int twostar() const { return twostar_; }
    int threestar() const { return threestar_; }
    int FullMarks() const { return FullMarks_; }
    int OneDiamond() const { return OneDiamond_; }
    int diamond() const { return diamond_; }
    int gem() const { return gem_; }
    int raffle() const { return raffle_; }
    int money() const { return money_; }

private:
    int ID_ = 0;
    int onestar_ = 0;
    int twostar_ = 0;
    int threestar_ = 0;
    int FullMarks_ = 0;
    int OneDiamond_ = 0;
    int diamond_ = 0;
    int gem_ = 0;
    int raffle_ = 0;
    int money_ = 0;
};

}  // namespace wex
