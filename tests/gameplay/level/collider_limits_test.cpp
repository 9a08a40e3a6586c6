// A level's colliders must stay within the board's scale: a huge, negative or non-finite size would
// abort the physics engine, so it is refused when the template is instantiated, naming the field.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "gameplay/level/level_components.h"
#include "platform/assets/template_library.h"
#include "platform/core/error.h"
#include "platform/physics/collider2d.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

using namespace wex;
using nlohmann::json;

namespace {

// Wraps one collider description in a single-object template, instantiates it in a world and
// checks whether it is taken or refused with a GameError. The test walks a table in which an empty
// field name means the collider must be taken, and any other name must appear in the error text.
// Nothing is simulated: the refusal has to come from instantiation itself.
json wallWith(const char* type, json fields) {
    return {{"name", "Wall"}, {"components", json::array({{{"type", type}, {"fields", std::move(fields)}}})}};
}

TEST(ColliderLimits, SizesAndPlacesOutsideTheBoardsScaleAreRefusedNamingTheField) {
    registerLevelComponents();
    struct Case {
        const char* type;
        json fields;
        const char* field;  // empty: taken
    };
    // This value is still finite when held as a float, so a check for infinity alone would let it
    // through.
    const double huge = 1e30;
    // The taken rows keep the limit from being too tight: a radius of 1000 and a box 30 wide must
    // pass.
    const Case cases[] = {
        {"CircleCollider2D", {{"radius", 0.5}}, ""},
        {"CircleCollider2D", {{"radius", 1000}}, ""},
        {"CircleCollider2D", {{"radius", huge}}, "radius"},
        {"CircleCollider2D", {{"radius", -0.5}}, "radius"},
        {"CircleCollider2D", {{"radius", 0.5}, {"offset", {0, -huge}}}, "offset"},
        {"BoxCollider2D", {{"size", {30, 1}}}, ""},
        {"BoxCollider2D", {{"size", {huge, 1}}}, "size"},
        {"BoxCollider2D", {{"size", {1, -2}}}, "size"},
        {"EdgeCollider2D", {{"points", {{-16, 0}, {16, 0}}}}, ""},
        {"EdgeCollider2D", {{"points", {{0, 0}, {huge, 0}}}}, "points"},
        {"PolygonCollider2D", {{"points", {{0, 0}, {1, 0}, {0, -huge}}}}, "points"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields.dump());
        // Each case gets a world of its own, so no earlier wall or failed instantiation can affect
        // it.
        World world;
        auto& lib = world.service<TemplateLibrary>();
        auto t = Template::fromJson("Level/Level7", wallWith(c.type, c.fields));
        if (!*c.field) {
            EXPECT_NE(lib.instantiate(*t), nullptr);
            continue;
        }
        try {
            lib.instantiate(*t);
            // Reached only when nothing was thrown; an exception of another type is not caught
            // here and fails the test as well.
            ADD_FAILURE() << "taken";
        } catch (const GameError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("Level/Level7"), std::string::npos) << what;
            EXPECT_NE(what.find(c.field), std::string::npos) << what;
            EXPECT_NE(what.find("outside the board's scale"), std::string::npos) << what;
        }
    }
}

}  // namespace
