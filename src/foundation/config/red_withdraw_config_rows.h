/*
 * Declares the rows that tune red envelopes, the lucky draw and withdrawals, each type being one
 * sheet of the same workbook. Every type follows one pattern: describe binds column titles to
 * private fields, the table store fills them, and const accessors hand the values out. The types
 * do not refer to each other, and nothing here checks that a minimum lies below its maximum or
 * that bands join up; code that picks a row must cope with gaps and overlaps. Units differ between
 * sheets: yuan amounts are floats, red coins are integers and damping is a whole percentage.
 */
#pragma once
// Rows of the workbook "RedWithdrawConfig": value levels, bubble multiples and withdraw tiers.
// Rows are filled by the table store and read-only afterwards; see config_tables.h.
#include <string>
#include <string_view>
#include <vector>

#include "platform/tables/table_schema.h"

namespace wex {

// A player value level (id = level + 1): the eCPM threshold value1, the lifetime-value-per-yuan threshold
// value2 and the day's withdraw cap dayWD in yuan.
class DynamicRedConfig : public TableRow {
public:
    // The workbook name is the same for all types in this file, so kSheet is what tells their
    // tables apart; a copied class must change it.
    static constexpr std::string_view kWorkbook = "RedWithdrawConfig", kSheet = "DynamicRedConfig";
    static void describe(TableSchema<DynamicRedConfig>& s) {
        // Because id is level + 1, level 0 is found under id 1 and level 2 under id 3. Looking up
        // the bare level would give the row of the level below.
        s.key("id", &DynamicRedConfig::id_);
        // The two thresholds measure different things, an eCPM and a ratio, yet both are floats,
        // so exchanging them would compile and only show up as wrong levels.
        s.column("value1", &DynamicRedConfig::value1_);
        s.column("value2", &DynamicRedConfig::value2_);
        s.column("dayWD", &DynamicRedConfig::dayWD_);
    }

    int id() const { return id_; }
    float value1() const { return value1_; }
    float value2() const { return value2_; }
    float dayWD() const { return dayWD_; }

private:
    int id_ = 0;
    float value1_ = 0;
    float value2_ = 0;
    // An unfilled row reads as a cap of 0 yuan, not as an absent cap.
    float dayWD_ = 0;
};

// The multiplier range of a floating red envelope.
class HBMultiple : public TableRow {
public:
    static constexpr std::string_view kWorkbook = "RedWithdrawConfig", kSheet = "HBMultiple";
    static void describe(TableSchema<HBMultiple>& s) {
        s.key("id", &HBMultiple::id_);
        s.column("MIN", &HBMultiple::MIN_);
        s.column("MAX", &HBMultiple::MAX_);
    }

    int id() const { return id_; }
    // Upper-case MIN and MAX are also function-like macros in some system headers, such as
    // sys/param.h; with those macros defined before this point, these declarations would not
    // compile.
    float MIN() const { return MIN_; }
    float MAX() const { return MAX_; }

private:
    int id_ = 0;
    float MIN_ = 0;
    float MAX_ = 0;
};

// A lucky-draw table for a range of levels, with its eight slot chances.
class LuckyConfig : public TableRow {
public:
    static constexpr std::string_view kWorkbook = "RedWithdrawConfig", kSheet = "LuckyConfig";
    static void describe(TableSchema<LuckyConfig>& s) {
        s.key("id", &LuckyConfig::id_);
        // Level is a list of integers while the other columns hold single values, so readers must
        // handle an empty list before taking its first or last element.
        s.column("level", &LuckyConfig::level_);
        s.column("luckys", &LuckyConfig::luckys_);
        s.column("tableType", &LuckyConfig::tableType_);
        s.column("rewardType", &LuckyConfig::rewardType_);
        s.column("value", &LuckyConfig::value_);
        s.column("cost", &LuckyConfig::cost_);
        s.column("withdrawKey", &LuckyConfig::withdrawKey_);
        // The slot columns are numbered from 1: a zero-based slot index 0 belongs to item1 and
        // index 7 to item8. As they are separate fields and not an array, a loop over the slots
        // needs its own mapping, and a ninth slot needs a new column, accessor and field.
        s.column("item1", &LuckyConfig::item1_);
        s.column("item2", &LuckyConfig::item2_);
        s.column("item3", &LuckyConfig::item3_);
        s.column("item4", &LuckyConfig::item4_);
        s.column("item5", &LuckyConfig::item5_);
        s.column("item6", &LuckyConfig::item6_);
        s.column("item7", &LuckyConfig::item7_);
        s.column("item8", &LuckyConfig::item8_);
    }

