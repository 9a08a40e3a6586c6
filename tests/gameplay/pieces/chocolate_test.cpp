// The chocolate on a real board: its three layers, the refill each hit asks for, its target
// counted once, and the chocolate hit before it started.
#include "gameplay/pieces/chocolate.h"

#include "gameplay/pieces/layered_fixture.h"
#include "platform/render/sprite_renderer.h"

using namespace wex;
using namespace wex::testing;

namespace {

class ChocolateTest : public LayeredPieceTest {};

// The layers come off one per hit: Coat2 to Coat, Coat to Default, then the piece itself. The
// target drops on the last of the three.
TEST_F(ChocolateTest, ABoxedTwiceChocolateTakesThreeHitsAndCountsItsTargetOnce) {
    auto& pass = listen(MEventType::PassConditon);
    gm->nowConditionR.add("Chocolate_Default", 2);
    Chocolate& c = pooled<Chocolate>(Pool::Ball_Chocolate, SortType::Coat2, 0, {0, 0});
    // The tick lets the chocolate start, which sets isPlace. The hits below rely on it, as one
    // that has not started goes back to the pool instead of losing a layer.
    world.tick();
    ASSERT_TRUE(c.isPlace);
    EXPECT_EQ(c.GetComponent<SpriteRenderer>()->sprite(), "BallSprite/Chocolate_Coat2");

    struct Step {
        int result;
        const char* keyAfter;
    };
    // Taking off Coat2 returns 1 and taking off Coat returns 0; the target stays at 2 through
    // both.
    const Step steps[] = {{1, "Chocolate_Coat"}, {0, "Chocolate_Default"}};
    for (const Step& s : steps) {
        EXPECT_EQ(c.Eliminat(1, false), s.result) << s.keyAfter;
        EXPECT_EQ(c.typeKey, s.keyAfter);
        EXPECT_EQ(c.GetComponent<SpriteRenderer>()->sprite(), std::string("BallSprite/") + s.keyAfter);
        EXPECT_EQ(gm->remainingOf("Chocolate_Default"), 2);
    }
    const Ref<GameObject> obj(&c.gameObject());
    EXPECT_EQ(c.Eliminat(1, false), 0) << "a chocolate that had started asks for no refill";
    EXPECT_EQ(gm->remainingOf("Chocolate_Default"), 1);
    // The object lives until the tick, so it can still be hit. With 2 as the starting target, a
    // second count would show as 0 instead of 1.
    EXPECT_EQ(c.Eliminat(2, false), 0) << "hit again before it is gone";
    EXPECT_EQ(gm->remainingOf("Chocolate_Default"), 1);
    world.tick();
    EXPECT_FALSE(obj) << "a started chocolate is destroyed, also when it came from the pool";
    waitForFlights();
    EXPECT_EQ(pass.got.size(), 1u);
}

TEST_F(ChocolateTest, AChocolateHitBeforeItStartedGivesItsPlaceBackAndComesOutOfThePoolHittable) {
    struct Case {
        const char* counted;  // the special count the level keeps, if any
        int result;
    };
    const Case cases[] = {{"Chocolate_Coat", 1}, {"Chocolate_Coat2", 1}, {nullptr, 1}};
    for (const Case& k : cases) {
        // Drops the count left by the previous case, so each case holds at most one special key.
        gm->SpecailBallNum.clear();
        if (k.counted) gm->SpecailBallNum.add(k.counted, 3);
        // There must be no tick between this spawn and the hit, or the chocolate would start and
        // take the other path. It is spawned as Default, yet the coated key the level holds goes
        // from 3 to 2; with no such key the hit still returns 1.
        Chocolate& c = pooled<Chocolate>(Pool::Ball_Chocolate, SortType::Default, 0, {0, 0});
        ASSERT_FALSE(c.isPlace);
        EXPECT_EQ(c.Eliminat(1, false), k.result);
        EXPECT_FALSE(isSpawned(c)) << "back in the pool";
        if (k.counted) {
            EXPECT_EQ(*gm->SpecailBallNum.find(k.counted), 2) << k.counted;
        }

        // The top-up takes it out again: a new chocolate, which takes hits.
        Chocolate& again = pooled<Chocolate>(Pool::Ball_Chocolate, SortType::Coat, 0, {1, 0});
        // Only when the pool hands out the same object does the rest prove that nothing from the
        // early hit stays behind to block later ones.
        ASSERT_EQ(&again, &c);
        world.tick();
        EXPECT_EQ(again.Eliminat(1, false), 0);
        EXPECT_EQ(again.typeKey, "Chocolate_Default");
        world.tick();
    }
}

TEST_F(ChocolateTest, APlacedChocolateStartsAsItsTemplateLayer) {
    Chocolate& c = placed<Chocolate>(Pool::Ball_Chocolate, {0, 0});
    // Must come before the tick, since the start takes the layer from `sort` to make the key and
    // the sprite.
    c.sort = SortType::Coat;
    world.tick();
    EXPECT_TRUE(c.isPlace);
    EXPECT_EQ(c.typeKey, "Chocolate_Coat");
    EXPECT_EQ(c.GetComponent<SpriteRenderer>()->sprite(), "BallSprite/Chocolate_Coat");
}

}  // namespace
