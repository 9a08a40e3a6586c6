/*
 * Holds one tuning record per prop colour and tells the table store how to fill it. The describe
 * function hands the schema a pointer to each private field under its column title, loaded values
 * land in those fields, and other code reads them back through const accessors. There are no
 * setters and no range checks here, so a row read before it is filled shows zeros, empty text and
 * empty lists. Gear and size are spelled into the names instead of being indexes, so a caller
 * picks the accessor itself: gear 2 with size 1 gives S = 2 and leads to Gear2Size2, ShackLevel22,
 * ShackTime22 and Effect22.
 */
#pragma once
// Rows of the workbook "Propxlsx": the tuning of each prop colour.
// Rows are filled by the table store and read-only afterwards; see config_tables.h.
#include <string>
#include <string_view>
#include <vector>

#include "platform/tables/table_schema.h"

namespace wex {

// The tuning of the props of one colour, keyed by the colour's name ("Red"). Columns by gear G and size S
// (S = size + 1): GearGSizeS blast ranges, ShackLevelGS and ShackTimeGS camera shake, EffectGS effect scale,
// MarsSquareGearG a count (spots, bombs, light balls), GBombGearGSizeS the ranges of secondary bombs.
class PropData : public TableRow {
public:
    // Static constexpr members are implicitly inline, so the header can be included in many source
    // files without a separate definition; the views point at literals, which live as long as the
    // program.
    static constexpr std::string_view kWorkbook = "Propxlsx", kSheet = "PropData";
    // As a static member this may take pointers to the private fields. The compiler checks the
    // field names but not the quoted titles, and two fields of the same type can be swapped
    // without an error, so keep title and field in step.
    static void describe(TableSchema<PropData>& s) {
        // The key is text here, not a number, so a row is identified by its colour name and not by
        // a position in the sheet.
        s.key("ID", &PropData::ID_);
        s.column("Gear1Size1", &PropData::Gear1Size1_);
        s.column("Gear1Size2", &PropData::Gear1Size2_);
        s.column("Gear1Size3", &PropData::Gear1Size3_);
        // The two digits are gear, then size: ShackLevel12 is gear 1 with S = 2, while
        // ShackLevel21 is gear 2 with S = 1. Both are floats, so mixing them up still compiles.
        s.column("ShackLevel11", &PropData::ShackLevel11_);
        s.column("ShackLevel12", &PropData::ShackLevel12_);
        s.column("ShackLevel13", &PropData::ShackLevel13_);
        s.column("ShackTime11", &PropData::ShackTime11_);
        s.column("ShackTime12", &PropData::ShackTime12_);
        s.column("ShackTime13", &PropData::ShackTime13_);
        s.column("Gear2Size1", &PropData::Gear2Size1_);
        s.column("Gear2Size2", &PropData::Gear2Size2_);
        s.column("Gear2Size3", &PropData::Gear2Size3_);
        s.column("ShackLevel21", &PropData::ShackLevel21_);
        s.column("ShackLevel22", &PropData::ShackLevel22_);
        s.column("ShackLevel23", &PropData::ShackLevel23_);
        s.column("ShackTime21", &PropData::ShackTime21_);
        s.column("ShackTime22", &PropData::ShackTime22_);
        s.column("ShackTime23", &PropData::ShackTime23_);
        s.column("Gear3Size1", &PropData::Gear3Size1_);
        s.column("Gear3Size2", &PropData::Gear3Size2_);
        s.column("Gear3Size3", &PropData::Gear3Size3_);
        s.column("ShackLevel31", &PropData::ShackLevel31_);
        s.column("ShackLevel32", &PropData::ShackLevel32_);
        s.column("ShackLevel33", &PropData::ShackLevel33_);
        s.column("ShackTime31", &PropData::ShackTime31_);
        s.column("ShackTime32", &PropData::ShackTime32_);
        s.column("ShackTime33", &PropData::ShackTime33_);
        // Effect scales are grouped after the three gear blocks, so adding a gear means new lines
        // here as well as a block above, each with its own field and accessor.
        s.column("Effect11", &PropData::Effect11_);
        s.column("Effect12", &PropData::Effect12_);
        s.column("Effect13", &PropData::Effect13_);
        s.column("Effect21", &PropData::Effect21_);
        s.column("Effect22", &PropData::Effect22_);
        s.column("Effect23", &PropData::Effect23_);
        s.column("Effect31", &PropData::Effect31_);
        s.column("Effect32", &PropData::Effect32_);
        s.column("Effect33", &PropData::Effect33_);
        // One whole number per gear with no size digit, so every size of a gear shares it: gear 3
        // reads MarsSquareGear3 for size 0 and size 2 alike.
        s.column("MarsSquareGear1", &PropData::MarsSquareGear1_);
        s.column("MarsSquareGear2", &PropData::MarsSquareGear2_);
        s.column("MarsSquareGear3", &PropData::MarsSquareGear3_);
        // These have the same list type and the same gear and size digits as the main blast
        // ranges; only the GBomb prefix keeps the two sets apart.
        s.column("GBombGear1Size1", &PropData::GBombGear1Size1_);
        s.column("GBombGear1Size2", &PropData::GBombGear1Size2_);
        s.column("GBombGear1Size3", &PropData::GBombGear1Size3_);
        s.column("GBombGear2Size1", &PropData::GBombGear2Size1_);
        s.column("GBombGear2Size2", &PropData::GBombGear2Size2_);
        s.column("GBombGear2Size3", &PropData::GBombGear2Size3_);
        s.column("GBombGear3Size1", &PropData::GBombGear3Size1_);
        s.column("GBombGear3Size2", &PropData::GBombGear3Size2_);
        s.column("GBombGear3Size3", &PropData::GBombGear3Size3_);
    }

