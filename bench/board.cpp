// The level engine's hot paths on the real physics board, each on a settled pile of real balls
// (pool-spawned colour balls with their bodies, as the drops make them) on level 1's board:
//  - a tap on a group, timed from the tap through every frame of the clear until the last ball of
//    the group is gone (all frames, and the worst one), on 150 and 300 balls;
//  - the idle hint's frame, on 150 and 300 balls;
//  - a frame while the board refills, timed only in frames that have a drop queued;
//  - loading the heaviest shipped level (the most balls to drop) with its first frames up to the
//    first physics step, which builds the bodies of what the level places (its balls come later,
//    with the first drops after the start delay).
// Each checks it did that work (a group cleared, drops queued, a hint marked, balls built).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "foundation/pool/game_pools.h"
#include "foundation/pool/pool.h"
#include "gameplay/level/game_manager.h"
#include "gameplay/level/level_setting.h"
#include "gameplay/pieces/piece_components.h"
#include "gameplay/progress/data_manager.h"
#include "gameplay/progress/game_data.h"
#include "platform/assets/template_library.h"
#include "platform/physics/physics_world.h"
#include "platform/pool/pool_service.h"
#include "platform/storage/record_store.h"

namespace {

using namespace wex;
// Main-thread CPU time: on a shared machine, time given to other processes does not count.
double cpuNs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e9 + static_cast<double>(ts.tv_nsec);
}
double nsSince(double t0) { return cpuNs() - t0; }

