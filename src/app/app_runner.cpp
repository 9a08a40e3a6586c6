/*
 * Turns the parsed options into one run of the app and its exit code. runApp first handles what
 * can end the run early (a PNG check, an unusable data folder, an unreadable tap log), then builds
 * the world with its resources, the demo or the game, and optional helpers that play or watch. The
 * frame driver runs them in a window or headless, and the reports and screenshot follow from the
 * final state. Callbacks capture the function's locals by reference, so those locals must outlive
 * the driver's run.
 */
#include "app/app_runner.h"

#include "platform/assets/assets_root.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include <fmt/format.h>

#include "app/demo_scene.h"
#include "app/level_play.h"
#include "app/main_scene_boot.h"
#include "app/monkey.h"
#include "app/tap_log.h"
#include "app/trial_data_dir.h"
#include "platform/audio/audio_service.h"
#include "platform/audio/headless_audio_player.h"
#include "platform/core/error.h"
#include "platform/core/log.h"
#include "platform/input/screen.h"
#include "platform/render/sprite_source.h"
#include "platform/scene/world.h"
#include "platform/sdl/app_window.h"
#include "platform/sdl/frame_driver.h"
#include "platform/sdl/input_bridge.h"
#include "platform/sdl/mixer_audio_player.h"
#include "platform/sdl/offscreen.h"
#include "platform/sdl/sdl_session.h"
#include "platform/sdl/ui_resource_hooks.h"
#include "platform/sdl/world_renderer.h"

