#pragma once
// Record classes shared by the storage tests.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace wex::test {

struct Progress {
    int level = 1;
    std::string name = "新玩家";
    std::vector<int> stars;
    bool sound = true;
    double coins = 0;
    std::string lastDate = "0001-01-01 00:00:00";
    bool operator==(const Progress&) const = default;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Progress, level, name, stars, sound, coins, lastDate)

// The same record as an older build saved it, before most fields existed.
struct ProgressV1 {
    int level = 1;
    std::string retired = "gone";
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ProgressV1, level, retired)

}  // namespace wex::test
