// The lesson levels 1 to 5 hold what their tutorial lessons point at: one touching group of
// marked balls whose clear the lesson performs (large enough to make a prop where the lesson
// fires one), the red bombs the made prop fuses with, and the vortex ball that the clear brings
// down to a goal line. Read from the shipped templates, so a regenerated board that loses any of
// them fails here before a lesson meets it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

const std::filesystem::path kAssets = WEX_ASSETS_DIR;

// Piece sizes as the templates give them: a ball's collider radius 0.74 at scale 0.5; a bomb's
// 0.3 at the large prop scale 1.6, which is also the scale of the prop a group's clear makes.
constexpr float kBallRadius = 0.37f;
constexpr float kBombRadius = 0.48f;
// Pieces count as touching within the level engine's reach of group queries.
constexpr float kReach = 0.1f;

json levelJson(int n) {
    std::ifstream in(kAssets / "Level" / ("Level" + std::to_string(n) + ".json"));
    return json::parse(in);
}

// The children of a node, by reference into the template (pointers to them stay valid).
const json& childrenOf(const json& node) {
    static const json none = json::array();
    auto it = node.find("children");
    return it != node.end() ? *it : none;
}

const json* childNamed(const json& node, const std::string& name) {
    for (const json& c : childrenOf(node))
        if (c["name"] == name) return &c;
    return nullptr;
}

const json* component(const json& node, const std::string& type) {
    auto list = node.find("components");
    if (list == node.end()) return nullptr;
    for (const json& c : *list)
        if (c["type"] == type) return &c;
    return nullptr;
}

struct Spot {
    float x, y;
};
Spot spotOf(const json& piece) {
    const json& p = piece["transform"]["position"];
    return {p[0].get<float>(), p[1].get<float>()};
}
float distance(Spot a, Spot b) { return std::hypot(a.x - b.x, a.y - b.y); }

// What a lesson level must hold.
struct LessonLevel {
    int level;
    const char* colour;     // of the marked group
    int atLeast;            // balls in it: 2 to be a group, 4 to make a prop
    std::vector<int> bombs;  // gears of the red bombs the made prop must touch
    bool vortex;            // the vortex ball rests on the group over a goal line
    friend void PrintTo(const LessonLevel& l, std::ostream* os) { *os << "Level" << l.level; }
};

const LessonLevel kLessonLevels[] = {
    {1, "Blue", 2, {}, false},  // clear a group
    {2, "Red", 4, {}, false},   // four red balls make a line bomb, then fire it
    {3, "Red", 4, {1}, false},  // the made line bomb fuses with a second one into a cross
    {4, "Green", 4, {}, false},
    {5, "Blue", 2, {}, true},   // clearing the group brings the vortex ball down
};

class LessonLevelTest : public ::testing::TestWithParam<LessonLevel> {
protected:
    void SetUp() override {
        level = levelJson(GetParam().level);
        const json* all = childNamed(level, "AllBall");
        ASSERT_NE(all, nullptr);
        for (const json& piece : childrenOf(*all)) {
            const json* marker = component(piece, "GuideObj");
            if (marker && marker->value("fields", json::object()).value("step", 0) == 0) markers.push_back(&piece);
            if (const json* bomb = component(piece, "EliminatBomb")) bombs.push_back({&piece, bomb});
        }
    }
    json level;
    std::vector<const json*> markers;  // in hierarchy order, as the lessons collect them
    struct Bomb {
        const json* piece;
        const json* prop;
    };
    std::vector<Bomb> bombs;
};