namespace wex::app {
namespace {

// Returns 0 for a readable picture that is not blank and 1 otherwise, so a script can test the
// exit code. The session opens no video.
int checkPng(const std::string& path) {
    sdl::SdlSession session(sdl::SdlSession::Video::None);
    sdl::PngSummary s = sdl::inspectPng(path);
    if (!s.readable) {
        std::printf("png check: %s is missing or not a PNG\n", path.c_str());
        return 1;
    }
    if (s.blank()) {
        std::printf("png check: %s (%dx%d) is blank\n", path.c_str(), s.width, s.height);
        return 1;
    }
    // A count of 1024 or more is printed as a lower bound: 1023 reads "1023 colours", 1024 reads
    // "at least 1024 colours".
    std::printf("png check: %s is %dx%d with %s%d colours\n", path.c_str(), s.width, s.height,
                s.distinctColors >= 1024 ? "at least " : "", s.distinctColors);
    return 0;
}

std::uint64_t seedFrom(const AppOptions& o) {
    // A given seed is used as it is, 0 included, because the option is tested for presence and not
    // for its value.
    if (o.seed) return *o.seed;
    return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

// A window without Chinese glyphs is an error, while a headless run goes on with no font and
// leaves its texts out.
std::optional<sdl::FontFace> locateFont(bool windowed) {
    auto font = sdl::findCjkFont();
    if (font) return font;
    const char* what = "no font with Chinese glyphs found (install fonts-wqy-microhei or fonts-noto-cjk, "
                       "or set WEX_FONT to a font file)";
    if (windowed) throw GameError(what);
    log::warning("{}; texts are left out", what);
    return std::nullopt;
}

bool prepareDataDir(const std::string& dir) {
    if (dir.empty()) return true;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // The error code is what counts, not the return value: create_directories also returns false
    // when the folder already exists.
    if (ec) {
        std::fprintf(stderr, "data folder %s cannot be made: %s\n", dir.c_str(), ec.message().c_str());
        return false;
    }
    return true;
}

// The outcome line on stdout (scripted runs) and the tap log; 1 when the log cannot be written.
int reportPlay(const LevelPlay& play, const AppOptions& o) {
    // The outcome line goes out before the failure tests, so a scripted run also gets one for a
    // level that did not load.
    const PlayOutcome outcome = play.outcome();
    if (scriptedPlay(o)) {
        std::printf("%s\n", outcome.jsonLine().c_str());
        std::fflush(stdout);
    }
    if (!outcome.loaded) {
        std::fprintf(stderr, "level %d did not load; see the log\n", outcome.level);
        return 1;
    }
    if (o.recordTaps.empty()) return 0;
    const std::string header = fmt::format("level {} seed {}", outcome.level, outcome.seed);
    if (writeTapLog(o.recordTaps, play.recorded(), header)) return 0;
    std::fprintf(stderr, "tap log %s cannot be written\n", o.recordTaps.c_str());
    return 1;
}

}  // namespace

std::string assetsDir() {
    return assetsRoot().string();
}

int runApp(const AppOptions& o) {
    if (!o.checkPng.empty()) return checkPng(o.checkPng);
    if (!prepareDataDir(o.dataDir)) return 1;
    // The log is read before any session or world is made, so a bad file ends the run with its
    // message and nothing to undo.
    std::vector<RecordedTap> replay;
    if (!o.taps.empty()) {
        TapLogRead read = readTapLog(o.taps);
        if (!read.ok) {
            std::fprintf(stderr, "%s\n", read.error.c_str());
            return 1;
        }
        replay = std::move(read.taps);
    }
    // A trial run (a chosen level, the bot, a replay) never touches the player's own records.
    std::optional<TrialDataDir> trial;
    // A folder named by the caller wins: with dataDir set no trial folder is made, and the run
    // uses the named one. The optional lives until runApp returns, so the path stays owned for the
    // whole run.
    if (o.dataDir.empty() && (o.level > 0 || playsByItself(o)) && !o.demo) trial.emplace();
    const std::string dataDir = trial ? trial->path().string() : o.dataDir;
    // Drawn once and shared, so the bot, the game and the play get the same seed, which is also
    // the one in the tap log's header.
    const std::uint64_t seed = seedFrom(o);

    const bool windowed = !o.headless;
    // A headless run opens no SDL (the executable then never loads its libraries) unless it
    // draws a screenshot at the end: its text is measured with FreeType to the same figures, and
    // its sounds are looked up and checked, never played.
    std::optional<sdl::SdlSession> session;
    if (windowed) session.emplace(sdl::SdlSession::Video::Window);
    std::optional<sdl::FontFace> font = locateFont(windowed);
    const std::string assets = assetsDir();
    SpriteSource sprites(assets + "/sprites", SpriteManifest::load(assets + "/sprites/manifest.json"));

    World world;
    if (windowed) world.service<Audio>().setPlayer(sdl::createAudioPlayer(assets + "/audio"));
    else world.service<Audio>().setPlayer(createHeadlessAudioPlayer(assets + "/audio"));
    sdl::installUiResources(world, sprites, font, windowed ? sdl::TextMeasure::SdlTtf : sdl::TextMeasure::FreeType);
    // Stays null until the driver exists. The callbacks below hold a reference to this pointer, so
    // a quit requested during start-up is ignored instead of reaching a driver that is not there.
    sdl::FrameDriver* running = nullptr;
    std::optional<DemoScene> demo;
    std::optional<MainSceneBoot> game;
    std::optional<Monkey> monkey;
    // Before the boot, so its report counts the error lines of the start-up too.
    if (o.monkey) monkey.emplace(world, MonkeyConfig{.seed = seed});
    if (o.demo)
        demo.emplace(world, DemoConfig{.seed = seed});
    else
        game.emplace(world, BootConfig{.seed = seed,
                                       .dataDir = dataDir,
                                       .quit = [&running, &monkey] {
                                           // The bot is told before the driver is asked to stop,
                                           // so its report can include the quit.
                                           if (monkey) monkey->noteQuit();
                                           if (running) running->requestQuit();
                                       },
                                       .startLevel = o.level,
                                       // Scripted plays count frames from the level's load.
                                       .loader = !scriptedPlay(o) && o.recordTaps.empty(),
                                       // A bot or a replayed log plays the board, not the tutorial.
                                       .tutorial = !scriptedPlay(o) && o.recordTaps.empty() && !o.noTutorial});
    std::optional<LevelPlay> play;
    // Frames still to run after the outcome (--end-frames); -1 until the outcome.
    int framesAfterEnd = -1;
    // Ends a play at once, or starts the countdown that the system below runs; with endFrames at 0
    // or less that system is not added.
    const auto endOfPlay = [&running, &framesAfterEnd, &o] {
        if (o.endFrames <= 0) {
            if (running) running->requestQuit();
            return;
        }
        framesAfterEnd = o.endFrames;
    };
    if (o.endFrames > 0)
        world.addSystem(FramePhase::Render, "app.afterEnd", [&running, &framesAfterEnd] {
            // With endFrames 3 the count goes 2, 1, 0 over three Render phases and the quit is
            // requested at 0. Both -1 (no outcome yet) and 0 (already asked) fail the first test,
            // so the request is made once.
            if (framesAfterEnd > 0 && --framesAfterEnd == 0 && running) running->requestQuit();
        });
    // A play needs the game, so the demo has none. A normal game without a tap log has none
    // either.
    if (game && (scriptedPlay(o) || !o.recordTaps.empty()))
        play.emplace(world, PlayConfig{.level = o.level,
                                       .seed = seed,
                                       .autoplay = o.autoplay,
                                       .plan = o.plan ? std::optional(o.planConfig) : std::nullopt,
                                       .taps = std::move(replay),
                                       .watchOutcome = scriptedPlay(o),
                                       .onEnd = endOfPlay});

    std::optional<sdl::AppWindow> window;
    std::optional<sdl::BoardRenderer> windowRenderer;
    if (windowed) {
        window.emplace(sdl::WindowConfig{});
        windowRenderer.emplace(window->renderer(), sprites, font);
    }
    sdl::InputBridge input(world);
    sdl::FrameHooks hooks;
    hooks.input = &input;
    hooks.onFocusLost = [&] {
        // A key or finger let go while the app has no focus may not be reported, so held input is
        // released here, before the game hears of the loss.
        input.releaseAll();
        log::info("focus lost");
        if (game) game->onFocusLost();
    };
    hooks.onFocusGained = [&] {
        log::info("focus gained");
        if (game) game->onFocusGained();
    };
    hooks.onQuit = [] { log::info("quitting"); };
    // Without this hook a headless run draws nothing during its frames.
    if (windowed) hooks.draw = [&](ScreenSize screen) { sdl::drawWorld(*windowRenderer, world, screen); };
    sdl::FrameDriver driver(world, std::move(hooks));
    // From here on the quit callbacks take effect.
    running = &driver;
    // A frame count of 0 or more is obeyed as given; a negative one picks the cap for runs that
    // play by themselves or the shorter plain default's constant for the rest. The window gets
    // o.frames unchanged.
    const int headlessFrames =
        o.frames >= 0 ? o.frames : playsByItself(o) ? kDefaultPlayFrameCap : kDefaultHeadlessFrames;
    if (windowed) driver.runWindow(*window, o.frames);
    else driver.runHeadless(headlessFrames);

    int code = 0;
    if (play) code = reportPlay(*play, o);
    if (monkey) {
        std::printf("%s\n", monkey->report().jsonLine().c_str());
        std::fflush(stdout);
        // Faults found by the bot replace the play's code, so a script sees them even when the
        // play itself reported success.
        if (!monkey->report().clean()) code = kMonkeyFoundFaults;
    }
    if (o.screenshot.empty()) return code;
    // A headless run has had no session so far and opens one only for the picture. The optional
    // was declared early, so it is destroyed after the surface made below.
    if (!session) session.emplace(sdl::SdlSession::Video::None);
    sdl::SurfacePtr shot = sdl::renderOffscreen(ScreenSize::of(world.service<Screen>()), sprites, font,
                                                [&](sdl::BoardRenderer& b, ScreenSize s) { sdl::drawWorld(b, world, s); });
    // A failed screenshot returns 1 whatever code was set before.
    if (!shot || !sdl::savePng(shot.get(), o.screenshot)) return 1;
    log::info("screenshot written to {}", o.screenshot);
    return code;
}

}  // namespace wex::app
