// The level engine's hot paths on the real physics board: a tap that clears a 30-ball group on a
// board of 150 resting balls, a frame while the board refills, loading level 1, and the idle
// hint's frame over 150 balls.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <memory>
#include <string>

#include "foundation/pool/game_pools.h"
#include "foundation/pool/pool.h"
#include "gameplay/level/game_manager.h"
#include "gameplay/pieces/piece_components.h"
#include "gameplay/progress/data_manager.h"
#include "gameplay/progress/game_data.h"
#include "platform/assets/template_library.h"
#include "platform/physics/collider2d.h"
#include "platform/pool/pool_service.h"
#include "platform/render/sprite_renderer.h"
#include "platform/storage/record_store.h"

namespace {

using namespace wex;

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

struct Board {
    TempStore records;
    World world;
    GameManager* gm = nullptr;

    Board() {
        registerPieceComponents();
        // The scene's pool root, as the main scene has it.
        GameObject* poolRoot = world.createObject("Pool");
        poolRoot->AddComponent<Pool>();
        poolRoot->AddComponent<GamePools>();
        world.service<TemplateLibrary>().setRoot(WEX_ASSETS_DIR);
        DataManager::Instance().Init();
        DataManager::Instance().data.UnlockLevel = 1;
        gm = &world.createObject("GameManager")->AddComponent<GameManager>();
        world.tick();
    }
    void startLevelOne() {
        gm->LoadLevel();
        world.runFor(GameManager::kStartDelay + 0.05);
    }
    // 150 still balls in a 15 x 10 grid; the 6 x 5 block at the lower left is red, the rest in
    // four colours that never touch their own.
    Vec2 placeGrid() {
        const SortType others[] = {SortType::Blue, SortType::Green, SortType::Yellow, SortType::Purple};
        for (int row = 0; row < 10; ++row)
            for (int col = 0; col < 15; ++col) {
                const bool red = row < 5 && col < 6;
                const SortType s = red ? SortType::Red : others[(row * 2 + col) % 4];
                GameObject* go = world.createObject("B", &gm->allBallParent->gameObject());
                go->setTag("Ball");
                go->setLayer(kBallLayer);
                go->transform().setLocalScale(0.5f);
                go->transform().setPosition(Vec2{-3.2f + col * 0.45f, -4.5f + row * 0.74f});
                go->AddComponent<CircleCollider2D>().setRadius(0.74f);
                go->AddComponent<SpriteRenderer>();
                auto& b = go->AddComponent<ColorBall>();
                b.ballType = BallType::ColorBall;
                b.sort = s;
            }
        world.tick();
        return {-3.2f, -4.5f};
    }
};

void BM_TapClearsThirtyOf150(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto board = std::make_unique<Board>();
        board->startLevelOne();
        // Level 1's own board is taken away so that only the grid is there.
        for (ColorBall* b : board->world.findObjectsOfType<ColorBall>()) destroy(&b->gameObject());
        board->gm->colorBalls.clear();
        board->gm->batchDownList.clear();
        board->world.tick();
        const Vec2 tap = board->placeGrid();
        // In play the pool holds the balls of earlier clears; the refill reuses them.
        board->world.service<PoolService>().prewarm("BallPool", "Ball", 40);
        state.ResumeTiming();
        board->gm->TapAt(tap);
        state.PauseTiming();
        benchmark::DoNotOptimize(board->gm->LevelScore.value());
        board.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TapClearsThirtyOf150)->Unit(benchmark::kMicrosecond)->Iterations(20);

void BM_FrameDuringRefill(benchmark::State& state) {
    Board board;
    board.startLevelOne();
    board.world.runFor(6.0);
    board.gm->nowConditionR.clear();    // no target, so the level never ends
    board.gm->level->fallAllBall = 60;  // every clear leaves a deficit to refill
    int taps = 0;
    for (auto _ : state) {
        if (board.gm->batchDownList.empty()) {
            ++taps;
            state.PauseTiming();
            board.gm->RunIdleHint();
            if (!board.gm->tempMaxNumberBall.empty()) {
                board.gm->RemainingSteps.set(30);
                board.gm->TapAt(board.gm->tempMaxNumberBall.front()->transform().position().xy());
            }
            state.ResumeTiming();
        }
        board.world.tick();
    }
    state.counters["balls"] = static_cast<double>(board.gm->colorBalls.size());
    state.counters["taps"] = taps;
}
BENCHMARK(BM_FrameDuringRefill)->Unit(benchmark::kMicrosecond);

void BM_LoadLevelOne(benchmark::State& state) {
    Board board;
    for (auto _ : state) {
        board.gm->LoadLevel();
        state.PauseTiming();
        board.gm->DestoryLevel();
        board.world.tick();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadLevelOne)->Unit(benchmark::kMillisecond);

void BM_IdleHintFrameOn150(benchmark::State& state) {
    Board board;
    board.startLevelOne();
    for (ColorBall* b : board.world.findObjectsOfType<ColorBall>()) destroy(&b->gameObject());
    board.gm->colorBalls.clear();
    board.world.tick();
    board.placeGrid();
    for (auto _ : state) {
        // The hint comes every few seconds in play, so its markers are back in their pool by then.
        state.PauseTiming();
        board.world.runFor(3.2);
        board.gm->noClickTime = board.gm->willClickTimes + 2;  // the hint is due this frame
        state.ResumeTiming();
        board.world.tick();
    }
    state.counters["hinted"] = static_cast<double>(board.gm->tempMaxNumberBall.size());
}
BENCHMARK(BM_IdleHintFrameOn150)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
