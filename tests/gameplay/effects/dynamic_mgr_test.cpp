// The fly-effect animator on the real pools, UI root and cameras: each flight's timing, end point
// and space, the object going back to its pool, and flights that lose their object or target.
#include "gameplay/effects/dynamic_mgr.h"

#include <functional>

#include "gameplay/effects/fly_fixture.h"
#include "platform/ui/image.h"
#include "platform/tween/tween_service.h"
#include "platform/ui/text.h"

namespace {

using fly_test::FlyFixture;
using fly_test::framesFor;
using wex::Transform;
using wex::Vec2;
using wex::Vec3;

// One tolerance serves both panel points, which run to hundreds of units, and world points of a
// few units.
constexpr float kNear = 0.05f;

// Compares x and y only; a difference in depth goes unnoticed.
void expectNear(Vec3 got, Vec3 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, kNear) << what;
    EXPECT_NEAR(got.y, want.y, kNear) << what;
}

// Adds frame-exact timing to the fly fixture. A test launches a flight, takes the newest child of
// the expected parent as the flying object, stops one frame before the due time and then ticks
// once, so a landing that is early or late by a single frame fails.
class DynamicMgrTest : public FlyFixture {
protected:
    DynamicMgr& mgr() { return DynamicMgr::Instance(); }
    // Runs frames up to one before `seconds`, then the frame at `seconds`.
    void runUpTo(double seconds) { world->runFrames(framesFor(seconds) - 1); }
    int landed = 0;
    // The callback captures the fixture, so it may only run while the test is alive. GoogleTest
    // builds a new fixture for each test, which starts landed at 0.
    std::function<void()> count() {
        return [this] { ++landed; };
    }
};

TEST_F(DynamicMgrTest, ConversionsUseTheirOwnCameraAndTheCanvasSize) {
    EXPECT_EQ(mgr().CanvasSize(), (Vec2{750, 1334}));
    // One world unit is 100 panel units, measured from the camera: (2, 6) becomes (200, 600).
    Vec2 board = mgr().WorldToUGUI(Vec3{2, 6, 0});
    EXPECT_NEAR(board.x, 200, kNear);
    EXPECT_NEAR(board.y, 600, kNear);
    // Moving the main camera moves board points on the canvas but not UI points.
    mainCamera->transform().setPosition(Vec3{1, -2, -10});
    // The camera now stands at (1, -2), so the same point is (2 - 1, 6 + 2) away from it and maps
    // to (100, 800).
    Vec2 moved = mgr().WorldToUGUI(Vec3{2, 6, 0});
    EXPECT_NEAR(moved.x, 100, kNear);
    EXPECT_NEAR(moved.y, 800, kNear);
    Vec2 ui = mgr().uiWorldToUGUI(Vec3{2, 6, 0});
    EXPECT_NEAR(ui.x, 200, kNear);
    EXPECT_NEAR(ui.y, 600, kNear);
    // The point (375, 667) is the centre of the 750 by 1334 canvas, so it must map back to the
    // main camera's own position.
    Vec2 back = mgr().UIToWord(Vec3{375, 667, 10});
    EXPECT_NEAR(back.x, 1, 1e-3);
    EXPECT_NEAR(back.y, -2, 1e-3);
}

