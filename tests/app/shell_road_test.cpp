// The shell around the levels, through the real boot on the real main scene, headless: the
// start-up loader into level 1, a won level's pass pop-up into the next level, the HUD's "返回"
// to the main screen and its map, a map button's start pop-up spending a heart, the pause's way
// back to the main screen, a ticket level's ticket paid on the main screen, and the back key.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "activities/lottery/lottery_data_manger.h"
#include "app/main_scene_boot.h"
#include "bridge/ad_control.h"
#include "platform/core/log.h"
#include "bridge/game_clock.h"
#include "foundation/ui/ui_manager.h"
#include "foundation/ui/ui_root.h"
#include "gameplay/level/game_manager.h"
#include "gameplay/progress/data_manager.h"
#include "gameplay/progress/main_game.h"
#include "gameplay/progress/progress_links.h"
#include "gameplay/progress/time_clock.h"
#include "gameplay/progress/time_mgr.h"
#include "platform/input/input.h"
#include "platform/storage/record_store.h"
#include "platform/storage/temp_dir.h"
#include "activities/lottery/lottery_panel.h"
#include "screens/hud/game_panel.h"
#include "screens/loader/enter_game.h"
#include "screens/main/exit_panel.h"
#include "screens/main/main_panel.h"
#include "screens/map/infinite_scroll_view.h"
#include "screens/map/level_items.h"
#include "screens/popups/in_game_pause.h"
#include "screens/popups/join_pop.h"
#include "screens/popups/pass_pop.h"
#include "wallet/envelope/open_red_popup3.h"

using namespace wex;
using namespace wex::app;

namespace {

// Follows whole journeys through the game: a test saves a record, boots on it and presses buttons
// by invoking their clicks, ticking the world in between. Waits go mostly through runUntil, which
// spends simulated time until a condition holds or a limit passes. waitForLevel builds on it and
// also refreshes gm, because the manager can change when the loader brings in the main scene.
// Singletons are reset around each test, and the boot is destroyed before the second reset.
bool shown(const Component* c) { return c && c->gameObject().activeInHierarchy(); }

// Looks the panel up afresh on each call. The result can be null for a panel not made yet, which
// shown() takes as not shown.
template <class T>
T* panel() {
    return UIManager::Instance().GetBase<T>();
}

class ShellRoadTest : public ::testing::Test {
protected:
    ShellRoadTest() {
        GameTime::GameClock::ServerBaseUrl = "http://127.0.0.1:9";
        resetProgress();
    }
    ~ShellRoadTest() override {
        // Destroyed by hand, ahead of its turn as a member, so that the resets below do not pull
        // the singletons from under a running game.
        boot_.reset();
        resetProgress();
        GameTime::GameClock::Reset();
    }
    static void resetProgress() {
        ProgressLinks::Reset();
        TimeClock::Reset();
        TimeMgr::Instance().Reset();
    }

    // A saved record unlocking `level` with one star on each level before it.
    void saveProgress(int level) {
        RecordStore store(data_.path());
        GameData saved;
        saved.UnlockLevel = level;
        saved.FristJoinGame = false;
        // Level n sits at index n - 1: for level 3 the list is 1, 1, 0, the last entry being the
        // level not yet won.
        saved.levelStar.assign(static_cast<std::size_t>(level), 1);
        saved.levelStar.back() = 0;
        // Makes level 3 a ticket level while 2 and 7 are not, so the level a test boots on decides
        // whether leaving it pays a ticket.
        saved.TicketLevel = {3, 8, 13};
        store.Save(DataManager::GameDataPath, saved);
    }

    void boot(BootConfig config = {}) {
        // The seed, folder, quit hook and tutorial switch replace whatever the caller passed;
        // other settings, such as loader, are kept.
        config.seed = 3;
        config.dataDir = data_.path();
        // A quit request is counted instead of ending the test process.
        config.quit = [this] { ++quits; };
        config.tutorial = false;  // the shell's own roads, without the tutorial's overlay
        boot_.emplace(world, std::move(config));
        // Enough for a boot straight into the main scene; after the loader, waitForLevel has to
        // read it again.
        gm = &GameManager::Instance();
    }

