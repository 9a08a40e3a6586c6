// The level camera's rig on a real board: the follow after clears in scrolling levels, the level
// intro, the shake, the water pan, the sweep line and the in-band test.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "gameplay/camera/camera_manager.h"
#include "gameplay/camera/rig_components.h"
#include "platform/camera/camera.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/scene/game_object.h"
#include "gameplay/level/board_fixture.h"

namespace wex::testing {
namespace {

// Builds a small camera rig in the board test world. The root object carries the moves that follow
// the level and its child camera carries the shake, so the tests can check the two apart. They
// load a level, place balls, advance the world clock and read the rig's height. The pointers below
// are borrowed from the world, which owns the objects.
class CameraRigTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        registerCameraComponents();
        GameObject* rig = world.createObject("CameraRig");
        rig->transform().setPosition(Vec3{0, 0, CameraManager::kViewZ});
        GameObject* camObj = world.createObject("Main Camera", rig);
        camObj->setTag(std::string(Camera::kMainTag));
        camera = &camObj->AddComponent<Camera>();
        mask = world.createObject("PropMask", camObj);
        mask->SetActive(false);
        sky = world.createObject("Sky", camObj);
        line = world.createObject("DownLine", camObj);
        line->SetActive(false);
        line->AddComponent<EliminateLine>();
        // The manager goes on after PropMask, Sky and DownLine exist, with PropMask created first
        // because the mask test expects the camera's first child to be the one switched.
        cam = &camObj->AddComponent<CameraManager>();
        // With an offset of 5 the view rests five units above the lowest ball, so a ball at -8
        // gives a rig height of -3.
        cam->cameraOffset = 5;
        root = &rig->transform();
        world.tick();
    }

    // A level that scrolls (or not) with the still board's drop setup.
    void loadScrolling(bool scrolls, int n = 1) {
        // The edited level must be served under its number before loadLevel asks for that number.
        nlohmann::json level = stillLevel();
        settingOfLevel(level)["needMoveCamera"] = scrolls;
        serveLevel(n, level);
        loadLevel(n);
    }
    float rigY() const { return root->position().y; }

    CameraManager* cam = nullptr;
    Camera* camera = nullptr;
    Transform* root = nullptr;
    GameObject *mask = nullptr, *sky = nullptr, *line = nullptr;
};

TEST_F(CameraRigTest, SetUpPutsTheRigAtRestAndScalesTheSkyForTheDesignScreen) {
    EXPECT_EQ(&CameraManager::Instance(), cam);
    EXPECT_EQ(root->position(), (Vec3{0, 0, -10}));
    EXPECT_NEAR(sky->transform().localScale().x, 1.5f, 1e-4f);
    EXPECT_EQ(cam->downLine.get(), &line->transform());
    EXPECT_FALSE(line->activeSelf());
}

TEST_F(CameraRigTest, TheTerrainSitsOneTenthLowerOnTheDesignScreen) {
    EXPECT_NEAR(DX::DropFor(6.67f), 0.1f, 1e-5f);
    loadScrolling(false);
    GameObject* terrain = gm->level->gameObject().find("Terrain/DX");
    ASSERT_NE(terrain, nullptr);
    // Read before the tick, because the drop is applied on the first tick after loading.
    const float before = terrain->transform().position().y;
    world.tick();
    EXPECT_NEAR(terrain->transform().position().y, before - 0.1f, 1e-5f);
}

TEST_F(CameraRigTest, TheIntroEasesTheViewToTheLowestColourBall) {
    loadScrolling(true);
    placeBall(SortType::Yellow, {0, 1});
    // The lower ball decides the view: -2 + 5 = 3. Taking the first or the highest ball would give
    // 1 + 5 = 6 instead.
    placeBall(SortType::Yellow, {1, -2});
    world.runFor(1.45);
    EXPECT_FLOAT_EQ(rigY(), 0);  // the intro waits 1.5 s
    world.runFor(1.7);
    EXPECT_NEAR(rigY(), -2 + 5, 1e-4f);
    EXPECT_NEAR(cam->lastDownY, -2, 1e-4f);
}

