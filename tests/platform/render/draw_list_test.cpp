/*
 * Builds small sprite hierarchies in a world, collects their draws through a fixed camera view and
 * checks which sprites are drawn, in what order, and with what place, size and mirroring. The view
 * is built by hand, so the expected pixels follow from 100 pixels per unit.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/draw_list.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/world.h"

using namespace wex;

namespace {

class DrawListTest : public ::testing::Test {
protected:
    // Names the sprite after its object, so that order() can report the draws by object name.
    SpriteRenderer& sprite(const char* name, GameObject* parent = nullptr, int order = 0) {
        GameObject* go = world.createObject(name, parent);
        auto& r = go->AddComponent<SpriteRenderer>();
        r.setSprite(name);
        r.setSortingOrder(order);
        return r;
    }
    std::vector<std::string> order() {
        std::vector<std::string> out;
        for (auto& d : collectSpriteDraws(world, cam)) out.emplace_back(d.sprite);
        return out;
    }
    World world;
    // A camera at the origin on the design screen: 100 pixels per unit, the origin at the centre.
    CameraView cam{{1334 / 13.34f, 0, 0, 1334 / 13.34f, 375, 667}, 1334 / 13.34f};
};

// Sorting order decides first: b (-1) leads and c (2) ends. The rest share order 0 and follow the
// tree, so a2 comes right after a1 although b was created between them.
TEST_F(DrawListTest, SortingOrderFirstThenHierarchyDepthFirst) {
    auto& a = sprite("a");
    sprite("a1", &a.gameObject());
    sprite("b", nullptr, -1);
    sprite("a2", &a.gameObject());
    sprite("c", nullptr, 2);
    sprite("d");
    EXPECT_EQ(order(), (std::vector<std::string>{"b", "a", "a1", "a2", "d", "c"}));
    a.gameObject().child(1)->setSiblingIndex(0);
    EXPECT_EQ(order(), (std::vector<std::string>{"b", "a", "a2", "a1", "d", "c"}));
}

// A child is left out while its parent is inactive and returns with it; the disabled and the
// unnamed sprite stay out.
TEST_F(DrawListTest, InactiveDisabledAndUnnamedAreLeftOut) {
    auto& parent = sprite("parent");
    sprite("child", &parent.gameObject());
    sprite("off").setEnabled(false);
    sprite("blank").setSprite("");
    parent.gameObject().SetActive(false);
    EXPECT_TRUE(order().empty());
    parent.gameObject().SetActive(true);
    EXPECT_EQ(order(), (std::vector<std::string>{"parent", "child"}));
}

TEST_F(DrawListTest, PlacementColourScaleAndFlip) {
    auto& s = sprite("s");
    s.setColor({1, 0.5f, 0, 0.25f});
    s.setSize({0.5f, 1});
    s.gameObject().transform().setPosition(Vec2{1, -2});
    s.gameObject().transform().setLocalScale(Vec3{-2, 1, 1});
    s.gameObject().transform().setLocalRotation(30);
    auto draws = collectSpriteDraws(world, cam);
    ASSERT_EQ(draws.size(), 1u);
    const SpriteDraw& d = draws[0];
    float ppu = 1334 / 13.34f;
    EXPECT_NEAR(d.center.x, 375 + ppu, 1e-2);
    EXPECT_NEAR(d.center.y, 667 - 2 * ppu, 1e-2);
    EXPECT_EQ(d.color, (Color{1, 0.5f, 0, 0.25f}));
    EXPECT_TRUE(d.flipX);  // a negative scale mirrors
    EXPECT_FALSE(d.flipY);
    EXPECT_FLOAT_EQ(d.rotation, 30);
    // The size set on the sprite wins over the image's: 0.5 units * scale 2 * 100 gives 100 pixels
    // across, where the 100-pixel image would give 200.
    Vec2 px = d.screenSize({100, 100}, 100);
    EXPECT_NEAR(px.x, 0.5f * 2 * ppu, 1e-2);
    EXPECT_NEAR(px.y, ppu, 1e-2);
    s.setFlipX(true);  // flipping a mirrored sprite shows it the right way round
    EXPECT_FALSE(collectSpriteDraws(world, cam)[0].flipX);
}

// With no size set, 200 by 50 pixels at 100 per unit make 2 by 0.5 units, which the camera shows
// as 200 by 50 screen pixels.
TEST_F(DrawListTest, ZeroSizeMeansNativePixelsOverPixelsPerUnit) {
    sprite("n");
    auto d = collectSpriteDraws(world, cam).at(0);
    Vec2 px = d.screenSize({200, 50}, 100);
    float ppu = 1334 / 13.34f;
    EXPECT_NEAR(px.x, 2 * ppu, 1e-2);
    EXPECT_NEAR(px.y, 0.5f * ppu, 1e-2);
}

}  // namespace
