// The level sweep: every shipped level played by the autoplay bot on the real main scene
// (MainSceneBoot and LevelPlay, as `wexaloo --headless --level N --autoplay` plays it), each frame
// timed in main-thread CPU time (CLOCK_THREAD_CPUTIME_ID, so time the machine gives to other
// processes does not count). Reports the worst frame, the level it was in, and the mean frame.
//
// WEX_SWEEP_STRIDE=k plays every k-th level only (default 1: all of them); WEX_SWEEP_LEVELS=a-b
// plays levels a to b only; WEX_SWEEP_FRAMES caps the frames of one level (default 6,000, 100 s of
// play). WEX_SWEEP_SLOW_MS=t prints every frame slower than t ms (level, frame, time, and the
// CLOCK_MONOTONIC span it ran in) to stderr, to find what a slow frame does: samples of
// `perf record -k CLOCK_MONOTONIC` inside that span are that frame's.
#include <benchmark/benchmark.h>

#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "app/level_play.h"
#include "app/main_scene_boot.h"
#include "bridge/game_clock.h"
#include "gameplay/progress/progress_links.h"
#include "gameplay/progress/time_clock.h"
#include "gameplay/progress/time_mgr.h"
#include "platform/input/screen.h"

using namespace wex;

namespace {

double threadCpuNs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e9 + static_cast<double>(ts.tv_nsec);
}

double monotonicS() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

int envInt(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

int shippedLevels() {
    int n = 0;
    while (std::filesystem::exists(std::string(WEX_ASSETS_DIR) + "/Level/Level" + std::to_string(n + 1) + ".json")) ++n;
    return n;
}

void resetProgress() {
    ProgressLinks::Reset();
    TimeClock::Reset();
    TimeMgr::Instance().Reset();
}

struct LevelRun {
    double worstNs = 0, totalNs = 0;
    int frames = 0, worstFrame = 0;
    bool ended = false;
};

LevelRun playLevel(int level, int frameCap, double slowNs) {
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("wex-bench-sweep-" + std::to_string(::getpid()));
    std::filesystem::create_directories(data);
    LevelRun run;
    {
        GameTime::GameClock::ServerBaseUrl = "http://127.0.0.1:9";
        resetProgress();
        World world;
        world.service<Screen>().setWindowSize(static_cast<int>(Screen::kDesignWidth), static_cast<int>(Screen::kDesignHeight));
        // Without the tutorial, as a bot's run of the game is made.
        app::MainSceneBoot boot(world, {.seed = 1, .dataDir = data, .startLevel = level, .tutorial = false});
        app::LevelPlay play(world, {.level = level, .seed = 1, .autoplay = true});
        while (!play.ended() && run.frames < frameCap) {
            const double m0 = monotonicS();
            const double t0 = threadCpuNs();
            world.tick();
            const double ns = threadCpuNs() - t0;
            run.totalNs += ns;
            ++run.frames;
            if (ns > run.worstNs) run.worstNs = ns, run.worstFrame = run.frames;
            if (ns > slowNs)
                std::fprintf(stderr, "slow frame: level %d frame %d %.2f ms (monotonic %.6f to %.6f s)\n", level,
                             run.frames, ns / 1e6, m0, monotonicS());
        }
        run.ended = play.ended();
    }
    resetProgress();
    GameTime::GameClock::Reset();
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
    return run;
}

void BM_LevelSweepWorstFrame(benchmark::State& state) {
    const int stride = std::max(1, envInt("WEX_SWEEP_STRIDE", 1));
    const int frameCap = std::max(1, envInt("WEX_SWEEP_FRAMES", 6000));
    const double slowNs = envInt("WEX_SWEEP_SLOW_MS", 0) > 0 ? envInt("WEX_SWEEP_SLOW_MS", 0) * 1e6 : 1e30;
    const int levels = shippedLevels();
    int first = 1, last = levels;
    if (const char* range = std::getenv("WEX_SWEEP_LEVELS"); range && *range) {
        first = std::atoi(range);
        const char* dash = std::strchr(range, '-');
        last = std::min(levels, dash ? std::atoi(dash + 1) : first);
    }
    if (levels == 0) {
        state.SkipWithError("no shipped level found");
        return;
    }
    double worstNs = 0, totalNs = 0;
    std::int64_t frames = 0;
    int worstLevel = 0, worstFrame = 0, played = 0, ended = 0;
    for (auto _ : state) {
        for (int level = first; level <= last; level += stride) {
            const LevelRun r = playLevel(level, frameCap, slowNs);
            if (r.frames == 0) {
                state.SkipWithError(("level " + std::to_string(level) + " ran no frame").c_str());
                return;
            }
            if (r.worstNs > worstNs) worstNs = r.worstNs, worstLevel = level, worstFrame = r.worstFrame;
            totalNs += r.totalNs;
            frames += r.frames;
            ++played;
            ended += r.ended ? 1 : 0;
        }
    }
    if (played == 0) {
        state.SkipWithError("WEX_SWEEP_LEVELS names no shipped level");
        return;
    }
    state.counters["levels"] = played;
    state.counters["levels_ended"] = ended;
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["worst_frame_ms"] = worstNs / 1e6;
    state.counters["worst_level"] = worstLevel;
    state.counters["worst_level_frame"] = worstFrame;
    state.counters["mean_frame_us"] = totalNs / static_cast<double>(frames) / 1000;
}
BENCHMARK(BM_LevelSweepWorstFrame)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
