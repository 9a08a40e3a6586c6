// The main scene's start-up from the shipped scene file, on a headless world.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/ui/foundation_components.h"
#include "gameplay/progress/main_game.h"
#include "platform/assets/template_library.h"
#include "platform/camera/camera.h"
#include "platform/input/input.h"
#include "platform/input/screen.h"
#include "progress_fixture.h"

using wex::Camera;
using wex::MainGame;

namespace {

// Instantiates the main scene's roots in the fixture's world and watches what start-up does to the
// saved record, the process-wide managers, the camera and the input. The constructor puts
// recording callbacks into the shared ProgressLinks, so feature calls end up as labels in `calls`
// instead of opening panels. Those callbacks must be in place before loadScene, because the daily
// reset already fires while the roots are created. Tests then move the world on by ticks or frames
// and count labels, which separates work done at creation from work that waits for the scene's
// start.
class MainGameTest : public ProgressTest {
protected:
    MainGameTest() {
        registerFoundationComponents();
        wex::registerProgressComponents();
        // Nothing listens there: the server clock's request fails at once and the clock keeps to
        // the device.
        GameTime::GameClock::ServerBaseUrl = "http://127.0.0.1:9";
        // The base constructor has already reset the links, so these callbacks stay for the whole
        // test; the base destructor resets them again, which matters because they capture this
        // fixture.
        auto& l = wex::ProgressLinks::Get();
        l.catDailyReset = [this](const wex::DateTime& t) {
            calls.push_back("cat reset");
            catResetAt = t;
            // Sampled inside the callback because the order is the point: once loading has
            // finished the record exists either way.
            savedBeforeCatReset = store_.Has(wex::DataManager::GameDataPath);
        };
        l.showSucPanel = [this] { calls.push_back("success banners"); };
        l.signInit = [this] { calls.push_back("sign-in"); };
        l.openExitPanel = [this] { calls.push_back("exit panel"); };
    }
    void loadScene(int width = 750, int height = 1334) {
        // The window is sized before the roots exist, so start-up code that fits the camera sees
        // the test's screen and not a default one.
        world.service<wex::Screen>().setWindowSize(width, height);
        auto& lib = world.service<wex::TemplateLibrary>();
        lib.instantiateRoots(*lib.load("Scenes/MainScene"));
    }
    int count(const std::string& what) const { return static_cast<int>(std::count(calls.begin(), calls.end(), what)); }

    std::vector<std::string> calls;
    wex::DateTime catResetAt;
    bool savedBeforeCatReset = false;
};

TEST_F(MainGameTest, CreatingTheSceneStartsTheServicesBeforeAnyFrame) {
    auto& input = world.service<wex::Input>();
    ASSERT_TRUE(input.multiTouchEnabled());
    // Multi-touch on and 30 fps differ from what start-up should leave, so the later checks can
    // only pass if the load changed both.
    world.clock().setTargetFps(30);
    loadScene();

    EXPECT_TRUE(store_.Has(wex::DataManager::GameDataPath)) << "the first start's record is saved";
    EXPECT_EQ(wex::DataManager::Instance().LevelFoldNum, 250);
    EXPECT_EQ(count("cat reset"), 1);
    EXPECT_TRUE(savedBeforeCatReset) << "the progress loads before the energy timer starts";
    // No frame has run, so the pinned clock still shows the moment of the reset and exact equality
    // holds.
    EXPECT_EQ(catResetAt, now());
    EXPECT_EQ(world.clock().targetFps(), 60);
    EXPECT_FALSE(input.multiTouchEnabled());
    EXPECT_EQ(GameTime::GameClock::Current().GameUseTimeType(), GameTime::GameUseTime::ServerTime);
    EXPECT_EQ(wex::MainTables::Get().InitTicketLevel(), wex::DataManager::Instance().data.TicketLevel);
    EXPECT_EQ(count("success banners"), 0) << "the feature loops wait for the scene's start";
}

TEST_F(MainGameTest, TheFeatureLoopsStartOnceBeforeTheFirstFrame) {
    loadScene();
    world.tick();
    // Ten more frames show that the start is not repeated per frame: the counts must stay at 1.
    world.runFrames(10);
    EXPECT_EQ(count("success banners"), 1);
    EXPECT_EQ(count("sign-in"), 1);
}

TEST_F(MainGameTest, TheFirstTickOfTheEnergyTimerComesHalfASecondAfterTheStart) {
    loadScene();
    std::vector<wex::DateTime> ticks;
    auto watch = wex::TimeClock::NowTimeListening.subscribe([&](const wex::DateTime& t) { ticks.push_back(t); });
    // Thirty frames at 60 a second make half a second, so the run ends just as the tick stamped
    // start + 0.5 s arrives.
    world.runFrames(30);
    ASSERT_EQ(ticks.size(), 2u);
    EXPECT_EQ(ticks[1], startLocal().AddSeconds(0.5));
}

TEST_F(MainGameTest, TheMainCameraFitsTheDesignWidthToTheScreen) {
    struct Case {
        int width, height;
        float size;
    };
    // 0.5622189 is 750 / 1334, so the design screen gives 6.67 unchanged. A taller 1080x2400 gives
    // about 8.33 and a wider 1536x2048 about 5.0; half the visible width, size x width / height,
    // stays near 3.75 in all four cases.
    for (Case c : {Case{750, 1334, 6.67f}, Case{1080, 1920, 6.67f * 1920 * 0.5622189f / 1080},
                   Case{1080, 2400, 6.67f * 2400 * 0.5622189f / 1080}, Case{1536, 2048, 6.67f * 2048 * 0.5622189f / 1536}}) {
        EXPECT_NEAR(MainGame::CameraSizeFor(c.width, c.height), c.size, 1e-3f) << c.width << "x" << c.height;
    }
    loadScene(1080, 2400);
    Camera* main = Camera::main(world);
    ASSERT_NE(main, nullptr) << "the scene's camera is tagged MainCamera";
    EXPECT_NEAR(main->orthographicSize(), 6.67f * 2400 * 0.5622189f / 1080, 1e-3f);
}

TEST_F(MainGameTest, TheBackKeyOpensTheExitPopUpEachTimeItGoesDown) {
    loadScene();
    world.tick();
    auto& input = world.service<wex::Input>();
    input.injectKey(wex::Key::Escape, true);
    world.runFrames(5);  // held: only the frame it went down counts
    EXPECT_EQ(count("exit panel"), 1);
    input.injectKey(wex::Key::Escape, false);
    // The release needs a frame of its own, so that the next press is seen as the key going down
    // again.
    world.tick();
    input.injectKeyPress(wex::Key::Escape);
    world.runFrames(2);
    EXPECT_EQ(count("exit panel"), 2);
    input.injectKeyPress(wex::Key::Return);
    world.runFrames(2);
    EXPECT_EQ(count("exit panel"), 2) << "other keys do nothing";
}

TEST_F(MainGameTest, ARestartKeepsTheSavedProgress) {
    loadScene();
    wex::DataManager::Instance().data.UnlockLevel = 12;
    wex::DataManager::Instance().SaveGameData();
    // Blanks the progress in memory after saving, so the 12 expected at the end can only have come
    // from the record store.
    wex::DataManager::Instance().data = wex::GameData{};

    wex::World second;  // the next run of the app
    auto& lib = second.service<wex::TemplateLibrary>();
    lib.instantiateRoots(*lib.load("Scenes/MainScene"));
    EXPECT_EQ(wex::DataManager::Instance().data.UnlockLevel, 12);
}

}  // namespace
