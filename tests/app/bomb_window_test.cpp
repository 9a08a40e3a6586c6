// The bombs in the window, headless, on the real main scene (HUD, camera rig, pools, Box2D) with
// taps going through the Input service and the level engine's pointer road as a player's would:
// a group of four leaves a gear-1 bomb 0.34 s later, tapping that bomb clears its band, and two
// touching idle bombs fuse into one of gear 2.
//
// The boards are small level templates of this test (tests/app/data/bomb_window/Level), served
// beside copies of the shipped scene, panel and pool templates.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/main_scene_boot.h"
#include "bridge/game_clock.h"
#include "foundation/ui/ui_root.h"
#include "gameplay/level/game_manager.h"
#include "gameplay/pieces/color_ball.h"
#include "gameplay/progress/progress_links.h"
#include "gameplay/progress/time_clock.h"
#include "gameplay/progress/time_mgr.h"
#include "gameplay/props/eliminat_bomb.h"
#include "platform/assets/template_library.h"
#include "platform/camera/camera.h"
#include "platform/input/input.h"
#include "platform/input/screen.h"
#include "platform/scene/game_object.h"
#include "platform/storage/temp_dir.h"
#include "platform/ui/event_system.h"

using namespace wex;
using namespace wex::app;

namespace {

const std::filesystem::path kBoards = std::filesystem::path(WEX_TESTS_DIR) / "app" / "data" / "bomb_window";

class BombWindowTest : public ::testing::Test {
protected:
    BombWindowTest() {
        GameTime::GameClock::ServerBaseUrl = "http://127.0.0.1:9";
        resetProgress();
    }
    ~BombWindowTest() override {
        boot_.reset();
        resetProgress();
        GameTime::GameClock::Reset();
    }
    static void resetProgress() {
        ProgressLinks::Reset();
        TimeClock::Reset();
        TimeMgr::Instance().Reset();
    }

    // Boots the main scene straight into board `level` and waits until it takes taps.
    void boot(int level) {
        for (const char* folder : {"Scenes", "Prefabs", "Pools"})
            std::filesystem::copy(std::filesystem::path(WEX_ASSETS_DIR) / folder, assets_.path() / folder,
                                  std::filesystem::copy_options::recursive);
        std::filesystem::copy(kBoards / "Level", assets_.path() / "Level", std::filesystem::copy_options::recursive);
        world.service<TemplateLibrary>().setRoot(assets_.path());
        world.service<Screen>().setWindowSize(static_cast<int>(Screen::kDesignWidth),
                                              static_cast<int>(Screen::kDesignHeight));
        boot_.emplace(world, BootConfig{.seed = 5, .dataDir = data_.path(), .startLevel = level, .tutorial = false});
        gm = &GameManager::Instance();
        // The level start banner holds the input until its last target icon lands.
        for (int i = 0; i < 600 && (!gm->level || gm->OverGame || UIRoot::Instance().IsMaskShown()); ++i)
            world.tick();
        ASSERT_EQ(gm->CurrentLevel, level);
        ASSERT_FALSE(gm->OverGame) << "the level takes taps";
        ASSERT_FALSE(UIRoot::Instance().IsMaskShown()) << "the start banner let go of the input";
        world.runFor(0.5);  // the pile settles
    }

    // A player's tap at a board point: pressed and released on the next frame.
    void tap(Vec2 at) {
        const Camera* cam = Camera::main(world);
        ASSERT_NE(cam, nullptr);
        const Vec2 screen = cam->worldToScreenPoint(Vec3{at, 0}).xy();
        if (const EventSystem* ui = world.findService<EventSystem>()) {
            ASSERT_FALSE(ui->isPointerOverUI(screen)) << "the tap would land on the HUD";
        }
        Input& in = world.service<Input>();
        in.injectPointerDown(screen);
        in.injectPointerUp(screen);
        world.tick();
    }

    // The colour ball nearest `at`.
    ColorBall* ballNear(Vec2 at) {
        ColorBall* best = nullptr;
        float bestD = 1e9f;
        for (const Ref<ColorBall>& r : gm->colorBalls)
            if (ColorBall* b = r.get(); b && !b->isEliminat) {
                const float d = (b->transform().position().xy() - at).length();
                if (d < bestD) bestD = d, best = b;
            }
        return best;
    }

    std::vector<EliminatBomb*> bombsOnBoard() {
        std::vector<EliminatBomb*> out;
        for (EliminatBomb* b : world.findObjectsOfType<EliminatBomb>())
            if (b->gameObject().activeInHierarchy()) out.push_back(b);
        return out;
    }

    // Ticks until a bomb is on the board or `limit` seconds have passed; the seconds it took.
    double waitForBombs(std::size_t n, double limit) {
        const Micros start = world.clock().now();
        while (bombsOnBoard().size() < n && world.clock().now() - start < secondsToMicros(limit)) world.tick();
        return static_cast<double>(world.clock().now() - start) / 1e6;
    }

