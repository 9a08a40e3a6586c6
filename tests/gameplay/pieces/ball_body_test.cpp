// A piece keeps a handle to its body once found; through every change of the object's bodies it
// must answer as a fresh GetComponent<Rigidbody2D> would.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "gameplay/pieces/ball.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

using namespace wex;

namespace {

// Agreement is the main check here: after each step the kept handle is compared with a new lookup
// on the object, so the table need not say which of two bodies is the right one.
TEST(BallBodyTest, AnswersAsGetComponentThroughEveryChangeOfItsBodies) {
    World world;
    GameObject* go = world.createObject("piece");
    Ball& ball = go->AddComponent<Ball>();
    Rigidbody2D* first = nullptr;
    Rigidbody2D* second = nullptr;
    struct Step {
        std::string what;
        std::function<void()> change;
    };
    // The steps build on each other and must stay in this order. Each lambda changes the same
    // object and captures the pointers by reference, so a later step can destroy a body that an
    // earlier one added.
    const std::vector<Step> steps = {
        {"no body yet", [] {}},
        {"a body added after a miss", [&] { first = &go->AddComponent<Rigidbody2D>(); }},
        {"a second body behind the first", [&] { second = &go->AddComponent<Rigidbody2D>(); }},
        {"the first one queued for destruction", [&] { destroy(first); }},
        {"its frame over", [&] { world.tick(); }},
        {"the second one destroyed too", [&] { destroy(second), world.tick(); }},
        {"a new body after both are gone", [&] { first = &go->AddComponent<Rigidbody2D>(); }},
        {"the object switched off", [&] { go->SetActive(false); }},
        {"and on again", [&] { go->SetActive(true); }},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.change();
        EXPECT_EQ(ball.body(), go->GetComponent<Rigidbody2D>());
        EXPECT_EQ(ball.body(), go->GetComponent<Rigidbody2D>()) << "asked again, from the kept handle";
    }
    // An absolute check to close with: `first` was reassigned by the step that adds a new body, so
    // the handle must name that body and not the destroyed one.
    EXPECT_EQ(ball.body(), first);
}

}  // namespace
