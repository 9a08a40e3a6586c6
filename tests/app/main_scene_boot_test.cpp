// The app's boot into the main scene: saved records in the chosen folder, the progress saved when
// focus goes (also at the end of a run), and the back key's exit pop-up with its two buttons.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/main_scene_boot.h"
#include "bridge/game_clock.h"
#include "foundation/ui/ui_manager.h"
#include "gameplay/level/game_manager.h"
#include "gameplay/progress/data_manager.h"
#include "gameplay/progress/progress_links.h"
#include "gameplay/progress/time_clock.h"
#include "gameplay/progress/time_mgr.h"
#include "platform/core/random.h"
#include "platform/input/input.h"
#include "platform/sdl/frame_driver.h"
#include "platform/time/timer_service.h"
#include "screens/main/exit_panel.h"

using namespace wex;
using namespace wex::app;

namespace {

// Gives each test a folder of its own and a fresh World, with the global clocks and progress links
// reset on both sides. Tests create the boot as a local, so it is gone before the destructor here
// deletes the folder. The World is a member and is destroyed only after that destructor's body has
// run.
class MainSceneBootTest : public ::testing::Test {
protected:
    MainSceneBootTest() : dir_(makeDir()) {
        GameTime::GameClock::ServerBaseUrl = "http://127.0.0.1:9";
        ProgressLinks::Reset();
        TimeClock::Reset();
        TimeMgr::Instance().Reset();
    }
    ~MainSceneBootTest() override {
        ProgressLinks::Reset();
        TimeClock::Reset();
        TimeMgr::Instance().Reset();
        GameTime::GameClock::Reset();
        // The error_code form reports a failed delete without throwing, which matters because an
        // exception leaving a destructor would end the whole test program.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    static std::filesystem::path makeDir() {
        // The process id keeps test programs running side by side apart, and the counter separates
        // tests within one process: the second fixture of process 4210 gets wex_boot_4210_2. Only
        // the name is made here, not the folder.
        static int n = 0;
        return std::filesystem::temp_directory_path() /
               ("wex_boot_" + std::to_string(::getpid()) + "_" + std::to_string(++n));
    }
    // Reads through a store of its own, not the boot's, so the tests see what reached the folder.
    // The result is empty when no progress record can be loaded.
    std::optional<GameData> savedProgress() {
        RecordStore store(dir_);
        return store.TryLoad<GameData>(DataManager::GameDataPath);
    }

    std::filesystem::path dir_;
    World world;
};

TEST_F(MainSceneBootTest, RecordsLiveInTheDataFolderAndTheSeedReachesTheRandomService) {
    {
        MainSceneBoot boot(world, {.seed = 77, .dataDir = dir_});
        EXPECT_EQ(world.service<Random>().seed(), 77u);
        EXPECT_EQ(boot.store().file().parent_path(), dir_);
        world.runFrames(3);
    }
    auto saved = savedProgress();
    ASSERT_TRUE(saved) << "the first start's progress is in the chosen folder";
    EXPECT_EQ(saved->UnlockLevel, 1);
}

TEST_F(MainSceneBootTest, TheWindowOpensStraightIntoTheUnlockedLevelWithTheCountersBound) {
    {
        // The progress must be saved before the boot is constructed, because the counters are
        // checked right after construction, with no frame run in between.
        RecordStore store(dir_);
        GameData saved;
        saved.UnlockLevel = 3;
        saved.Love = 7;
        saved.Diamond = 40;
        store.Save(DataManager::GameDataPath, saved);
    }
    MainSceneBoot boot(world, {.dataDir = dir_});
    GameManager& gm = GameManager::Instance();
    EXPECT_EQ(gm.LoveStar.value(), 7) << "bound while the scene is created";
    EXPECT_EQ(gm.DiamondSub.value(), 40);
    EXPECT_EQ(gm.abFlag, "B") << "the desktop's answer to the A/B request";
    world.tick();
    EXPECT_EQ(gm.CurrentLevel, 3) << "the UI root's start loads the unlocked level";
    EXPECT_GT(gm.RemainingSteps.value(), 0);
    // Checks the binding in the other direction: setting the counter must change the progress data
    // at once, without a frame.
    gm.DiamondSub.set(41);
    EXPECT_EQ(DataManager::Instance().data.Diamond, 41);
}

TEST_F(MainSceneBootTest, LosingFocusSavesTheProgress) {
    MainSceneBoot boot(world, {.dataDir = dir_});
    world.tick();
    DataManager::Instance().data.UnlockLevel = 9;
    // Still 1 here shows that changing the data in memory writes nothing by itself, so the 9 read
    // below comes from onFocusLost.
    EXPECT_EQ(boot.store().TryLoad<GameData>(DataManager::GameDataPath)->UnlockLevel, 1);
    boot.onFocusLost();
    EXPECT_EQ(boot.store().TryLoad<GameData>(DataManager::GameDataPath)->UnlockLevel, 9);
}

TEST_F(MainSceneBootTest, EndingARunCountsAsLosingFocus) {
    {
        MainSceneBoot boot(world, {.dataDir = dir_});
        sdl::FrameHooks hooks;
        // The hook holds the boot by reference. The driver is declared after the boot and so is
        // destroyed first.
        hooks.onFocusLost = [&] { boot.onFocusLost(); };
        sdl::FrameDriver driver(world, std::move(hooks));
        // The change happens while the driver is running, so a save made at the start would miss
        // it. The 30 frames must cover more than 0.1 s of game time for the timer to fire.
        timers(world).after(0.1, [] { DataManager::Instance().data.Diamond = 31; });
        driver.runHeadless(30);
    }
    ASSERT_TRUE(savedProgress());
    EXPECT_EQ(savedProgress()->Diamond, 31) << "a change made during the run is saved when it ends";
}

TEST_F(MainSceneBootTest, TheBackKeyOpensTheExitPopUpWhoseButtonsQuitOrStay) {
    // The quit callback only counts, so the test can go on after the exit button is pressed.
    int quits = 0;
    MainSceneBoot boot(world, {.dataDir = dir_, .quit = [&] { ++quits; }});
    world.tick();
    ASSERT_EQ(UIManager::Instance().GetBase<ExitPanel>(), nullptr);

    world.service<Input>().injectKeyPress(Key::Escape);
    world.runFrames(2);
    ExitPanel* panel = UIManager::Instance().GetBase<ExitPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->gameObject().activeInHierarchy());
    EXPECT_TRUE(panel->transform().parent() == UIManager::Instance().popupRoot.get()) << "a pop-up";

    ASSERT_TRUE(panel->noBtn && panel->exitBtn);
    panel->noBtn->onClick().invoke();
    // The pop-up is checked after half a second, not straight after the click. It is hidden and
    // not destroyed, which keeps the panel pointer usable for the second opening.
    world.runFor(0.5);
    EXPECT_FALSE(panel->gameObject().activeSelf()) << "staying hides the pop-up";
    EXPECT_EQ(quits, 0);

    world.service<Input>().injectKeyPress(Key::Escape);
    world.runFrames(2);
    EXPECT_EQ(UIManager::Instance().GetBase<ExitPanel>(), panel) << "one panel, shown again";
    EXPECT_TRUE(panel->gameObject().activeSelf());
    panel->exitBtn->onClick().invoke();
    // No frame runs between the click and this check, so the quit callback has to be called within
    // the click itself.
    EXPECT_EQ(quits, 1);
}

}  // namespace