    World world;
    GameManager* gm = nullptr;

private:
    test::TempDir assets_, data_;
    std::optional<MainSceneBoot> boot_;
};

TEST_F(BombWindowTest, AGroupOfFourLeavesABombAfter034SecondsAndTappingItClearsItsBand) {
    boot(1);
    ColorBall* red = ballNear({-1.30f, -3.99f});
    ASSERT_NE(red, nullptr);
    ASSERT_EQ(red->sort, SortType::Red);
    const Vec2 tapped = red->transform().position().xy();
    const int steps = gm->RemainingSteps.value();
    tap(tapped);
    EXPECT_EQ(gm->RemainingSteps.value(), steps - 1);
    ASSERT_TRUE(bombsOnBoard().empty());

    const double after = waitForBombs(1, 1.0);  // counted from the frame that took the tap
    ASSERT_EQ(bombsOnBoard().size(), 1u) << "the group of four left a bomb";
    EXPECT_NEAR(after, 0.34, 1.5 / 60) << "0.34 s after the tap";
    EliminatBomb& bomb = *bombsOnBoard()[0];
    EXPECT_EQ(bomb.Gear, 1);
    EXPECT_TRUE(bomb.gameObject().find("Gears/Gear1")->activeSelf());
    EXPECT_FALSE(bomb.gameObject().findChild("huohua")->activeSelf());
    EXPECT_NEAR(bomb.transform().position().x, tapped.x, 0.3f) << "where the tapped ball was";

    world.runFor(0.6);  // it drops into the group's gap
    const Vec2 at = bomb.transform().position().xy();
    // The band is 8 wide and 1.5 high around the bomb; a ball (radius 0.37) is inside when it
    // overlaps it. Balls near its edges are not judged: the pile moves a little between the look
    // and the blast.
    std::vector<Ref<Ball>> inBand, clearOfBand;
    for (const Ref<ColorBall>& r : gm->colorBalls)
        if (ColorBall* b = r.get(); b && !b->isEliminat) {
            const float dx = std::abs(b->transform().position().x - at.x);
            const float dy = std::abs(b->transform().position().y - at.y);
            if (dy < 0.95f && dx < 4.2f) inBand.push_back(b->thisSpawn());
            if (dy > 1.35f) clearOfBand.push_back(b->thisSpawn());
        }
    ASSERT_GE(inBand.size(), 10u) << "the rows the bomb lies in";
    ASSERT_GE(clearOfBand.size(), 1u);

    tap(at);
    EXPECT_EQ(gm->RemainingSteps.value(), steps - 2) << "a bomb tap costs a step";
    EXPECT_TRUE(UIRoot::Instance().IsMaskShown()) << "the board is blocked while the bomb goes off";
    world.runFor(1.0);
    for (const Ref<Ball>& r : inBand)
        EXPECT_TRUE(!r || r->isEliminat) << "a ball of the band survived at " << r->transform().position().x << ", "
                                         << r->transform().position().y << " (bomb " << at.x << ", " << at.y << ")";
    for (const Ref<Ball>& r : clearOfBand) EXPECT_TRUE(r && !r->isEliminat) << "a ball above the band went";
    EXPECT_TRUE(bombsOnBoard().empty()) << "the bomb left after its blast";
    EXPECT_FALSE(UIRoot::Instance().IsMaskShown()) << "and took the mask down";
}

TEST_F(BombWindowTest, TwoTouchingIdleBombsFuseIntoOneOfGearTwo) {
    boot(2);
    ColorBall* red = ballNear({-0.93f, -4.63f});
    ColorBall* green = ballNear({-0.19f, -4.63f});
    ASSERT_TRUE(red && green);
    ASSERT_EQ(red->sort, SortType::Red);
    ASSERT_EQ(green->sort, SortType::Green);
    const Vec2 a = red->transform().position().xy(), b = green->transform().position().xy();
    tap(a);
    tap(b);
    ASSERT_GT(waitForBombs(2, 1.0), 0.3);
    ASSERT_EQ(bombsOnBoard().size(), 2u) << "each group left a bomb, side by side";
    const float midX = (a.x + b.x) * 0.5f;

    world.runFor(1.0);  // they touch at once; the fusion takes 0.5 s
    const std::vector<EliminatBomb*> left = bombsOnBoard();
    ASSERT_EQ(left.size(), 1u) << "two became one";
    EliminatBomb& fused = *left[0];
    EXPECT_EQ(fused.Gear, 2);
    EXPECT_TRUE(fused.gameObject().find("Gears/Gear2")->activeSelf());
    EXPECT_FALSE(fused.gameObject().find("Gears/Gear1")->activeSelf());
    EXPECT_NEAR(fused.transform().position().x, midX, 0.3f) << "between the two";
    EXPECT_TRUE(fused.canTiggle) << "ready to be tapped";
    int listed = 0;
    for (const Ref<Prop>& r : PropManger::Instance().allProp)
        if (r) ++listed;
    EXPECT_EQ(listed, 1);
}

}  // namespace
