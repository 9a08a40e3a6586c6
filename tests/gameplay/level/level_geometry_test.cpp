/*
 * Checks the geometry behind the level checks, from single rays and node placements up to whole
 * outlines. Two questions are asked of an outline separately: findEnclosureGap reports where a
 * piece could leave the container, findAreaCover whether terrain lies over the drop area. Both
 * return an empty result when nothing is wrong, so EXPECT_FALSE means the outline passed.
 */
#include <gtest/gtest.h>

#include "gameplay/level/level_geometry.h"

using namespace wex;

namespace {

const Box2 kArea{{-1, 3}, {1, 4}};

TEST(LevelGeometry, RaysMeetSegmentsAheadOfThemOnly) {
    const Segment floor{{-2, 0}, {2, 0}};
    // The hit is returned as a distance along the ray: from y 3 down to the floor at y 0 is 3.
    EXPECT_FLOAT_EQ(*rayHit({0, 3}, {0, -1}, floor), 3.f);
    EXPECT_FALSE(rayHit({0, 3}, {0, 1}, floor));       // behind the ray
    EXPECT_FALSE(rayHit({5, 3}, {0, -1}, floor));      // beside the segment
    EXPECT_FALSE(rayHit({0, 3}, {1, 0}, floor));       // parallel
    EXPECT_TRUE(rayHit({2, 3}, {0, -1}, floor));       // through its end
}

TEST(LevelGeometry, NodePlacementsComposeFromTheRootDown) {
    TemplateNode root;
    TemplateNode a;
    a.name = "A";
    a.placement.position = {1, 2, 0};
    a.placement.rotation = 90;
    TemplateNode b;
    b.name = "B";
    b.placement.position = {1, 0, 0};
    b.placement.scale = {2, 2, 1};
    a.children.push_back(b);
    root.children.push_back(a);
    const Vec2 p = worldOf(root, "A/B")->apply({1, 0});  // (1,0) scaled to (2,0), moved to (3,0), turned to (0,3)
    // A's own position (1,2) is added last: (0,3) becomes (1,5).
    EXPECT_NEAR(p.x, 1, 1e-5);
    EXPECT_NEAR(p.y, 5, 1e-5);
    EXPECT_FALSE(worldOf(root, "A/C"));
}

TEST(LevelGeometry, AnOpenTopContainerHoldsTheAreaAndAGapDoesNot) {
    Outline cup;
    cup.chains.push_back({{-3, 5}, {-3, 0}, {3, 0}, {3, 5}});
    EXPECT_FALSE(findEnclosureGap(cup, kArea));

    // The floor is missing between x -0.2 and 0.2; the message names the chain end where the hole
    // begins.
    Outline leaky;
    leaky.chains.push_back({{-3, 5}, {-3, 0}, {-0.2f, 0}});
    leaky.chains.push_back({{0.2f, 0}, {3, 0}, {3, 5}});
    auto gap = findEnclosureGap(leaky, kArea);
    ASSERT_TRUE(gap);
    EXPECT_NE(gap->find("open at (-0.20, 0.00)"), std::string::npos) << *gap;

    // Moving the second chain's start onto the first one's end closes the hole, so separate chains
    // that share a point hold together.
    Outline joined = leaky;
    joined.chains[1].front() = {-0.2f, 0};
    EXPECT_FALSE(findEnclosureGap(joined, kArea));
}

TEST(LevelGeometry, AClosedOutlineAroundTheAreaHoldsIt) {
    Outline ring;  // an edge chain closed on itself: hollow, so the area inside stays free
    ring.chains.push_back({{-3, 0}, {3, 0}, {3, 8}, {-3, 8}, {-3, 0}});
    EXPECT_FALSE(findEnclosureGap(ring, kArea));
    EXPECT_FALSE(findAreaCover(ring, kArea));

    Outline solid;  // a solid shape around the area holds it too, but lies over it
    solid.loops.push_back({{-3, 0}, {3, 0}, {3, 8}, {-3, 8}});
    EXPECT_FALSE(findEnclosureGap(solid, kArea));
    EXPECT_TRUE(findAreaCover(solid, kArea));

    Outline half;
    half.loops.push_back({{-3, 0}, {3, 0}, {3, 1}, {-3, 1}});  // a floor with no walls
    EXPECT_TRUE(findEnclosureGap(half, kArea));
}

TEST(LevelGeometry, TerrainOverTheAreaIsFound) {
    // Both ends lie outside the area, so only the crossing itself can reveal this line.
    Outline crossing;
    crossing.chains.push_back({{-5, 3.5f}, {5, 3.5f}});
    EXPECT_TRUE(findAreaCover(crossing, kArea));

    // No edge touches the area here; it is found because the area lies within the loop.
    Outline around;
    around.loops.push_back({{-2, 2}, {2, 2}, {2, 5}, {-2, 5}});
    auto cover = findAreaCover(around, kArea);
    ASSERT_TRUE(cover);
    EXPECT_NE(cover->find("inside"), std::string::npos);

    Outline beside;
    beside.loops.push_back({{2, 0}, {3, 0}, {3, 5}, {2, 5}});
    EXPECT_FALSE(findAreaCover(beside, kArea));
}

}  // namespace