TEST_F(CameraRigTest, NoIntroAndNoFollowInALevelThatDoesNotScroll) {
    loadScrolling(false);
    placeBall(SortType::Yellow, {0, -9});
    world.runFor(2);
    // The 2 s above outlast the intro's wait, and this call asks for a follow. Either move would
    // pull the rig toward -9 + 5 = -4, so a height of 0 rules out both.
    cam->BeginMove();
    world.runFor(6);
    EXPECT_FLOAT_EQ(rigY(), 0);
    EXPECT_FALSE(cam->CanMoveCamera);
    EXPECT_FALSE(cam->tow);
}

TEST_F(CameraRigTest, TheFollowEasesDownToTheLowestBallAndStopsTwoSecondsAfterCatchingUp) {
    loadScrolling(true);
    placeBall(SortType::Yellow, {0, 1});
    world.runFor(3.2);  // start delay and intro: the view rests at 1 + 5
    ASSERT_NEAR(rigY(), 6, 1e-4f);

    placeBall(SortType::Yellow, {0, -8});  // a clear uncovered a ball further down
    cam->BeginMove();
    world.runFor(0.45);
    EXPECT_FALSE(cam->CanMoveCamera);  // the first check comes 0.5 s after the clear
    world.runFor(0.1);
    EXPECT_TRUE(cam->CanMoveCamera);
    EXPECT_TRUE(cam->tow);

    float last = rigY();
    for (int i = 0; i < 30; ++i) {  // only ever down, toward the target
        world.tick();
        EXPECT_LE(rigY(), last);
        last = rigY();
    }
    world.runFor(2);
    // The follow ends exactly on its target, hence a float comparison instead of a tolerance. The
    // 2.5 s that come next outlast the two-second stop delay, and switching the follow off must
    // not shift the rig.
    EXPECT_FLOAT_EQ(rigY(), -8 + 5);
    EXPECT_FLOAT_EQ(cam->lastDownY, -8);
    world.runFor(2.5);
    EXPECT_FALSE(cam->CanMoveCamera);
    EXPECT_FLOAT_EQ(rigY(), -3);
}

TEST_F(CameraRigTest, AClearThatLeavesTheLowestBallInPlaceDoesNotStartTheFollow) {
    loadScrolling(true);
    placeBall(SortType::Yellow, {0, -1});
    world.runFor(3.2);
    // The intro has already settled the view at -1 + 5 = 4, so the check 0.5 s after this call
    // finds no lower ball. The 3 s give a wrongly started follow time to show.
    cam->BeginMove();
    world.runFor(3);
    EXPECT_FALSE(cam->CanMoveCamera);
    EXPECT_NEAR(rigY(), 4, 1e-4f);
}

TEST_F(CameraRigTest, FollowChecksOfAnEndedLevelDoNothing) {
    loadScrolling(true);
    placeBall(SortType::Yellow, {0, 1});
    world.runFor(3.2);
    placeBall(SortType::Yellow, {0, -8});
    cam->BeginMove();
    // The level ends while the check queued by BeginMove is still pending, so its 0.5 s delay runs
    // out with no level in play.
    gm->DestoryLevel();
    world.runFor(3);
    EXPECT_FALSE(cam->CanMoveCamera);
    EXPECT_FALSE(cam->tow);
}

TEST_F(CameraRigTest, AShakeMovesTheCameraAndLeavesItAtRest) {
    Transform& c = camera->transform();
    // The shake offsets the camera's local position in x and y. Depth stays 0 and the rig root is
    // left alone, so a shake cannot disturb a follow.
    cam->SetShake(3, 0.2f);
    bool moved = false;
    for (int i = 0; i < 10; ++i) {
        world.tick();
        moved = moved || c.localPosition() != Vec3{};
        EXPECT_EQ(c.localPosition().z, 0);
        EXPECT_LE(std::abs(c.localPosition().x), 0.15f + 1e-5f);
    }
    EXPECT_TRUE(moved);
    // If this shake took the displaced position as its rest, the camera would end off centre. The
    // exact zero below rules that out.
    cam->SetShake(2, 0.1f);  // a second shake while the first runs
    world.runFor(0.5);
    EXPECT_EQ(c.localPosition(), (Vec3{0, 0, 0}));
    EXPECT_EQ(root->position(), (Vec3{0, 0, -10}));
}

TEST_F(CameraRigTest, TheWaterPanAddsToTheRigsOtherMoves) {
    cam->Move({std::any(1.5f)});
    world.runFor(2.5);
    // The pan must add steps to the current height: 1.5 - 1 = 0.5. A pan that wrote absolute
    // heights would undo this shift and end at 1.5.
    root->setPosition(Vec3{0, root->position().y - 1, -10});  // another move meanwhile
    world.runFor(3);
    EXPECT_NEAR(rigY(), 0.5f, 1e-4f);
}

