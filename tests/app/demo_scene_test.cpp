#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/demo_scene.h"
#include "platform/render/sprite_renderer.h"

using namespace wex;
using namespace wex::app;

namespace {

std::vector<GameObject*> balls(World& world) {
    std::vector<GameObject*> out;
    GameObject* root = world.find("DemoBoard");
    for (int i = 0; root && i < root->childCount(); ++i)
        if (root->child(i)->name() == "Ball" && !root->child(i)->destroyQueued()) out.push_back(root->child(i));
    return out;
}

std::vector<std::string> colours(World& world) {
    std::vector<std::string> out;
    for (GameObject* b : balls(world)) out.push_back(b->GetComponent<SpriteRenderer>()->sprite());
    return out;
}

TEST(DemoScene, BallsSettleInsideTheContainer) {
    World world;
    DemoScene demo(world, {.seed = 3, .balls = 30});
    world.runFrames(240);
    EXPECT_EQ(demo.liveBalls(), 30);
    for (GameObject* b : balls(world)) {
        Vec2 p = b->transform().position().xy();
        EXPECT_GT(p.y, -4.6f) << "fell through the floor";
        EXPECT_LT(p.y, 2.6f);
        EXPECT_GT(p.x, -3.2f);
        EXPECT_LT(p.x, 3.2f);
    }
}

TEST(DemoScene, ClickPopsTheBallUnderThePointerOnly) {
    World world;
    DemoScene demo(world, {.seed = 1, .balls = 20});
    world.runFrames(120);
    ScreenSize screen{750, 1334};
    CameraView cam = DemoScene::cameraFor(screen);
    GameObject* target = balls(world).at(5);
    Ref<GameObject> ref = target;
    Vec2 at = worldToScreen(cam, screen, target->transform().position().xy() + Vec2{0.1f, -0.1f});
    EXPECT_TRUE(demo.popAt(at, screen));
    EXPECT_FALSE(demo.popAt(worldToScreen(cam, screen, {0, 6}), screen));  // empty sky
    world.tick();
    EXPECT_FALSE(ref.alive());
    EXPECT_EQ(demo.popped(), 1);
    // The board is topped up again from above.
    world.runFrames(60);
    EXPECT_EQ(demo.liveBalls(), 20);
}

TEST(DemoScene, SameSeedSameColours) {
    World a, b, c;
    DemoScene da(a, {.seed = 7}), db(b, {.seed = 7}), dc(c, {.seed = 8});
    EXPECT_EQ(colours(a), colours(b));
    EXPECT_NE(colours(a), colours(c));
}

}  // namespace