    int id() const { return id_; }
    const std::vector<int>& level() const { return level_; }
    int luckys() const { return luckys_; }
    int tableType() const { return tableType_; }
    int rewardType() const { return rewardType_; }
    float value() const { return value_; }
    int cost() const { return cost_; }
    // Refers to the row's own string, so copy it if it must outlive the row.
    const std::string& withdrawKey() const { return withdrawKey_; }
    float item1() const { return item1_; }
    float item2() const { return item2_; }
    float item3() const { return item3_; }
    float item4() const { return item4_; }
    float item5() const { return item5_; }
    float item6() const { return item6_; }
    float item7() const { return item7_; }
    float item8() const { return item8_; }

private:
    int id_ = 0;
    std::vector<int> level_;
    int luckys_ = 0;
    int tableType_ = 0;
    int rewardType_ = 0;
    float value_ = 0;
    int cost_ = 0;
    std::string withdrawKey_;
    // Nothing here makes the eight chances add up to a fixed total, so a draw should not take a
    // particular sum for granted.
    float item1_ = 0;
    float item2_ = 0;
    float item3_ = 0;
    float item4_ = 0;
    float item5_ = 0;
    float item6_ = 0;
    float item7_ = 0;
    float item8_ = 0;
};

// Red-coin quotas of the lucky draw.
class LuckySection : public TableRow {
public:
    static constexpr std::string_view kWorkbook = "RedWithdrawConfig", kSheet = "LuckySection";
    static void describe(TableSchema<LuckySection>& s) {
        s.key("id", &LuckySection::id_);
        // All three amounts are whole numbers; a fraction of a red coin cannot be expressed in
        // this sheet.
        s.column("redIcon", &LuckySection::redIcon_);
        s.column("nearQuota", &LuckySection::nearQuota_);
        s.column("bigQuota", &LuckySection::bigQuota_);
    }

    int id() const { return id_; }
    int redIcon() const { return redIcon_; }
    int nearQuota() const { return nearQuota_; }
    int bigQuota() const { return bigQuota_; }

private:
    int id_ = 0;
    int redIcon_ = 0;
    int nearQuota_ = 0;
    int bigQuota_ = 0;
};

// Envelope share bands along the progress toward a withdraw tier.
class RedSchduleSection : public TableRow {
public:
    static constexpr std::string_view kWorkbook = "RedWithdrawConfig", kSheet = "RedSchduleSection";
    static void describe(TableSchema<RedSchduleSection>& s) {
        // Rows are keyed by id alone. The linesId column is ordinary data, so several rows can
        // carry the same linesId and finding them by it means filtering.
        s.key("id", &RedSchduleSection::id_);
        s.column("linesId", &RedSchduleSection::linesId_);
        s.column("progressAlue", &RedSchduleSection::progressAlue_);
        // Here min and max are lists, unlike the single bounds of the damping rows. They are
        // filled as two separate columns, so equal lengths are not guaranteed by the type; compare
        // both sizes before pairing them by index.
        s.column("min", &RedSchduleSection::min_);
        s.column("max", &RedSchduleSection::max_);
    }

    int id() const { return id_; }
    int linesId() const { return linesId_; }
    float progressAlue() const { return progressAlue_; }
    const std::vector<float>& min() const { return min_; }
    const std::vector<float>& max() const { return max_; }

private:
    int id_ = 0;
    int linesId_ = 0;
    float progressAlue_ = 0;
    std::vector<float> min_;
    std::vector<float> max_;
};

// Red coins of one envelope by section, with the comfort range.
class RedSection : public TableRow {
public:
    static constexpr std::string_view kWorkbook = "RedWithdrawConfig", kSheet = "RedSection";
    static void describe(TableSchema<RedSection>& s) {
        // ID is the key and Section a plain column, so the two numbers need not agree and one must
        // not be used in place of the other.
        s.key("ID", &RedSection::ID_);
        s.column("Section", &RedSection::Section_);
        s.column("Min", &RedSection::Min_);
        s.column("Max", &RedSection::Max_);
        // The comfort range is a second, independent pair of bounds; no code here forces it to lie
        // within Min and Max.
        s.column("MinComfort", &RedSection::MinComfort_);
        s.column("MaxComfort", &RedSection::MaxComfort_);
    }