TEST_F(DynamicMgrTest, TargetFlightArrivesAtTheSlot1point4SecondsAfterTheCall) {
    Transform& hud = addHud();
    // The start is a world point and the target a slot in the same units, both turned into panel
    // points: (2, 6) becomes (200, 600). The object swells in place for 0.2 s and then travels for
    // 1.2 s, which makes the 1.4 s total.
    mgr().WordPosFlyUI("ColorBall_Blue", Vec3{0, 0, 0}, Vec2{2, 6}, count());
    Transform* item = lastChild(hud);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->gameObject().GetComponent<wex::Image>()->sprite(), "BallSprite/ColorBall_Blue");
    EXPECT_FLOAT_EQ(item->localScale().x, 0.8f);
    expectNear(item->localPosition(), {0, 0, 0}, "starts at the panel point of the board origin");

    world->runFrames(framesFor(0.2));
    EXPECT_NEAR(item->localScale().x, 1.5f, 1e-4) << "swollen by 0.2 s";
    expectNear(item->localPosition(), {0, 0, 0}, "still at the start when the swell ends");

    world->runFrames(framesFor(1.2) - 1);
    EXPECT_EQ(landed, 0) << "one frame before 1.4 s";
    EXPECT_TRUE(item->gameObject().activeSelf());
    world->tick();
    EXPECT_EQ(landed, 1);
    expectNear(item->localPosition(), {200, 600, 0}, "lands on the slot");
    EXPECT_FALSE(item->gameObject().activeSelf()) << "handed back to the UI pool";
    // The pool moves the object out of the HUD, so destroying the HUD later cannot take a pooled
    // instance with it.
    EXPECT_FALSE(item->gameObject().isDescendantOf(&hud.gameObject())) << "no longer under the HUD";
    // A tween left running would go on changing the object after the pool had handed it to another
    // flight.
    EXPECT_EQ(wex::tweens(*world).activeCount(), 0u) << "nothing of the flight keeps animating the pooled object";
}

TEST_F(DynamicMgrTest, TargetFlightPassesItsControlPointAndTurnsOnce) {
    Transform& hud = addHud();
    Vec3 seen{};
    float bestDistance = 1e9f;
    mgr().WordPosFlyUI("ColorBall_Red", Vec3{0, 0, 0}, Vec2{2, 6});
    Transform* item = lastChild(hud);
    const float startRotation = item->localRotation();
    for (int f = 0; f < framesFor(1.4) - 1; ++f) {
        world->tick();
        // The control point is a quarter of the way to (200, 600). Frames sample the curve at
        // separate points, so the test keeps the closest approach and allows 6 units instead of
        // expecting a hit.
        float d = Vec3::distance(item->localPosition(), Vec3{50, 150, 0});
        if (d < bestDistance) bestDistance = d, seen = item->localPosition();
        // The frame has already been ticked here, so this looks one frame past 1.3 s. The rotation
        // is compared as a running total of degrees, since a wrapped angle would read as no turn
        // at all.
        if (f == framesFor(1.3)) {
            EXPECT_NEAR(item->localRotation() - startRotation, 360, 1e-3) << "one full turn by 1.3 s";
        }
    }
    EXPECT_LT(bestDistance, 6.0f) << "the curve runs through the quarter point (50, 150)";
}

TEST_F(DynamicMgrTest, ReusedTargetFlightObjectStartsAfreshAndLeavesNoPulseBehind) {
    Transform& hud = addHud();
    mgr().WordPosFlyUI("ColorBall_Red", Vec3{0, 0, 0}, Vec2{2, 6});
    Transform* first = lastChild(hud);
    world->runFrames(framesFor(1.4));
    // The next flight takes the same instance out of the pool; the first flight's pulse (which
    // would run to 1.6 s) must not scale it any more.
    mgr().WordPosFlyUI("ColorBall_Red", Vec3{0, 0, 0}, Vec2{-2, 6});
    ASSERT_EQ(lastChild(hud), first);
    world->runFrames(framesFor(0.2));
    EXPECT_NEAR(first->localScale().x, 1.5f, 1e-4);
    world->runFrames(framesFor(1.2));
    expectNear(first->localPosition(), {-200, 600, 0}, "the second flight's slot");
}

TEST_F(DynamicMgrTest, TargetFlightWithoutHudFliesUnderTheUiRoot) {
    // No HUD is added, so the object has to hang under the UI root. Start and end are swapped
    // against the other tests, which shows that the start is converted from world to panel units
    // as well.
    mgr().WordPosFlyUI("ColorBall_Red", Vec3{2, 6, 0}, Vec2{0, 0}, count());
    Transform* item = lastChild(uiRootTransform());
    ASSERT_NE(item, nullptr);
    expectNear(item->localPosition(), {200, 600, 0}, "start");
    world->runFrames(framesFor(1.4));
    EXPECT_EQ(landed, 1);
    expectNear(item->localPosition(), {0, 0, 0}, "end");
}

