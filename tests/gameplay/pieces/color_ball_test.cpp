// Colour balls on a real board: set-up by colour, the clear of a placed and of a pooled ball,
// sugar ice, recolouring and repeated hits.
#include <gtest/gtest.h>

#include <any>
#include <vector>

#include "gameplay/level/board_fixture.h"
#include "foundation/core/event_manager.h"
#include "gameplay/level/board_pool.h"
#include "platform/pool/pool_service.h"

using namespace wex;
using namespace wex::testing;

namespace {

// Drives colour balls through their whole life on a still level 1, started in SetUp, and checks
// what the level manager and the ball show afterwards. A ball comes either from placeBall, which
// needs a world tick before it has set itself up, or from pooledBall, which initialises and
// registers it by hand. The tests then call Init, Eliminat, SetSubger or ChangeColor and run world
// time forward, because a clear finishes in delayed steps. Events are caught by a Recorder that
// must be listening before the action under test.
class ColorBallTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        serveLevel(1, stillLevel());
        startLevel(1);
    }
    // Records every raise of an event while the test runs.
    struct Recorder : Component {
        WEX_COMPONENT(Recorder)
    public:
        std::vector<ObjectArray> got;
        void On(const ObjectArray& a) { got.push_back(a); }
    };
    // Only raises made after this call are recorded, so tests call it before they touch a ball.
    // The count in got is therefore exact, including repeats.
    Recorder& listen(MEventType e) {
        auto& r = world.createObject("Recorder")->AddComponent<Recorder>();
        EventManager::Instance().AddEvent(e, EventManager::EventDelegate(&r, &Recorder::On));
        return r;
    }
    // Init runs on every spawn because the pool can hand back an object that still carries its
    // last use. addColorBall is called here by hand, whereas a placed ball joins the list itself
    // when it starts.
    ColorBall& pooledBall(SortType colour, Vec2 at) {
        Transform& t = BoardPool::Spawn(BoardPool::Ball_PoolName, BoardPool::Ball_Color);
        t.setParent(gm->allBallParent.get());
        auto* b = t.GetComponent<ColorBall>();
        b->Init(colour, false, 0);
        gm->addColorBall(*b);
        t.setPosition(at);
        return *b;
    }
};

TEST_F(ColorBallTest, InitTakesColliderSpriteAndKeyFromTheColour) {
    struct Case {
        SortType colour;
        float radius;
        Vec2 offset;
        const char* key;
    };
    const Case cases[] = {
        {SortType::Red, 0.74f, {0, 0.03f}, "ColorBall_Red"},
        {SortType::Green, 0.74f, {0, 0.005f}, "ColorBall_Green"},
        {SortType::Purple, 0.74f, {0, 0}, "ColorBall_Purple"},
        {SortType::Default, 0.5f, {0, 0}, "ColorBall_Default"},  // radius left as it was
    };
    for (const Case& c : cases) {
        ColorBall& b = placeBall(SortType::Blue, {0, 0});
        // Values that no colour uses are set first, so a passing check proves that Init wrote
        // them. For Red the radius goes from 0.5 to 0.74 and the offset from {1, 1} to {0, 0.03}.
        // Default resets the offset too, but keeps 0.5.
        b.RA = 0.5f;
        b.GetComponent<CircleCollider2D>()->setOffset({1, 1});
        b.Init(c.colour, true, 0);
        const auto* col = b.GetComponent<CircleCollider2D>();
        EXPECT_FLOAT_EQ(col->radius(), c.radius) << c.key;
        EXPECT_FLOAT_EQ(col->offset().y, c.offset.y) << c.key;
        EXPECT_FLOAT_EQ(col->offset().x, 0) << c.key;
        EXPECT_EQ(b.typeKey, c.key);
        EXPECT_EQ(b.GetComponent<SpriteRenderer>()->sprite(), std::string("BallSprite/") + c.key);
        EXPECT_TRUE(b.isFix);
        EXPECT_FALSE(b.NeedInit);
    }
}

TEST_F(ColorBallTest, APlacedBallInitialisesItselfJoinsTheBoardAndIsDestroyedWhenCleared) {
    ColorBall& b = placeBall(SortType::Red, {0, 0});
    world.tick();
    EXPECT_TRUE(b.isPut);
    EXPECT_EQ(b.typeKey, "ColorBall_Red");
    ASSERT_EQ(gm->colorBalls.size(), 1u);
    // The Ref turns false once the object is destroyed. After the run below the plain reference b
    // must not be used, so the check goes through obj.
    const Ref<GameObject> obj(&b.gameObject());
    auto& pools = world.service<PoolService>();
    // The pool may not exist yet, since a placed ball never needs it; that case counts as zero
    // waiting.
    auto waiting = [&] { return pools.hasPool("BallPool") ? pools.waitingCount("BallPool") : 0; };
    const int waitingBefore = waiting();

    EXPECT_EQ(b.Eliminat(1, true), 1);
    EXPECT_TRUE(gm->colorBalls.empty());
    // A ball cleared at order 1 waits 0.085 s, then the leave delay; the last 0.05 s is a margin.
    world.runFor(0.085 + Ball::kLeaveDelay + 0.05);
    EXPECT_FALSE(obj);
    EXPECT_EQ(waiting(), waitingBefore) << "a placed ball went into the pool";
}

