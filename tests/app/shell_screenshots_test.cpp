// Pictures of the main screen, its level map and its settings pop-up at 750 x 1334, drawn as the window draws them,
// for a person to look at: written only when WEX_SHELL_SHOTS names a folder (skipped otherwise).
//   WEX_SHELL_SHOTS=/tmp/shots build/dev/tests/test_app --gtest_filter='ShellScreenshots*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "app/main_scene_boot.h"
#include "bridge/game_clock.h"
#include "foundation/ui/ui_manager.h"
#include "gameplay/level/game_manager.h"
#include "gameplay/progress/data_manager.h"
#include "gameplay/progress/progress_links.h"
#include "gameplay/progress/time_clock.h"
#include "gameplay/progress/time_mgr.h"
#include "platform/input/screen.h"
#include "platform/storage/record_store.h"
#include "platform/storage/temp_dir.h"
#include "screens/hud/game_panel.h"
#include "screens/main/main_panel.h"
#include "screens/map/infinite_scroll_view.h"
#include "screenshot_run.h"

using namespace wex;
using namespace wex::app;

namespace {

TEST(ShellScreenshots, TheMainScreenAndTheScrolledMap) {
    const char* dir = screenshotFolder("WEX_SHELL_SHOTS");
    if (!dir) GTEST_SKIP() << "WEX_SHELL_SHOTS is not set";
    GameTime::GameClock::ServerBaseUrl = "http://127.0.0.1:9";
    ProgressLinks::Reset();
    TimeClock::Reset();
    TimeMgr::Instance().Reset();
    test::TempDir data;
    {
        RecordStore store(data.path());
        GameData saved;
        saved.UnlockLevel = 12;
        saved.FristJoinGame = false;
        saved.levelStar = {3, 2, 1, 3, 3, 2, 1, 0, 3, 2, 1, 0};
        saved.TicketLevel = {3, 8, 13, 18};
        store.Save(DataManager::GameDataPath, saved);
    }
    {
        ScreenshotRun run(dir, {.seed = 2, .dataDir = data.path()});
        World& world = run.world;
        world.runFor(3);
        GamePanel* hud = UIManager::Instance().GetBase<GamePanel>();
        ASSERT_TRUE(hud && hud->nextBtn);
        hud->nextBtn->onClick().invoke();
        world.runFor(1);
        auto shoot = [&](const std::string& name) { ASSERT_TRUE(run.shoot(name)) << name; };
        // The day's sign-in pop-up opens by itself over the main screen: closed, as a player would.
        UIManager::Instance().HideAllPopUp();
        world.runFor(0.5);
        shoot("main.png");
        InfiniteScrollView* map = InfiniteScrollView::Live();
        ASSERT_NE(map, nullptr);
        RectTransform* content = map->content.get();
        content->setAnchoredPosition(content->anchoredPosition() + Vec2{0, -900});
        world.runFrames(3);
        shoot("map_up.png");
        content->setAnchoredPosition({0, 0});
        world.runFrames(3);
        shoot("map_bottom.png");
        UIManager::Instance().GetBase<MainPanel>()->pauseBtn->onClick().invoke();
        world.runFor(0.5);
        shoot("settings.png");
    }
    ProgressLinks::Reset();
    TimeClock::Reset();
    TimeMgr::Instance().Reset();
    GameTime::GameClock::Reset();
}

}  // namespace
