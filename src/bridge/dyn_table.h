#pragma once
// The host's reward coefficient table: per reward kind, bands of eCPM with a coefficient that
// multiplies the rewards of that kind while the player's eCPM lies above the band's lower bound.
//
// The host sends a JSON array of rows ("GetDynStr" answered by "GetDynString"). Every reply is
// added to what is held, and each kind's bands are then sorted by lower bound, highest first.
// The host's coefficient is used as given, however large; a row without one reads 0, as every
// missing number of a row does. A row that is not usable (no comma in its interval, a bound or
// coefficient that is NaN, an infinity or beyond the float range, a negative coefficient, an
// unknown kind) is skipped with a warning; the other rows still count and the lists are still
// sorted. Without a usable band a kind's coefficient is 1.
#include <map>
#include <string>
#include <string_view>
#include <vector>

enum class RewDynType { Red = 1, Large = 2, Pig = 3 };

// One row of the host's reply, by field name.
struct DynData {
    std::string id;
    std::string projectId;
    int coefficientType = 0;
    std::string ecpmInterval;  // "min,max"
    float coefficientValue = 0;
    float maxValue = 0;
    float minValue = 0;
    std::string createdAt;
    std::string updatedAt;
};

// One parsed band.
struct DynUseData {
    int coefficientType;
    float min;
    float max;
    float coefficientValue;
    float maxValue;
    float minValue;
    DynUseData(int type, float mn, float mx, float value, float maxV, float minV)
        : coefficientType(type), min(mn), max(mx), coefficientValue(value), maxValue(maxV), minValue(minV) {}
};

class DynTable {
public:
    // Adds the rows of one reply; returns how many were taken. A reply that is no JSON array
    // adds nothing.
    int add(std::string_view reply);
    // The band chosen for `ecpm`: the first, highest lower bound strictly below it; nullptr
    // when none qualifies or the kind has no bands.
    const DynUseData* choose(RewDynType kind, float ecpm) const;
    // Its coefficient, 1 without a band.
    float rate(RewDynType kind, float ecpm) const;

    const std::map<RewDynType, std::vector<DynUseData>>& lists() const { return dynDic_; }

private:
    std::map<RewDynType, std::vector<DynUseData>> dynDic_;
};
