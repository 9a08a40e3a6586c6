// A gear-3 circle bomb (the red EliminatBomb, large size: radius 3) going off in the middle of a
// settled board of 200 colour balls on the real physics, with the prop registry, the pools and
// the level engine of play.
//
// Timed: from the tap through the frame that clears the first ring (the bomb swells for 0.15 s
// first, so that span is about ten frames). Counters (microseconds of main-thread CPU time,
// CLOCK_THREAD_CPUTIME_ID, so that other work on a shared machine does not count; mean per blast):
//   tap_frame_us        the frame of the tap itself
//   blast_frame_us      the frame whose tween completion queries the circle and clears ring 0
//   worst_ring_frame_us the slowest frame from the first ring until the bomb has left (the last
//                       ring, the refill and the special-piece pass), the worst of all blasts
//   cleared             pieces the rings collected (the energy the blast added)
// Each blast gets a fresh board built and settled outside the timed region.
#include <benchmark/benchmark.h>

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include <nlohmann/json.hpp>

#include "foundation/pool/game_pools.h"
#include "foundation/pool/pool.h"
#include "gameplay/level/game_manager.h"
#include "gameplay/pieces/color_ball.h"
#include "gameplay/pieces/piece_components.h"
#include "gameplay/progress/data_manager.h"
#include "gameplay/props/eliminat_bomb.h"
#include "gameplay/props/prop_components.h"
#include "platform/assets/template_library.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/game_object.h"
#include "platform/storage/record_store.h"

namespace {

using namespace wex;

// Main-thread CPU time, in microseconds.
double cpuMicros() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e6 + static_cast<double>(ts.tv_nsec) / 1e3;
}

constexpr int kBalls = 200;

double microsSince(double t) { return cpuMicros() - t; }

// A temporary assets folder: the shipped pool templates and one board of 200 balls, 11 and 10 to
// a row in a hexagonal pile, 8.4 wide (the shipped boards are 7.1 wide and would not hold it).
struct BenchAssets {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("wex-bench-props-" + std::to_string(::getpid()));
    std::unique_ptr<RecordStore> store;

    BenchAssets() {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "Level");
        std::filesystem::copy(std::filesystem::path(WEX_ASSETS_DIR) / "Pools", dir / "Pools",
                              std::filesystem::copy_options::recursive);
        std::ofstream(dir / "Level" / "Level1.json") << board().dump();
        store = std::make_unique<RecordStore>(dir / "records");
        RecordStore::setCurrent(store.get());
    }
    ~BenchAssets() {
        RecordStore::setCurrent(nullptr);
        store.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    static nlohmann::json board() {
        using nlohmann::json;
        const char* colours[] = {"Red", "Yellow", "Blue", "Green"};
        std::mt19937 rng(7);
        json balls = json::array();
        for (int n = 0, row = 0; n < kBalls; ++row) {
            const int across = row % 2 == 0 ? 11 : 10;
            const float x0 = row % 2 == 0 ? -3.7f : -3.33f;
            for (int i = 0; i < across && n < kBalls; ++i, ++n) {
                const std::string colour = colours[rng() % 4];
                balls.push_back(
                    {{"name", "Ball" + std::to_string(n)},
                     {"tag", "Ball"},
                     {"layer", 8},
                     {"transform", {{"position", {x0 + 0.74f * i, -5.63f + 0.645f * row}}, {"scale", 0.5}}},
                     {"components",
                      {{{"type", "ColorBall"}, {"fields", {{"ballType", "ColorBall"}, {"sort", colour}}}},
                       {{"type", "CircleCollider2D"}, {"fields", {{"radius", 0.74}}}},
                       {{"type", "Rigidbody2D"}, {"fields", json::object()}},
                       {{"type", "SpriteRenderer"},
                        {"fields", {{"sprite", "BallSprite/ColorBall_" + colour}, {"size", {1.48, 1.48}}}}}}}});
            }
        }
        json walls = {{"name", "DX"},
                      {"layer", 9},
                      {"components",
                       {{{"type", "EdgeCollider2D"},
                         {"fields", {{"points", {{-4.2, 14}, {-4.2, -6}, {4.2, -6}, {4.2, 14}}}, {"friction", 0.2}}}}}}};
        json setting = {
            {"startDownBall", false},
            {"downRangs", {{{"minRang", 0}, {"maxRang", 1000}, {"batch", 6}, {"downInterval", 0.1}}}},
            {"fallAllBall", 0},
            {"downPos", {{{"nowPos", {"DownPoint/DownLine"}}}}},
            {"RemainingSteps", 30},
            {"ballWeights", {{{"ballType", "ColorBall"}, {"colorType", "Yellow"}, {"weights", 10}}}},
        };
        return {{"name", "Level1"},
                {"components", {{{"type", "LevelSetting"}, {"fields", setting}}}},
                {"children",
                 {{{"name", "Terrain"}, {"children", {walls}}},
                  {{"name", "DefualGrid"}, {"children", {{{"name", "Tilemap"}}}}},
                  {{"name", "AllBall"}, {"children", balls}},
                  {{"name", "CameraPoint"}, {"children", {{{"name", "Stage0"}}}}},
                  {{"name", "DownPoint"},
                   {"transform", {{"position", {0, 13}}}},
                   {"children",
                    {{{"name", "DownLine"},
                      {"components", {{{"type", "SpriteRenderer"}, {"fields", {{"size", {6, 0.8}}}}}}}}}}}}}};
    }
};

