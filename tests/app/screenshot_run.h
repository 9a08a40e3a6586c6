#pragma once
// ScreenshotRun: the real game booted headless (MainSceneBoot) with the window's fonts and
// sprites, drawn off-screen as the window draws it, for pictures of screens and pop-ups that a
// person looks at. The pictures go to the folder an environment variable names; without it the
// test skips. The tutorial is off: its steps would stand over the pop-ups the pictures are of.
//
//   const char* dir = screenshotFolder("WEX_SHELL_SHOTS");
//   if (!dir) GTEST_SKIP() << "WEX_SHELL_SHOTS is not set";
//   ScreenshotRun run(dir, {.seed = 2, .dataDir = data.path()});
//   run.world.runFor(3);
//   ASSERT_TRUE(run.shoot("main.png"));
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "app/main_scene_boot.h"
#include "platform/input/screen.h"
#include "platform/render/sprite_source.h"
#include "platform/scene/world.h"
#include "platform/sdl/font_locator.h"
#include "platform/sdl/offscreen.h"
#include "platform/sdl/sdl_session.h"
#include "platform/sdl/ui_resource_hooks.h"
#include "platform/sdl/world_renderer.h"

// The folder `variable` names, or null when it is unset or empty.
inline const char* screenshotFolder(const char* variable) {
    const char* dir = std::getenv(variable);
    return dir && *dir ? dir : nullptr;
}

class ScreenshotRun {
public:
    ScreenshotRun(std::filesystem::path folder, wex::app::BootConfig config)
        : folder_(std::move(folder)), boot_(installed(world), withoutTutorial(std::move(config))) {}

    // Draws the current frame and writes it as `name` in the folder; false when it could not.
    bool shoot(const std::string& name) {
        wex::sdl::SurfacePtr shot = wex::sdl::renderOffscreen(
            wex::ScreenSize::of(world.service<wex::Screen>()), sprites_, font_,
            [this](wex::sdl::BoardRenderer& b, wex::ScreenSize s) { wex::sdl::drawWorld(b, world, s); });
        return shot && wex::sdl::savePng(shot.get(), (folder_ / name).string());
    }

private:
    static wex::app::BootConfig withoutTutorial(wex::app::BootConfig config) {
        config.tutorial = false;
        return config;
    }
    wex::World& installed(wex::World& w) {
        wex::sdl::installUiResources(w, sprites_, font_);
        return w;
    }

    std::filesystem::path folder_;
    wex::sdl::SdlSession session_{wex::sdl::SdlSession::Video::None};
    std::optional<wex::sdl::FontFace> font_ = wex::sdl::findCjkFont();
    wex::SpriteSource sprites_{std::string(WEX_ASSETS_DIR) + "/sprites",
                               wex::SpriteManifest::load(std::string(WEX_ASSETS_DIR) + "/sprites/manifest.json")};

public:
    wex::World world;

private:
    wex::app::MainSceneBoot boot_;
};