    // The limit is in simulated seconds, not real ones. The condition is tested before the first
    // tick, so one that already holds costs no time.
    bool runUntil(const std::function<bool()>& done, double limit) {
        const Micros end = world.clock().now() + secondsToMicros(limit);
        while (!done() && world.clock().now() < end) world.tick();
        // Asks again so that a condition met by the very last tick counts. A condition is
        // therefore called once more after it first returned true, and any presses it makes must
        // bear repeating, as those in winLevel do.
        return done();
    }

    // Runs until a level is on the board and takes taps.
    void waitForLevel(int level) {
        ASSERT_TRUE(runUntil([&] {
            gm = &GameManager::Instance();  // the main scene's own, once the loader has made it
            return gm->level && !gm->OverGame && gm->CurrentLevel == level; }, 10))
            << "level " << level << " is being played (now " << gm->CurrentLevel << ")";
        // A level can be set up and current while the mask still covers it, so the two waits are
        // separate.
        ASSERT_TRUE(runUntil([] { return !UIRoot::Instance().IsMaskShown(); }, 10)) << "and takes taps";
    }

    // The HUD's "返回": the level ends and the main screen shows.
    void leaveThroughNextButton() {
        GamePanel* hud = panel<GamePanel>();
        ASSERT_TRUE(hud && hud->nextBtn);
        hud->nextBtn->onClick().invoke();
        world.runFor(0.5);
    }

    // Wins the running level the way the level end goes: the bonus phase is skipped, the win
    // envelope closed unopened, and the pass pop-up shows.
    void winLevel() {
        gm->PassGame();
        // The condition also plays the player: on each tick it presses whichever of the skip
        // button and the envelope's close button is showing. That way the wait does not depend on
        // when either appears, or whether it does.
        ASSERT_TRUE(runUntil(
            [&] {
                if (GamePanel* hud = panel<GamePanel>(); hud && shown(hud->RewardSkip.get())) hud->RewardSkip->onClick().invoke();
                if (OpenRedPopup3* env = panel<OpenRedPopup3>(); shown(env) && env->btnClose && shown(env->btnClose.get()))
                    env->btnClose->onClick().invoke();
                return shown(panel<PassPop>());
            },
            30))
            << "the pass pop-up follows the win";
    }

    // Gives null when no map is live, so callers check the item before using it.
    UILevelItem* mapItem(int level) {
        InfiniteScrollView* map = InfiniteScrollView::Live();
        return map ? map->FindLevelItem(level) : nullptr;
    }

    // Lets a test reach the boot for app events such as gaining focus. boot() must have run, as
    // the optional is dereferenced unchecked.
    MainSceneBoot& running() { return *boot_; }