// A record store in a fresh temporary folder for the analytics the level load counts.
struct TempStore {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("wex-bench-board-" + std::to_string(::getpid()));
    std::unique_ptr<RecordStore> store;
    TempStore() {
        std::filesystem::create_directories(dir);
        store = std::make_unique<RecordStore>(dir);
        RecordStore::setCurrent(store.get());
    }
    ~TempStore() {
        RecordStore::setCurrent(nullptr);
        store.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

// The shipped level (1..250, where the number is the template) with the most balls on its board.
// The level whose load builds the most: the most pieces with bodies placed in its file (built by
// the first physics step after the load), then the most balls it drops.
int heaviestLevel(int* bodiesOut) {
    const std::regex fall("\"fallAllBall\"\\s*:\\s*(\\d+)");
    const std::regex body("\"Rigidbody2D\"");
    int best = 1;
    std::pair<long, int> most{-1, -1};
    for (int n = 1; n <= 250; ++n) {
        std::ifstream in(std::string(WEX_ASSETS_DIR) + "/Level/Level" + std::to_string(n) + ".json");
        if (!in) continue;
        std::stringstream text;
        text << in.rdbuf();
        const std::string s = text.str();
        std::smatch m;
        const int balls = std::regex_search(s, m, fall) ? std::stoi(m[1]) : 0;
        const long bodies = std::distance(std::sregex_iterator(s.begin(), s.end(), body), std::sregex_iterator());
        if (std::pair{bodies, balls} > most) most = {bodies, balls}, best = n;
    }
    if (bodiesOut) *bodiesOut = static_cast<int>(most.first);
    return best;
}

struct Board {
    TempStore records;
    World world;
    GameManager* gm = nullptr;

    explicit Board(int level = 1) {
        registerPieceComponents();
        // The scene's pool root, as the main scene has it.
        GameObject* poolRoot = world.createObject("Pool");
        poolRoot->AddComponent<Pool>();
        poolRoot->AddComponent<GamePools>();
        world.service<TemplateLibrary>().setRoot(WEX_ASSETS_DIR);
        DataManager::Instance().Init();
        DataManager::Instance().data.UnlockLevel = level;
        gm = &world.createObject("GameManager")->AddComponent<GameManager>();
        world.tick();
    }
    void startLevel() {
        gm->LoadLevel();
        world.runFor(GameManager::kStartDelay + 0.05);
    }
    // Level 1's own balls are taken off; `count` colour balls are dropped in rows over the board
    // (the lower left 6 x 5 block red, the rest in four colours that never sit beside their own)
    // and left to settle. Returns a point on the red block.
    Vec2 settledPile(int count) {
        for (const Ref<ColorBall>& r : gm->colorBalls)
            if (ColorBall* b = r.get()) Pool::Instance().Despawn(Pool::Ball_PoolName, &b->transform());
        gm->colorBalls.clear();
        gm->batchDownList.clear();
        gm->nowConditionR.clear();  // no target: the level never ends while it is measured
        world.tick();
        Transform* parent = gm->level ? gm->level->AllBallParent.get() : nullptr;
        if (!parent) return {};
        const SortType others[] = {SortType::Blue, SortType::Green, SortType::Yellow, SortType::Purple};
        constexpr int kPerRow = 9;
        for (int i = 0; i < count; ++i) {
            const int row = i / kPerRow, col = i % kPerRow;
            const bool red = row < 5 && col < 6;
            Transform& t = Pool::Instance().Spawn(Pool::Ball_PoolName, GameManager::GetParfabName(BallType::ColorBall));
            t.setParent(parent);
            t.gameObject().SetActive(true);
            t.GetComponent<Ball>()->Init(red ? SortType::Red : others[(row * 2 + col) % 4], false, 0);
            if (auto* cb = t.GetComponent<ColorBall>()) gm->addColorBall(*cb);
            t.setPosition(Vec2{-3.0f + static_cast<float>(col) * 0.76f, -4.6f + static_cast<float>(row) * 0.76f});
        }
        world.runFor(8.0);  // long enough for the pile to come to rest
        gm->RemainingSteps.set(1000);
        return {-3.0f + 0.76f, -4.6f + 0.76f};
    }
    int balls() const {
        return static_cast<int>(std::count_if(gm->colorBalls.begin(), gm->colorBalls.end(), [](auto& r) { return r.alive(); }));
    }
    int awakeBodies() {
        int n = 0;
        for (b2Body* b = PhysicsWorld::of(world).box2d().GetBodyList(); b; b = b->GetNext())
            if (b->GetType() == b2_dynamicBody && b->IsEnabled() && b->IsAwake()) ++n;
        return n;
    }
    // The group a tap at `p` clears, pinned so that a ball handed back to its pool reads as gone.
    std::vector<Ref<Ball>> groupAt(Vec2 p) {
        const RaycastHit2D hit = PhysicsWorld::of(world).raycast(p, Vec2{}, GameManager::kPickDistance);
        Ball* tapped = hit.collider ? hit.collider->GetComponent<Ball>() : nullptr;
        if (!tapped) return {};
        gm->CollectSameRangBall(*tapped, false);
        std::vector<Ref<Ball>> group;
        for (const Ref<Ball>& r : gm->ClickSameBall)
            if (Ball* b = r.get()) group.push_back(Ref<Ball>::pinned(b));
        gm->ClickSameBall.clear();
        gm->ClickSpecailBall.clear();
        return group;
    }
};

bool anyAlive(const std::vector<Ref<Ball>>& group) {
    return std::any_of(group.begin(), group.end(), [](const Ref<Ball>& r) { return r.alive() && !r->isEliminat; });
}
bool allGone(const std::vector<Ref<Ball>>& group) {
    return std::none_of(group.begin(), group.end(), [](const Ref<Ball>& r) { return r.alive(); });
}

// From the tap to the frame in which the last ball of the group has gone back to its pool.
void BM_TapClearsGroup(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    double worstFrameNs = 0, framesNs = 0, tapNs = 0;
    std::int64_t frames = 0, cleared = 0, pile = 0;
    constexpr int kFrameCap = 600;
    for (auto _ : state) {
        state.PauseTiming();
        auto board = std::make_unique<Board>();
        board->startLevel();
        const Vec2 tap = board->settledPile(count);
        pile = board->balls();
        const std::vector<Ref<Ball>> group = board->groupAt(tap);
        if (group.size() < 2 || !anyAlive(group)) {
            state.SkipWithError("the tap point holds no group");
            return;
        }
        state.ResumeTiming();
        const double t0 = cpuNs();
        board->gm->TapAt(tap);
        tapNs += nsSince(t0);
        int n = 0;
        for (; n < kFrameCap && !allGone(group); ++n) {
            const double f0 = cpuNs();
            board->world.tick();
            const double ns = nsSince(f0);
            framesNs += ns;
            worstFrameNs = std::max(worstFrameNs, ns);
        }
        state.PauseTiming();
        if (!allGone(group)) {
            state.SkipWithError("the group was still on the board after 600 frames");
            return;
        }
        frames += n;
        cleared += static_cast<std::int64_t>(group.size());
        board.reset();
        state.ResumeTiming();
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["pile"] = static_cast<double>(pile);
    state.counters["cleared"] = static_cast<double>(cleared) / runs;
    state.counters["frames"] = static_cast<double>(frames) / runs;
    state.counters["tap_us"] = tapNs / runs / 1000;
    state.counters["frame_mean_us"] = framesNs / static_cast<double>(frames) / 1000;
    state.counters["frame_worst_us"] = worstFrameNs / 1000;
}
BENCHMARK(BM_TapClearsGroup)->Arg(150)->Arg(300)->Unit(benchmark::kMillisecond)->Iterations(5);

// Only frames that begin with a drop queued are timed; the taps that queue them are not.
void BM_FrameDuringRefill(benchmark::State& state) {
    Board board;
    board.startLevel();
    board.world.runFor(6.0);
    board.gm->nowConditionR.clear();    // no target, so the level never ends
    board.gm->level->fallAllBall = 60;  // every clear leaves a deficit to refill
    int taps = 0;
    std::int64_t timed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (int guard = 0; board.gm->batchDownList.empty() && guard < 600; ++guard) {
            board.gm->RunIdleHint();
            if (!board.gm->tempMaxNumberBall.empty()) {
                board.gm->RemainingSteps.set(30);
                if (Ball* b = board.gm->tempMaxNumberBall.front().get()) {
                    board.gm->TapAt(b->transform().position().xy());
                    ++taps;
                }
            }
            if (board.gm->batchDownList.empty()) board.world.tick();
        }
        if (board.gm->batchDownList.empty()) {
            state.SkipWithError("no drop could be queued");
            return;
        }
        state.ResumeTiming();
        board.world.tick();
        ++timed;
    }
    state.counters["balls"] = static_cast<double>(board.gm->colorBalls.size());
    state.counters["taps"] = taps;
    state.counters["timed_frames_with_drop_queued"] = static_cast<double>(timed);
}
BENCHMARK(BM_FrameDuringRefill)->Unit(benchmark::kMicrosecond)->Iterations(300);

// The load and the first frame after it, in which the level's bodies are built.
void BM_LoadHeaviestLevel(benchmark::State& state) {
    int placedBodies = 0;
    const int level = heaviestLevel(&placedBodies);
    Board board(level);
    // Bodies come and go with the physics steps after their objects: frames run until one has
    // been taken (a destroyed object's body goes at the step after the frame that frees it).
    const auto untilPhysicsStep = [&board] {
        PhysicsWorld& physics = PhysicsWorld::of(board.world);
        const std::int64_t steps = physics.stepCount();
        for (int guard = 0; guard < 3 && physics.stepCount() == steps; ++guard) board.world.tick();
    };
    // The engine may have loaded a level at its start; each timed load begins from an empty board.
    board.gm->DestoryLevel();
    untilPhysicsStep();
    untilPhysicsStep();
    std::int64_t bodiesBuilt = 0;
    for (auto _ : state) {
        PhysicsWorld& physics = PhysicsWorld::of(board.world);
        const std::int64_t before = physics.box2d().GetBodyCount();
        board.gm->LoadLevel();
        // The first physics step builds the bodies of what the level places (a 1/60 s frame may
        // fall short of the 1/50 s step).
        untilPhysicsStep();
        state.PauseTiming();
        bodiesBuilt = PhysicsWorld::of(board.world).box2d().GetBodyCount() - before;
        if (!board.gm->level.alive() || board.gm->level->gameObject().childCount() == 0) {
            state.SkipWithError("the level was not built");
            return;
        }
        board.gm->DestoryLevel();
        untilPhysicsStep();
        untilPhysicsStep();
        state.ResumeTiming();
    }
    if (bodiesBuilt < placedBodies) {
        state.SkipWithError("the first physics step built fewer bodies than the level places");
        return;
    }
    state.counters["level"] = level;
    state.counters["placed_bodies"] = placedBodies;
    state.counters["bodies_built"] = static_cast<double>(bodiesBuilt);
}
BENCHMARK(BM_LoadHeaviestLevel)->Unit(benchmark::kMillisecond);

void BM_IdleHintFrame(benchmark::State& state) {
    Board board;
    board.startLevel();
    board.settledPile(static_cast<int>(state.range(0)));
    std::size_t hinted = 0;
    for (auto _ : state) {
        // The hint comes every few seconds in play, so its markers are back in their pool by then.
        state.PauseTiming();
        board.world.runFor(3.2);
        board.gm->tempMaxNumberBall.clear();
        board.gm->noClickTime = board.gm->willClickTimes + 2;  // the hint is due this frame
        state.ResumeTiming();
        board.world.tick();
        state.PauseTiming();
        hinted = board.gm->tempMaxNumberBall.size();
        if (hinted == 0) {
            state.SkipWithError("the hint marked no group");
            return;
        }
        state.ResumeTiming();
    }
    state.counters["balls"] = board.balls();
    state.counters["awake_bodies"] = board.awakeBodies();
    state.counters["hinted"] = static_cast<double>(hinted);
}
BENCHMARK(BM_IdleHintFrame)->Arg(150)->Arg(300)->Unit(benchmark::kMicrosecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