    const std::string& ID() const { return ID_; }
    // Range lists come back by reference, without a copy, and stay valid only as long as the row.
    // The type does not fix their length, so check size() before indexing; reading past the end is
    // undefined.
    const std::vector<float>& Gear1Size1() const { return Gear1Size1_; }
    const std::vector<float>& Gear1Size2() const { return Gear1Size2_; }
    const std::vector<float>& Gear1Size3() const { return Gear1Size3_; }
    float ShackLevel11() const { return ShackLevel11_; }
    float ShackLevel12() const { return ShackLevel12_; }
    float ShackLevel13() const { return ShackLevel13_; }
    float ShackTime11() const { return ShackTime11_; }
    float ShackTime12() const { return ShackTime12_; }
    float ShackTime13() const { return ShackTime13_; }
    const std::vector<float>& Gear2Size1() const { return Gear2Size1_; }
    const std::vector<float>& Gear2Size2() const { return Gear2Size2_; }
    const std::vector<float>& Gear2Size3() const { return Gear2Size3_; }
    float ShackLevel21() const { return ShackLevel21_; }
    float ShackLevel22() const { return ShackLevel22_; }
    float ShackLevel23() const { return ShackLevel23_; }
    float ShackTime21() const { return ShackTime21_; }
    float ShackTime22() const { return ShackTime22_; }
    float ShackTime23() const { return ShackTime23_; }
    const std::vector<float>& Gear3Size1() const { return Gear3Size1_; }
    const std::vector<float>& Gear3Size2() const { return Gear3Size2_; }
    const std::vector<float>& Gear3Size3() const { return Gear3Size3_; }
    float ShackLevel31() const { return ShackLevel31_; }
    float ShackLevel32() const { return ShackLevel32_; }
    float ShackLevel33() const { return ShackLevel33_; }
    float ShackTime31() const { return ShackTime31_; }
    float ShackTime32() const { return ShackTime32_; }
    float ShackTime33() const { return ShackTime33_; }
    float Effect11() const { return Effect11_; }
    float Effect12() const { return Effect12_; }
    float Effect13() const { return Effect13_; }
    float Effect21() const { return Effect21_; }
    float Effect22() const { return Effect22_; }
    float Effect23() const { return Effect23_; }
    float Effect31() const { return Effect31_; }
    float Effect32() const { return Effect32_; }
    float Effect33() const { return Effect33_; }
    // Counts are integers, unlike the float shake and effect values, and can bound a loop
    // directly; a count of 0 then runs it no times.
    int MarsSquareGear1() const { return MarsSquareGear1_; }
    int MarsSquareGear2() const { return MarsSquareGear2_; }
    int MarsSquareGear3() const { return MarsSquareGear3_; }
    const std::vector<float>& GBombGear1Size1() const { return GBombGear1Size1_; }
    const std::vector<float>& GBombGear1Size2() const { return GBombGear1Size2_; }
    const std::vector<float>& GBombGear1Size3() const { return GBombGear1Size3_; }
    const std::vector<float>& GBombGear2Size1() const { return GBombGear2Size1_; }
    const std::vector<float>& GBombGear2Size2() const { return GBombGear2Size2_; }
    const std::vector<float>& GBombGear2Size3() const { return GBombGear2Size3_; }
    const std::vector<float>& GBombGear3Size1() const { return GBombGear3Size1_; }
    const std::vector<float>& GBombGear3Size2() const { return GBombGear3Size2_; }
    const std::vector<float>& GBombGear3Size3() const { return GBombGear3Size3_; }

private:
    // Strings and vectors start empty by themselves, while the numeric fields need their "= 0",
    // without which they could hold indeterminate values until filled.
    std::string ID_;
    std::vector<float> Gear1Size1_;
    std::vector<float> Gear1Size2_;
    std::vector<float> Gear1Size3_;
    float ShackLevel11_ = 0;
    float ShackLevel12_ = 0;
    float ShackLevel13_ = 0;
    float ShackTime11_ = 0;
    float ShackTime12_ = 0;
    float ShackTime13_ = 0;
    std::vector<float> Gear2Size1_;
    std::vector<float> Gear2Size2_;
    std::vector<float> Gear2Size3_;
    float ShackLevel21_ = 0;
    float ShackLevel22_ = 0;
    float ShackLevel23_ = 0;
    float ShackTime21_ = 0;
    float ShackTime22_ = 0;
    float ShackTime23_ = 0;
    std::vector<float> Gear3Size1_;
    std::vector<float> Gear3Size2_;
    std::vector<float> Gear3Size3_;
    float ShackLevel31_ = 0;
    float ShackLevel32_ = 0;
    float ShackLevel33_ = 0;
    float ShackTime31_ = 0;
    float ShackTime32_ = 0;
    float ShackTime33_ = 0;
    // The default is 0 and not 1, so an unfilled effect scale does not mean natural size.
    float Effect11_ = 0;
    float Effect12_ = 0;
    float Effect13_ = 0;
    float Effect21_ = 0;
    float Effect22_ = 0;
    float Effect23_ = 0;
    float Effect31_ = 0;
    float Effect32_ = 0;
    float Effect33_ = 0;
    int MarsSquareGear1_ = 0;
    int MarsSquareGear2_ = 0;
    int MarsSquareGear3_ = 0;
    std::vector<float> GBombGear1Size1_;
    std::vector<float> GBombGear1Size2_;
    std::vector<float> GBombGear1Size3_;
    std::vector<float> GBombGear2Size1_;
    std::vector<float> GBombGear2Size2_;
    std::vector<float> GBombGear2Size3_;
    std::vector<float> GBombGear3Size1_;
    std::vector<float> GBombGear3Size2_;
    std::vector<float> GBombGear3Size3_;
};

}  // namespace wex