    World world;
    GameManager* gm = nullptr;
    int quits = 0;
    test::TempDir data_;

private:
    // Declared after world, which it is built on, so that it would also be destroyed before it.
    std::optional<MainSceneBoot> boot_;
};

TEST_F(ShellRoadTest, AFreshInstallGoesThroughTheLoaderIntoLevelOne) {
    // No record is saved first, so the empty data folder is what makes this a fresh install.
    boot({.loader = true});
    EnterGame* loader = world.findObjectOfType<EnterGame>();
    ASSERT_NE(loader, nullptr) << "the boot scene shows the loader first";
    EXPECT_EQ(world.findObjectOfType<MainGame>(), nullptr) << "the main scene is still loading";
    world.runFor(0.25);
    ASSERT_TRUE(loader->mMask);
    EXPECT_FLOAT_EQ(loader->mMask->color().a, 1) << "black for the first 0.5 s";
    // 0.25 + 0.85 = 1.10 s since the boot, just past the 1.0 s at which the mask is clear.
    world.runFor(0.85);
    EXPECT_FLOAT_EQ(loader->mMask->color().a, 0) << "clear from 1.0 s";
    EXPECT_FALSE(loader->TopAni->activeSelf());
    // The loader belongs to the boot scene, so the pointer taken above must not be used once this
    // wait is over.
    ASSERT_TRUE(runUntil([&] { return world.findObjectOfType<EnterGame>() == nullptr; }, 8))
        << "the main scene replaced the boot scene";
    waitForLevel(1);
    EXPECT_EQ(DataManager::Instance().data.UnlockLevel, 1);
}

TEST_F(ShellRoadTest, AWonLevelsPassPopUpLeadsIntoTheNextLevel) {
    saveProgress(2);
    boot();
    waitForLevel(2);
    winLevel();
    // The next level is unlocked by the win itself, before the player presses continue.
    EXPECT_EQ(DataManager::Instance().data.UnlockLevel, 3);
    PassPop* pass = panel<PassPop>();
    world.runFor(1.5);
    pass->continueBtn->onClick().invoke();
    waitForLevel(3);
    EXPECT_FALSE(shown(panel<MainPanel>())) << "the next level starts without the main screen";
}

TEST_F(ShellRoadTest, BackLeadsToTheMainScreenWhoseMapStartsALevelForAHeart) {
    saveProgress(3);
    boot();
    waitForLevel(3);
    leaveThroughNextButton();
    MainPanel* main = panel<MainPanel>();
    ASSERT_TRUE(shown(main)) << "返回 opens the main screen";
    EXPECT_EQ(gm->level, nullptr) << "and ended the level";
    EXPECT_FALSE(shown(panel<GamePanel>()));
    ASSERT_NE(InfiniteScrollView::Live(), nullptr) << "the map is on the main screen";

    UILevelItem* passed = mapItem(2);
    // With level 3 unlocked, 2 is the passed neighbour and 4 the first locked one.
    UILevelItem* locked = mapItem(4);
    ASSERT_TRUE(passed && locked);
    EXPECT_FALSE(locked->GetComponent<Button>()->interactable()) << "a locked level cannot be tapped";
    passed->GetComponent<Button>()->onClick().invoke();
    world.tick();
    JoinPop* join = panel<JoinPop>();
    ASSERT_TRUE(shown(join)) << "a passed level's button opens its start pop-up";
    EXPECT_EQ(join->showLevel, 2);

    // Read before the press so that the check measures the difference, whatever number of hearts
    // the game starts with.
    const int hearts = gm->LoveStar.value();
    join->BeginBtn->onClick().invoke();
    EXPECT_TRUE(UIRoot::Instance().IsMaskShown()) << "the board waits behind the mask while the heart flies";
    waitForLevel(3);  // the level played is the unlocked one
    EXPECT_EQ(gm->LoveStar.value(), hearts - 1) << "the start spent one heart";
    EXPECT_FALSE(shown(main)) << "the main screen is hidden when the level starts";
    EXPECT_FALSE(shown(join));
    EXPECT_TRUE(shown(panel<GamePanel>()));
}

TEST_F(ShellRoadTest, TheMainScreensPlayButtonOpensTheUnlockedLevel) {
    saveProgress(7);
    boot();
    waitForLevel(7);
    leaveThroughNextButton();
    MainPanel* main = panel<MainPanel>();
    ASSERT_TRUE(shown(main));
    main->fastStartBtn->onClick().invoke();
    // One tick is enough because the map already stands at the unlocked level; scrolled away, it
    // would have to travel back first.
    world.tick();
    ASSERT_TRUE(shown(panel<JoinPop>()));
    EXPECT_EQ(panel<JoinPop>()->showLevel, 7);
    panel<JoinPop>()->BeginBtn->onClick().invoke();
    waitForLevel(7);
}

TEST_F(ShellRoadTest, ThePausesWayOutLeadsToTheMainScreenAndTheMapWalksToTheLevel) {
    saveProgress(3);
    boot();
    waitForLevel(3);
    GamePanel* hud = panel<GamePanel>();
    ASSERT_TRUE(hud->pauseBtn);
    hud->pauseBtn->onClick().invoke();
    world.tick();
    InGamePause* pause = panel<InGamePause>();
    ASSERT_TRUE(shown(pause)) << "the HUD's pause button opens the pause pop-up";
    ASSERT_TRUE(pause->GoMainBtn);
    EXPECT_FALSE(pause->GoMainBtn->gameObject().activeSelf()) << "its way out stays hidden";
    // The click is invoked on the hidden button, which works because the handler is attached
    // whether or not the button shows.
    pause->GoMainBtn->onClick().invoke();
    world.runFor(0.5);
    EXPECT_EQ(gm->level, nullptr);
    ASSERT_TRUE(shown(panel<MainPanel>())) << "the pause's way out shows the main screen";
    EXPECT_FALSE(shown(hud));
    // The level was not opened from a map button, so there is no tapped level to remember, and -1
    // stands for none.
    EXPECT_EQ(InfiniteScrollView::Live()->JoinLevel, -1);
    // Level 3 holds a lottery ticket; one gained there opens the wheel before the level's pop-up,
    // which follows when the wheel is closed.
    ASSERT_TRUE(runUntil([&] { return shown(panel<JoinPop>()) || shown(panel<LotteryPanel>()); }, 2));
    if (LotteryPanel* wheel = panel<LotteryPanel>(); shown(wheel)) {
        ASSERT_TRUE(wheel->exitBtn);
        wheel->exitBtn->onClick().invoke();
    }
    ASSERT_TRUE(runUntil([&] { return shown(panel<JoinPop>()); }, 2)) << "the avatar walks on and opens the level";
    EXPECT_EQ(panel<JoinPop>()->showLevel, 3);
}

TEST_F(ShellRoadTest, ATicketLevelLeftForTheMainScreenPaysItsTicketThereOnce) {
    saveProgress(3);
    boot();
    waitForLevel(3);
    ASSERT_NE(std::find(DataManager::Instance().data.TicketLevel.begin(), DataManager::Instance().data.TicketLevel.end(), 3),
              DataManager::Instance().data.TicketLevel.end())
        << "level 3 ends with a cash draw";
    // The total is compared with its value before leaving, so the test does not assume it starts
    // at zero.
    const int tickets = LotteryDataManger::Instance().mdata.totalLottery;
    leaveThroughNextButton();
    ASSERT_TRUE(shown(panel<MainPanel>()));
    EXPECT_EQ(LotteryDataManger::Instance().mdata.totalLottery, tickets + 1) << "one ticket on the main screen's show";
    // Paying takes the level off the list, so the second show below finds no level 3 to pay for.
    const auto& left = DataManager::Instance().data.TicketLevel;
    EXPECT_EQ(std::find(left.begin(), left.end(), 3), left.end()) << "and the level pays no more";
    UIManager::Instance().Show<MainPanel>(UIType::Normal);
    EXPECT_EQ(LotteryDataManger::Instance().mdata.totalLottery, tickets + 1) << "a second show pays nothing";
}

TEST_F(ShellRoadTest, TheBackKeyOnTheMainScreenOpensTheExitPopUp) {
    saveProgress(2);
    boot();
    waitForLevel(2);
    leaveThroughNextButton();
    ASSERT_TRUE(shown(panel<MainPanel>()));
    world.service<Input>().injectKeyPress(Key::Escape);
    // The key is injected between frames; two frames leave room for it to be read and for the
    // pop-up to show.
    world.runFrames(2);
    ExitPanel* exit = panel<ExitPanel>();
    ASSERT_TRUE(shown(exit));
    exit->exitBtn->onClick().invoke();
    EXPECT_EQ(quits, 1);
}

TEST_F(ShellRoadTest, ComingBackToTheAppOnTheMainScreenShowsTheReturnInterstitial) {
    saveProgress(7);
    boot();
    waitForLevel(7);
    std::vector<std::string> ads;
    // Ads are observed through the log: the sink keeps the lines that announce an interstitial and
    // drops the others.
    log::Sink previous = log::setSink([&](log::Level, std::string_view text) {
        if (text.find("播放插屏：") != std::string_view::npos) ads.emplace_back(text);
    });
    AdControl& control = AdControl::Instance();
    // With the flag set, the level being played is the only thing left to hold the ad back in this
    // first check.
    control.canAwake = true;
    running().onFocusGained();
    EXPECT_TRUE(ads.empty()) << "not while a level is played";

    leaveThroughNextButton();
    ASSERT_TRUE(shown(panel<MainPanel>()));
    control.canAwake = false;  // the game itself sent the player to an ad
    running().onFocusGained();
    EXPECT_TRUE(ads.empty()) << "a return from the game's own ad shows nothing";
    // The flag holds back a single return: the focus event that finds it false shows nothing and
    // sets it again, so the following one shows the ad.
    EXPECT_TRUE(control.canAwake);
    running().onFocusGained();
    // Restored before the assertion below, which can leave the test, because the sink refers to
    // the local list.
    log::setSink(previous);
    ASSERT_EQ(ads.size(), 1u) << "the next return does";
    EXPECT_NE(ads[0].find("game_awaken"), std::string::npos);
}

}  // namespace