    int ID() const { return ID_; }
    int Section() const { return Section_; }
    int Min() const { return Min_; }
    int Max() const { return Max_; }
    int MinComfort() const { return MinComfort_; }
    int MaxComfort() const { return MaxComfort_; }

private:
    int ID_ = 0;
    int Section_ = 0;
    int Min_ = 0;
    int Max_ = 0;
    int MinComfort_ = 0;
    int MaxComfort_ = 0;
};

// Envelope damping in percent by rewarded-video count.
class VideoDamping : public TableRow {
public:
    static constexpr std::string_view kWorkbook = "RedWithdrawConfig", kSheet = "VideoDamping";
    static void describe(TableSchema<VideoDamping>& s) {
        s.key("id", &VideoDamping::id_);
        s.column("min", &VideoDamping::min_);
        s.column("max", &VideoDamping::max_);
        s.column("scale", &VideoDamping::scale_);
    }

    int id() const { return id_; }
    // The row does not say whether max itself belongs to the band; the code that compares against
    // it decides, and neighbouring bands must be read the same way to avoid counting an edge
    // twice.
    int min() const { return min_; }
    int max() const { return max_; }
    // A whole percentage, so convert before scaling: for 80, the integer division 80 / 100 gives
    // 0, while 80 / 100.0f gives 0.8.
    int scale() const { return scale_; }

private:
    int id_ = 0;
    int min_ = 0;
    int max_ = 0;
    int scale_ = 0;
};

// A withdraw tier: withdrawType 2 for the red-coin tiers, gold yuan for cost red coins, its server key and
// its withdrawals per day.
class WithdrawConfig : public TableRow {
public:
    static constexpr std::string_view kWorkbook = "RedWithdrawConfig", kSheet = "WithdrawConfig";
    static void describe(TableSchema<WithdrawConfig>& s) {
        s.key("id", &WithdrawConfig::id_);
        s.column("withdrawType", &WithdrawConfig::withdrawType_);
        s.column("gold", &WithdrawConfig::gold_);
        s.column("cost", &WithdrawConfig::cost_);
        // This column merely happens to be titled "key"; the row's own key is id, registered above
        // through s.key.
        s.column("key", &WithdrawConfig::key_);
        s.column("dayCashNum", &WithdrawConfig::dayCashNum_);
    }

    int id() const { return id_; }
    int withdrawType() const { return withdrawType_; }
    // Fractions of a yuan are stored as float, so 0.3 is only approximated: comparing gold() with
    // the double 0.3 is false, while 0.3f matches the nearest float.
    float gold() const { return gold_; }
    int cost() const { return cost_; }
    const std::string& key() const { return key_; }
    int dayCashNum() const { return dayCashNum_; }

private:
    int id_ = 0;
    int withdrawType_ = 0;
    float gold_ = 0;
    int cost_ = 0;
    std::string key_;
    // Left unfilled, this reads as zero withdrawals per day.
    int dayCashNum_ = 0;
};

// Envelope damping in percent by yuan already withdrawn.
class WithdrawDamping : public TableRow {
public:
    static constexpr std::string_view kWorkbook = "RedWithdrawConfig", kSheet = "WithdrawDamping";
    static void describe(TableSchema<WithdrawDamping>& s) {
        s.key("id", &WithdrawDamping::id_);
        // The bounds are floats because they are yuan; as integers, like the video counts in
        // VideoDamping, a bound of 0.5 would be cut to 0.
        s.column("min", &WithdrawDamping::min_);
        s.column("max", &WithdrawDamping::max_);
        s.column("scale", &WithdrawDamping::scale_);
    }

    int id() const { return id_; }
    float min() const { return min_; }
    float max() const { return max_; }
    // The same integer percentage as in VideoDamping, so it needs the same conversion to a
    // fraction.
    int scale() const { return scale_; }

private:
    int id_ = 0;
    float min_ = 0;
    float max_ = 0;
    int scale_ = 0;
};

}  // namespace wex