TEST_P(LessonLevelTest, ItsMarkersAreOneTouchingGroupOfOneColour) {
    const LessonLevel& l = GetParam();
    ASSERT_GE(static_cast<int>(markers.size()), l.atLeast) << "marked balls";
    for (const json* m : markers) {
        const json* ball = component(*m, "ColorBall");
        ASSERT_NE(ball, nullptr) << m->at("name") << " is a colour ball";
        EXPECT_EQ(ball->at("fields").at("sort"), l.colour) << m->at("name");
    }
    // The lesson clears the group of its first marker: every marker must be reachable from it
    // ball by touching ball, or the lesson would lift balls its clear leaves standing.
    std::vector<bool> reached(markers.size(), false);
    std::vector<std::size_t> todo{0};
    reached[0] = true;
    while (!todo.empty()) {
        const Spot at = spotOf(*markers[todo.back()]);
        todo.pop_back();
        for (std::size_t i = 0; i < markers.size(); ++i)
            if (!reached[i] && distance(at, spotOf(*markers[i])) <= 2 * kBallRadius + kReach) {
                reached[i] = true;
                todo.push_back(i);
            }
    }
    for (std::size_t i = 0; i < markers.size(); ++i) EXPECT_TRUE(reached[i]) << markers[i]->at("name") << " is apart";
    // Each ball above the lowest row sits in a dip of two balls below it; one balanced on top of
    // a single ball rolls off when the first drop lands and wedges the group apart.
    float lowest = 1e9f;
    for (const json* m : markers) lowest = std::min(lowest, spotOf(*m).y);
    for (const json* m : markers) {
        const Spot at = spotOf(*m);
        if (at.y < lowest + kBallRadius) continue;
        int below = 0;
        for (const json* o : markers)
            if (spotOf(*o).y < at.y - kBallRadius && distance(at, spotOf(*o)) <= 2 * kBallRadius + kReach) ++below;
        EXPECT_EQ(below, 2) << m->at("name") << " rests on two balls";
    }
}

TEST_P(LessonLevelTest, ThePropItsClearMakesTouchesTheBombsItFusesWith) {
    const LessonLevel& l = GetParam();
    ASSERT_FALSE(markers.empty());
    std::vector<int> gears;
    for (const Bomb& b : bombs) gears.push_back(b.prop->at("fields").value("Gear", 0));
    EXPECT_EQ(gears, l.bombs) << "the placed bombs and their gears";
    // The made prop appears where the first marker was; a bomb of its gear must overlap it there
    // so that the two fuse at once, within the lesson's wait before it fires the result.
    const Spot made = spotOf(*markers.front());
    for (const Bomb& b : bombs) {
        EXPECT_LT(distance(made, spotOf(*b.piece)), 2 * kBombRadius) << b.piece->at("name") << " is out of reach";
        EXPECT_EQ(b.prop->at("fields").value("PropType", ""), "Red") << "the made prop is red";
    }
}

TEST_P(LessonLevelTest, AVortexBallRestsOnTheGroupOverAGoalLineAndCounts) {
    const LessonLevel& l = GetParam();
    const json* all = childNamed(level, "AllBall");
    const json* vortex = childNamed(*all, "Arrive");
    const json& cc = level["components"][0]["fields"]["cc"];
    int arriveTargets = 0;
    for (const json& t : cc)
        if (t["ballType"] == "Arrive") arriveTargets += t["num"].get<int>();
    if (!l.vortex) {
        EXPECT_EQ(vortex, nullptr) << "only the vortex lesson's level has a piece named Arrive";
        return;
    }
    ASSERT_NE(vortex, nullptr) << "the lesson finds the vortex ball by its name";
    EXPECT_NE(component(*vortex, "Arrive"), nullptr);
    EXPECT_EQ(arriveTargets, 1) << "bringing it down counts";
    bool line = false;
    for (const json& c : level["children"]) line = line || component(c, "ArriveLine") != nullptr;
    EXPECT_TRUE(line) << "a goal line it counts on";
    EXPECT_EQ(level["components"][0]["fields"].value("passLine", ""), "PassLine");
    // It rests on marked balls only: two of them touch it from below, nothing else is under it.
    const Spot v = spotOf(*vortex);
    int under = 0;
    for (const json* m : markers) {
        const Spot s = spotOf(*m);
        if (s.y < v.y && distance(v, s) <= 2 * kBallRadius + kReach) ++under;
    }
    EXPECT_GE(under, 2) << "the vortex ball rests on the group";
    for (const json& piece : childrenOf(*all)) {
        if (&piece == vortex || !component(piece, "ColorBall")) continue;
        const Spot s = spotOf(piece);
        const bool marked = component(piece, "GuideObj") != nullptr;
        if (!marked && s.y < v.y && std::abs(s.x - v.x) < 2 * kBallRadius)
            ADD_FAILURE() << piece["name"] << " lies under the vortex ball but is not in the group";
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, LessonLevelTest, ::testing::ValuesIn(kLessonLevels),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

}  // namespace