// Each pooled flight: where its object starts, how long it takes, where it lands, in which space.
TEST_F(DynamicMgrTest, EveryPooledFlightLandsOnTimeAtItsEndAndGoesBack) {
    // One row per flight. The launch function hides the differing signatures, so a single loop can
    // check timing, end point and return to the pool for every row.
    struct Case {
        const char* name;
        std::function<void(DynamicMgr&, std::function<void()>)> launch;
        double seconds;
        bool underHud;  // else under the UI root
        bool worldEnd;  // end checked as a world position, else panel-local
        Vec3 end;
    };
    // The HUD is moved off the origin on purpose. With an offset of 0, world and panel-local end
    // points would agree, and a flight working in the wrong space would still pass.
    Transform& hud = addHud(Vec2{100, 0});
    const Case cases[] = {
        {"WordPosFlyUIEffect",
         [](DynamicMgr& m, auto cb) { m.WordPosFlyUIEffect("x", "effect_heiyun03", {0, 0, 0}, {2, 6}, 2.0f, cb); },
         1.0, false, false, {200, 600, 0}},
        {"FlyEffectLine",
         [](DynamicMgr& m, auto cb) { m.FlyEffectLine({0, 0, 0}, {-3, -4, 0}, "effect_liuguangtuowei", 0.5f, cb, 1.5f); },
         0.5, true, true, {-3, -4, 0}},
        {"FlyEffectLineUI",
         [](DynamicMgr& m, auto cb) { m.FlyEffectLineUI({0, 0, 0}, {1, 1, 0}, "ScoreText", 0.25f, cb); }, 0.25,
         true, true, {1, 1, 0}},
        {"FlyEffectCurve",
         [](DynamicMgr& m, auto cb) { m.FlyEffectCurve({2, 6, 0}, {-2, -6, 0}, "effect_bushu03", 0.75f, 0.5f, 30, cb); },
         0.75, true, false, {-200, -600, 0}},  // panel-local: the HUD's offset does not count
        {"FlyImage",
         [&hud](DynamicMgr& m, auto cb) { m.FlyImage("UI/Texture/icon_coin", {0, 0, 0}, {1, 2, 0}, hud, cb); }, 1.0,
         true, true, {1, 2, 0}},
        {"FlyUITemplate",
         [](DynamicMgr& m, auto cb) { m.FlyUITemplate("LoveImg", {0, 0, 0}, {-1, 3, 0}, 1.4f, cb); }, 0.5, false,
         true, {-1, 3, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        landed = 0;
        Transform& parent = c.underHud ? hud : uiRootTransform();
        Transform* item = nullptr;
        Vec3 atLanding{};
        // The callback reads item by reference because the object is only known after launch
        // returns. That works as long as no flight lands inside launch, when item would still be
        // null. The position is taken at the moment of landing, since the pool may reparent the
        // object right afterwards.
        c.launch(mgr(), [&] {
            ++landed;
            atLanding = c.worldEnd ? item->position() : item->localPosition();
        });
        item = lastChild(parent);
        ASSERT_NE(item, nullptr);
        runUpTo(c.seconds);
        EXPECT_EQ(landed, 0);
        world->tick();
        EXPECT_EQ(landed, 1);
        expectNear(atLanding, c.end, c.name);
        EXPECT_FALSE(item->gameObject().activeSelf()) << "back in its pool";
        // A few more frames would expose a second callback from a flight that was not ended
        // properly.
        world->runFrames(5);
        EXPECT_EQ(landed, 1) << "lands once";
    }
}

TEST_F(DynamicMgrTest, FlightsWithoutCallbacksStillHandTheirObjectBack) {
    Transform& hud = addHud();
    mgr().WordPosFlyUI("ColorBall_Red", Vec3{}, Vec2{1, 1});
    Transform* ball = lastChild(hud);
    mgr().FlyEffectLine(Vec3{}, Vec3{1, 1, 0}, "effect_liuguangtuowei", 0.5f);
    Transform* line = lastChild(hud);
    world->runFrames(framesFor(1.4));
    EXPECT_FALSE(ball->gameObject().activeSelf());
    EXPECT_FALSE(line->gameObject().activeSelf());
}

TEST_F(DynamicMgrTest, EffectFlightUnderTheRootGetsItsScaleBackBeforeReturning) {
    mgr().WordPosFlyUIEffect("x", "effect_heiyun03", Vec3{}, Vec2{1, 1}, 2.5f);
    Transform* cloud = lastChild(uiRootTransform());
    EXPECT_FLOAT_EQ(cloud->localScale().x, 2.5f);
    world->runFrames(framesFor(1.0));
    // Without this reset the next user of the pooled object would start at 2.5 times its size.
    EXPECT_FLOAT_EQ(cloud->localScale().x, 1.0f);
    EXPECT_FALSE(cloud->gameObject().activeSelf());
}

TEST_F(DynamicMgrTest, FlightWhoseObjectIsDestroyedOrTakenBackMidwayDoesNothingMore) {
    Transform& hud = addHud();
    // Destroyed with its parent mid-way: no callback.
    mgr().WordPosFlyUI("ColorBall_Red", Vec3{}, Vec2{2, 6}, count());
    world->runFrames(30);
    // The wait that follows covers the whole flight time again, so a callback that ignored the
    // lost object would have fired.
    wex::destroy(&lastChild(hud)->gameObject());
    world->runFrames(framesFor(1.4));
    EXPECT_EQ(landed, 0);

    // Handed back by someone else and reused by another flight: the first flight neither calls
    // back nor takes the object from its new flight.
    int firstLanded = 0, secondLanded = 0;
    mgr().FlyEffectLine(Vec3{}, Vec3{3, 0, 0}, "effect_liuguangtuowei", 1.0f, [&] { ++firstLanded; });
    Transform* item = lastChild(hud);
    world->runFrames(20);
    // After this the same instance is alive and active again under a new flight. Checking only
    // that the object exists would not tell the first flight that it has lost it.
    Pool::Instance().Despawn(Pool::Effect_PoolName, item);
    Vec3 secondEnd{};
    // The end position is recorded in the callback because the object is back in the pool by the
    // time the checks run.
    mgr().FlyEffectLine(Vec3{}, Vec3{-3, 0, 0}, "effect_liuguangtuowei", 1.0f, [&] {
        ++secondLanded;
        secondEnd = item->position();
    });
    ASSERT_EQ(lastChild(hud), item) << "the pool hands out the same instance";
    world->runFrames(framesFor(0.5));
    EXPECT_TRUE(item->gameObject().activeSelf()) << "the first flight's end does not take it back";
    world->runFrames(framesFor(0.6));
    EXPECT_EQ(firstLanded, 0);
    EXPECT_EQ(secondLanded, 1);
    expectNear(secondEnd, {-3, 0, 0}, "the second flight alone moved it");
}

TEST_F(DynamicMgrTest, CallersObjectFliesTheCurveSpinningPerUpdate) {
    wex::GameObject* dye = world->createObject("Dye", board);
    // The 5 is the spin in degrees per update and 90 the bend angle. The two values of 0.5 are the
    // flight time in seconds and the share of the way at which the bend point is taken.
    mgr().FlyEffectCurveByGG(Vec3{0, 0, 0}, Vec3{4, 0, 0}, dye->transform(), 5, 0.5f, 0.5f, 90, count());
    EXPECT_EQ(dye->transform().position(), (Vec3{0, 0, 0}));
    runUpTo(0.5);
    EXPECT_EQ(landed, 0);
    world->tick();
    EXPECT_EQ(landed, 1);
    expectNear(dye->transform().position(), {4, 0, 0}, "end");
    // The spin depends on the number of updates and not on elapsed time, so the expected angle is
    // 5 times the frame count of the flight.
    EXPECT_NEAR(dye->transform().rotation(), 5.0f * framesFor(0.5), 1e-3) << "5 degrees per update";
    EXPECT_TRUE(dye->activeSelf()) << "the object stays with the caller";
    EXPECT_EQ(dye->transform().parent(), &board->transform());

    // The bend: half way (2, 0), swung clockwise 90 about the start, is (0, -2); the path dips.
    wex::GameObject* bomb = world->createObject("Bomb", board);
    float lowest = 0;
    mgr().FlyEffectCurveByGG(Vec3{0, 0, 0}, Vec3{4, 0, 0}, bomb->transform(), 0, 0.5f, 0.5f, 90);
    for (int f = 0; f < framesFor(0.5); ++f) {
        world->tick();
        lowest = std::min(lowest, bomb->transform().position().y);
    }
    // A quadratic Bezier that merely used (0, -2) as its control point would dip to -1. Going
    // below -1.5 shows that the path really comes close to the bend point.
    EXPECT_LT(lowest, -1.5f);

    // An object destroyed mid-way: the action never runs.
    landed = 0;
    wex::GameObject* gone = world->createObject("Gone", board);
    mgr().FlyEffectCurveByGG(Vec3{}, Vec3{1, 1, 0}, gone->transform(), 0, 0.5f, 0.5f, 0, count());
    world->runFrames(10);
    wex::destroy(gone);
    world->runFrames(framesFor(0.5));
    EXPECT_EQ(landed, 0);
}

TEST_F(DynamicMgrTest, EnergyBottleMovesUnderTheHudToThePanelPointOfItsTarget) {
    Transform& hud = addHud();
    Transform& bottle = Pool::Instance().Spawn(Pool::PoolName_UI, "MagicUI");
    // The bottle is spawned by the caller, so the flight only moves it under the HUD and steers
    // it. The board target (-2, 3) becomes the panel point (-200, 300).
    mgr().FlyEffectCurveSetParent(Vec3{0.5f, -4, 0}, Vec3{-2, 3, 0}, bottle, 0, 1.0f, 0.5f, -20, count());
    EXPECT_EQ(bottle.parent(), &hud);
    EXPECT_FLOAT_EQ(bottle.localScale().x, 1.0f);
    runUpTo(1.0);
    EXPECT_EQ(landed, 0);
    world->tick();
    EXPECT_EQ(landed, 1);
    expectNear(bottle.localPosition(), {-200, 300, 0}, "panel point of the board target");
    EXPECT_TRUE(bottle.gameObject().activeSelf()) << "the caller's object is not taken back";
}

TEST_F(DynamicMgrTest, MagicStarBurstsOnItsTargetAfter0point8Seconds) {
    wex::GameObject* ball = world->createObject("Ball", board);
    ball->transform().setPosition(Vec3{3, 1, 0});
    // The returned 1.3 is longer than the 0.8 s the star needs to arrive, so it must not be used
    // as the time of impact.
    EXPECT_FLOAT_EQ(mgr().StarFlyBoom(Vec3{0, 0, 0}, ball->transform(), "effect_yaoshuituowei01", count()), 1.3f);
    runUpTo(0.8);
    EXPECT_EQ(landed, 0);
    world->tick();
    EXPECT_EQ(landed, 1);
    ASSERT_EQ(ball->transform().childCount(), 1) << "the burst marks the target at once";
    world->runFrames(framesFor(0.2));
    EXPECT_EQ(ball->transform().childCount(), 2) << "the star mark joins 0.2 s after the arrival";
    // Searching backwards from position 0 can only match at the start, which makes this a prefix
    // test. The name may therefore carry a suffix after the mark's own name.
    EXPECT_EQ(ball->transform().child(1)->gameObject().name().rfind(Pool::StarMark, 0), 0u);
}

TEST_F(DynamicMgrTest, MagicStarWhoseTargetLeftOnlyGoesBackToItsPool) {
    wex::GameObject* ball = world->createObject("Ball", board);
    ball->transform().setPosition(Vec3{3, 1, 0});
    mgr().StarFlyBoom(Vec3{0, 0, 0}, ball->transform(), "effect_yaoshuituowei01", count());
    world->runFrames(20);
    // The target goes while the star is under way. The 1.5 s after it cover both the arrival at
    // 0.8 s and the later star mark, either of which would touch a destroyed object.
    wex::destroy(ball);
    world->runFrames(framesFor(1.5));
    EXPECT_EQ(landed, 0) << "nothing acts on a target that is gone";
}

TEST_F(DynamicMgrTest, StarPulseGrowsTurnsAndSettlesWithASparkle) {
    wex::GameObject* star = world->createObject("Star", board);
    // Starting from zero shows that the pulse sets the size itself. It reaches 1.2 at 0.5 s,
    // finishes the turn at 1.5 s and settles at 1 at 2 s, when the sparkle appears.
    star->transform().setLocalScale(0.0f);
    mgr().StarAnim(star->transform());
    world->runFrames(framesFor(0.5));
    EXPECT_NEAR(star->transform().localScale().x, 1.2f, 1e-4);
    world->runFrames(framesFor(1.0));
    EXPECT_NEAR(star->transform().localRotation(), 360, 1e-3);
    EXPECT_EQ(star->transform().childCount(), 0);
    world->runFrames(framesFor(0.5));
    EXPECT_NEAR(star->transform().localScale().x, 1.0f, 1e-4);
    ASSERT_EQ(star->transform().childCount(), 1) << "the sparkle under the star";
    EXPECT_FLOAT_EQ(star->transform().child(0)->localScale().x, 80);
    // The extra frame lets the sparkle's 3 s run out fully before the count.
    world->runFrames(framesFor(3.0) + 1);
    EXPECT_EQ(star->transform().childCount(), 0) << "the sparkle goes back after 3 s";
}

TEST_F(DynamicMgrTest, ScoreTextShowsThePointsForHalfASecond) {
    Transform& hud = addHud();
    // The position is already a panel point and is used as given. A conversion from world units
    // would put the text at (1000, 2000).
    mgr().FlyText(Vec3{10, 20, 0}, 50);
    Transform* text = lastChild(hud);
    EXPECT_EQ(text->gameObject().GetComponent<wex::Text>()->text(), "+50");
    expectNear(text->localPosition(), {10, 20, 0}, "at the given panel point");
    world->runFrames(framesFor(0.5) - 1);
    EXPECT_TRUE(text->gameObject().activeSelf());
    world->tick();
    EXPECT_FALSE(text->gameObject().activeSelf());
}

TEST_F(DynamicMgrTest, TheUnusedTargetFlightShortensLaterFlights) {
    Transform& hud = addHud();
    wex::GameObject* target = world->createObject("Target", &hud.gameObject());
    mgr().FlyEffect(Vec3{0, 0, 0}, target->transform(), "effect_liuguangtuowei", count());
    EXPECT_FLOAT_EQ(mgr().effectTime, 0.5f);
    // The call has already lowered effectTime to 0.5, and this flight uses the new value: 1 + 0.5
    // = 1.5 s.
    world->runFrames(framesFor(1.5));
    EXPECT_EQ(landed, 1) << "1 s wait, then the new effectTime";
    // A leftover 0.5 would change flight times in tests that run later in the same process. The
    // checks above are EXPECTs, which carry on after a failure, so this line is still reached; a
    // failing ASSERT would return before it.
    mgr().effectTime = 1;  // the singleton outlives the test
}

}  // namespace