TEST_F(CameraRigTest, ThePropMaskIsTheCamerasFirstChild) {
    cam->ShowPropMask();
    EXPECT_TRUE(mask->activeSelf());
    cam->HidePropMask();
    EXPECT_FALSE(mask->activeSelf());
}

TEST_F(CameraRigTest, TheSweepLineOnAnEmptyBoardCallsBackAtOnce) {
    loadScrolling(false);
    int calls = 0;
    cam->SetDownLinePos([&] { ++calls; });
    // No tick runs before this check, so the callback has to come from inside SetDownLinePos
    // itself.
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(line->activeSelf());
}

TEST_F(CameraRigTest, TheSweepLineRunsFromAboveTheHighestPieceAndCallsBackAfterOneSecond) {
    loadScrolling(false);
    placeBall(SortType::Yellow, {0, 2});
    placeBall(SortType::Yellow, {1, 3});
    world.tick();
    int calls = 0;
    cam->SetDownLinePos([&] { ++calls; });
    EXPECT_TRUE(line->activeSelf());
    // The highest piece is at 3, and the line starts half a unit above it.
    EXPECT_NEAR(line->transform().position().y, 3.5f, 1e-5f);
    world.runFor(0.9);
    EXPECT_EQ(calls, 0);
    world.runFor(0.2);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(line->activeSelf());
    EXPECT_NEAR(line->transform().position().y, -6.67f, 1e-4f);
}

TEST_F(CameraRigTest, TheSweepLineClearsTheBallsItCrosses) {
    loadScrolling(false);
    ColorBall& b = placeBall(SortType::Yellow, {0, 0});
    // Without gravity the ball stays where it was placed until the line reaches it.
    b.gameObject().AddComponent<Rigidbody2D>().setGravityScale(0);
    const Ref<ColorBall> ball(&b);
    world.tick();
    cam->SetDownLinePos({});
    world.runFor(1.1);
    // An eliminated ball may already be destroyed, which empties the Ref, so either state counts
    // as cleared. The empty callback passed above must be accepted too.
    EXPECT_TRUE(!ball || ball->isEliminat);
    EXPECT_EQ(liveColourBalls(), 0);
}

TEST_F(CameraRigTest, ALevelLoadEndsTheSweepOfTheLevelBefore) {
    loadScrolling(false);
    placeBall(SortType::Yellow, {0, 2});
    int calls = 0;
    cam->SetDownLinePos([&] { ++calls; });
    world.runFor(0.3);
    gm->DestoryLevel();
    loadScrolling(false, 2);
    // With the 0.3 s already run, this goes well past the one second a sweep takes, so a surviving
    // callback would have fired.
    world.runFor(1.5);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(line->activeSelf());
}

// One probe of the band: the rig's height, the height asked about and the expected answer.
struct BandCase {
    float cameraY, y;
    bool inside;
};

class CameraBandTest : public CameraRigTest, public ::testing::WithParamInterface<BandCase> {};

TEST_P(CameraBandTest, TheBandIsStrictAndHalfTheScreenHeightDiv200) {
    const BandCase c = GetParam();
    root->setPosition(Vec3{0, c.cameraY, -10});
    // A height is inside when its distance from the rig is below 6, with the edge excluded. With
    // the rig at -10, -15.5 is 5.5 away and inside, while -4 and -16 are exactly 6 away and
    // outside.
    EXPECT_EQ(cam->IsInScerrn(c.y), c.inside) << "camera " << c.cameraY << ", y " << c.y;
}

// Cases are named by index because test names may not contain the minus signs and points of the
// values.
INSTANTIATE_TEST_SUITE_P(Edges, CameraBandTest,
                         ::testing::Values(BandCase{0, 0, true}, BandCase{0, 5.99f, true}, BandCase{0, 6, false},
                                           BandCase{0, -5.99f, true}, BandCase{0, -6, false},
                                           BandCase{-10, -15.5f, true}, BandCase{-10, -4, false},
                                           BandCase{-10, -16, false}),
                         [](const ::testing::TestParamInfo<BandCase>& i) { return "case" + std::to_string(i.index); });

}  // namespace
}  // namespace wex::testing