// The level engine on the bench board, the pile settled, and a gear-3 bomb put in place of the
// ball nearest the middle of the pile and settled in turn.
struct BlastBoard {
    World world;
    GameManager* gm = nullptr;
    EliminatBomb* bomb = nullptr;

    explicit BlastBoard(const std::filesystem::path& assets) {
        registerPieceComponents();
        registerPropComponents();
        GameObject* poolRoot = world.createObject("Pool");
        poolRoot->AddComponent<Pool>();
        poolRoot->AddComponent<GamePools>();
        world.service<TemplateLibrary>().setRoot(assets);
        DataManager::Instance().Init();
        DataManager::Instance().data.UnlockLevel = 1;
        PropManger::Instance().Init();
        PropManger::Instance().ReadyNum = 0;
        gm = &world.createObject("GameManager")->AddComponent<GameManager>();
        world.tick();
        gm->LoadLevel();
        gm->nowConditionR.clear();  // no target: the level never ends under the blast
        world.runFor(3.0);          // past the start delay; the pile has come to rest

        const Vec2 middle{0, -2.0f};
        ColorBall* nearest = nullptr;
        float best = 1e9f;
        for (ColorBall* b : world.findObjectsOfType<ColorBall>()) {
            const float d = (b->transform().position().xy() - middle).length();
            if (d < best) best = d, nearest = b;
        }
        const Vec2 at = nearest->transform().position().xy();
        destroy(&nearest->gameObject());
        world.tick();
        bomb = dynamic_cast<EliminatBomb*>(gm->CreateProp(Porp_Size::大, at, SortType::Red, 3, false));
        world.runFor(1.0);
    }

    bool firstRingCleared() { return PhysicsWorld::of(world).gravity() == Vec2{0, 0}; }
};

void BM_GearThreeCircleBombOn200Balls(benchmark::State& state) {
    BenchAssets assets;
    double tapSum = 0, blastSum = 0, worst = 0, cleared = 0;
    std::int64_t blasts = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto board = std::make_unique<BlastBoard>(assets.dir);
        const Ref<Prop> bombSpawn = board->bomb->thisSpawn();
        const Vec2 at = board->bomb->transform().position().xy();
        const int energyBefore = board->gm->EliminatPower.value();
        state.ResumeTiming();

        double t = cpuMicros();
        board->gm->TapAt(at);
        board->world.tick();
        tapSum += microsSince(t);
        double frame = 0;
        for (int guard = 0; guard < 120 && !board->firstRingCleared(); ++guard) {
            t = cpuMicros();
            board->world.tick();
            frame = microsSince(t);
        }
        if (!board->firstRingCleared()) {
            state.SkipWithError("the bomb's first ring never went off");
            return;
        }
        blastSum += frame;

        state.PauseTiming();
        double worstRing = frame;
        for (int guard = 0; guard < 240 && bombSpawn; ++guard) {
            t = cpuMicros();
            board->world.tick();
            worstRing = std::max(worstRing, microsSince(t));
        }
        worst = std::max(worst, worstRing);
        const int collected = board->gm->EliminatPower.value() - energyBefore;  // every ring adds what it collected
        if (collected <= 0 || bombSpawn) {
            state.SkipWithError("the blast collected nothing, or the bomb never left the board");
            return;
        }
        cleared += collected;
        ++blasts;
        board.reset();
        state.ResumeTiming();
    }
    const double n = static_cast<double>(std::max<std::int64_t>(blasts, 1));
    state.counters["tap_frame_us"] = tapSum / n;
    state.counters["blast_frame_us"] = blastSum / n;
    state.counters["worst_ring_frame_us"] = worst;
    state.counters["cleared"] = cleared / n;
}
BENCHMARK(BM_GearThreeCircleBombOn200Balls)->Unit(benchmark::kMicrosecond)->Iterations(15);

}  // namespace

BENCHMARK_MAIN();
