// Pictures of the test panel and the eCPM overlay at 750 x 1334, drawn as the window draws them,
// for a person to look at: written only when WEX_ACTIVITY_SHOTS names a folder (skipped otherwise).
//   WEX_ACTIVITY_SHOTS=/tmp/shots build/dev/tests/test_qa --gtest_filter='QaScreenshots*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "activities/qa/ecpm_panel.h"
#include "activities/qa/game_qa_panel.h"
#include "app/main_scene_boot.h"
#include "bridge/game_clock.h"
#include "foundation/config/config_mgr.h"
#include "foundation/ui/ui_manager.h"
#include "gameplay/progress/progress_links.h"
#include "gameplay/progress/time_clock.h"
#include "gameplay/progress/time_mgr.h"
#include "platform/input/screen.h"
#include "platform/render/sprite_source.h"
#include "platform/sdl/font_locator.h"
#include "platform/sdl/offscreen.h"
#include "platform/sdl/sdl_session.h"
#include "platform/sdl/ui_resource_hooks.h"
#include "platform/sdl/world_renderer.h"
#include "platform/storage/temp_dir.h"
#include "screens/qa/test_panel_links.h"
#include "wallet/core/red_withdraw_data.h"

using namespace wex;
using namespace wex::app;

namespace {

// Boots the main scene without a window, brings up the test panel and then the eCPM overlay, and
// saves an offscreen picture after each. The progress singletons and static flags outlive a world,
// so they are reset before the boot and again after the world is gone. Session, font and sprites
// are declared outside the inner block because the drawing uses them for as long as the world
// lives.
TEST(QaScreenshots, TheTestPanelAndTheEcpmOverlay) {
    const char* dir = std::getenv("WEX_ACTIVITY_SHOTS");
    if (!dir || !*dir) GTEST_SKIP() << "WEX_ACTIVITY_SHOTS is not set";
    // A loopback address keeps the clock's server requests on this machine.
    GameTime::GameClock::ServerBaseUrl = "http://127.0.0.1:9";
    ProgressLinks::Reset();
    TimeClock::Reset();
    TimeMgr::Instance().Reset();
    test::TempDir data;
    sdl::SdlSession session(sdl::SdlSession::Video::None);
    std::optional<sdl::FontFace> font = sdl::findCjkFont();
    SpriteSource sprites(std::string(WEX_ASSETS_DIR) + "/sprites",
                         SpriteManifest::load(std::string(WEX_ASSETS_DIR) + "/sprites/manifest.json"));
    {
        // The block ends the world before the closing resets; boot, declared later, is destroyed
        // first.
        World world;
        sdl::installUiResources(world, sprites, font);
        MainSceneBoot boot(world, {.seed = 2, .dataDir = data.path()});
        world.runFor(3);
        auto shoot = [&](const std::string& name) {
            sdl::SurfacePtr shot = sdl::renderOffscreen(ScreenSize::of(world.service<Screen>()), sprites, font,
                                                        [&](sdl::BoardRenderer& b, ScreenSize s) { sdl::drawWorld(b, world, s); });
            // The assertion leaves just the lambda, so one failed picture does not stop the next.
            ASSERT_TRUE(shot && sdl::savePng(shot.get(), (std::filesystem::path(dir) / name).string()));
        };
        TestPanelLinks::openTestPanel();
        world.runFor(0.5);
        shoot("qa_panel.png");
        UIManager::Instance().Hide<GameQAPanel>();
        world.runFor(0.5);
        // The overlay opens from a price calculation, so the switch must be on and the
        // first-envelope flag off before RedCoin runs; the fixed first envelope would open
        // nothing.
        EcpmPanel::ShowPanel = true;
        RedWithdrawData::Instance().redData.isFirstBag = false;
        ConfigMgr::Instance().RedCoin();
        world.runFor(0.5);
        shoot("ecpm_panel.png");
        EcpmPanel::ShowPanel = false;
    }
    ProgressLinks::Reset();
    TimeClock::Reset();
    TimeMgr::Instance().Reset();
    GameTime::GameClock::Reset();
}

}  // namespace