TEST_F(ColorBallTest, APooledBallGoesBackFullSizeAndALateStepOfItsOldClearLeavesItsNextUseAlone) {
    ColorBall& b = pooledBall(SortType::Blue, {0, 0});
    // This Ref stands for one use of the ball, not for the object. After the despawn and respawn
    // it is false although the address is the same, which is how a delayed step can tell that its
    // use has ended.
    const Ref<Ball> firstUse = b.thisSpawn();
    EXPECT_EQ(b.Eliminat(8, true), 1);  // leaves after 0.715 s + 0.04 s
    // At 0.3 s the clear is still waiting for its 0.755 s, so its last step is pending when the
    // ball changes hands.
    world.runFor(0.3);
    // Something else takes the ball off the board first, and the drop hands it out again at once.
    BoardPool::Despawn(BoardPool::Ball_PoolName, &b.transform());
    ColorBall& again = pooledBall(SortType::Blue, {1, 0});
    ASSERT_EQ(&again, &b);
    EXPECT_FALSE(firstUse);
    const int score = gm->LevelScore.value();

    // The total is now 1.3 s, well past the moment when the old clear would have removed the ball.
    world.runFor(1.0);
    EXPECT_TRUE(again.gameObject().activeInHierarchy()) << "the old clear sent the new use away";
    EXPECT_FALSE(again.isEliminat);
    EXPECT_EQ(gm->LevelScore.value(), score);

    EXPECT_EQ(again.Eliminat(1, true), 1);
    world.runFor(0.5);
    EXPECT_FALSE(again.gameObject().activeInHierarchy());
    // The scale is read while the ball rests in the pool, so the next use starts at the board's
    // ball size.
    EXPECT_FLOAT_EQ(again.transform().localScale().x, gm->ballSize);
}

TEST_F(ColorBallTest, ASecondEliminationScoresNothingButStillTellsTheColour) {
    auto& colours = listen(MEventType::SortType);
    ColorBall& b = placeBall(SortType::Green, {0, 0});
    world.tick();
    EXPECT_EQ(b.Eliminat(3, true), 1);
    // The return value is the number of balls cleared, so a repeat gives 0. The score stays at 30,
    // which is 10 times order 3, yet the colour event is raised both times.
    EXPECT_EQ(b.Eliminat(3, true), 0);
    EXPECT_EQ(gm->LevelScore.value(), 30);
    ASSERT_EQ(colours.got.size(), 2u);
    EXPECT_EQ(std::any_cast<SortType>(colours.got[1].at(0)), SortType::Green);
}

TEST_F(ColorBallTest, AnIcedBallCountsTheSugarTargetAndFliesItsIcedPicture) {
    gm->nowConditionR.add("SugarCube_Default", 2);
    ColorBall& b = placeBall(SortType::Red, {0, 0});
    world.tick();
    // Icing raises the board's ice count and swaps the key to the sugar target, so the clear below
    // counts sugar (2 to 1) and not red.
    b.SetSubger();
    EXPECT_EQ(gm->IceNum, 1);
    EXPECT_EQ(b.typeKey, "SugarCube_Default");
    EXPECT_EQ(b.GetComponent<SpriteRenderer>()->sprite(), "BallSprite/Ice_Red");

    b.Eliminat(1, true);
    EXPECT_EQ(gm->IceNum, 0);
    EXPECT_FALSE(b.IsIce);
    EXPECT_EQ(gm->remainingOf("SugarCube_Default"), 1);
    world.runFor(0.1);  // the flight starts with the clear
    // After the 0.085 s wait of order 1 the key has become the iced picture's name. The target was
    // already counted under the sugar key, so the order of the two matters.
    EXPECT_EQ(b.typeKey, "Ice_Red");
}

TEST_F(ColorBallTest, RecolouringToItsOwnColourCountsATargetOtherwiseChangesTheBall) {
    auto& pass = listen(MEventType::PassConditon);
    gm->nowConditionR.add("ColorBall_Red", 1);
    ColorBall& red = placeBall(SortType::Red, {0, 0});
    world.tick();

    // The ball already is red, so the dye counts as one red target (1 to 0) and raises the event
    // once. With 0 remaining, the same call raises nothing.
    red.ChangeColor(SortType::Red, 2);
    EXPECT_EQ(gm->remainingOf("ColorBall_Red"), 0);
    ASSERT_EQ(pass.got.size(), 1u);
    red.ChangeColor(SortType::Red, 2);  // nothing left to count
    EXPECT_EQ(pass.got.size(), 1u);

    // The mark says that a dye is on its way to this ball. The recolour must reset it to Default,
    // or the ball would still look promised to a dye.
    red.willColorBall = SortType::Blue;
    red.ChangeColor(SortType::Blue, 1);
    EXPECT_EQ(red.sort, SortType::Blue);
    EXPECT_EQ(red.typeKey, "ColorBall_Blue");
    EXPECT_EQ(red.willColorBall, SortType::Default);
    EXPECT_EQ(red.lsEffect, BoardPool::PeopLsBule);
    red.ChangeColor(SortType::Cyan, 1);
    EXPECT_EQ(red.lsEffect, "") << "cyan has no area effect";
}

}  // namespace
