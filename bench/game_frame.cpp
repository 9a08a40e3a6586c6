// The whole game's frame against the Box2D floor: the real main scene (MainSceneBoot, the code
// `wexaloo` runs: level engine, HUD, UI canvases, cameras) on level 1 with its board filled up to
// 100, 300 and 1,000 colour balls, against the raw Box2D step of a copy of the same world.
//
// The copy is taken once the balls are built: every body and solid fixture of the game's Box2D
// world, with the same layer filter. Then the two run alternately in one process: one game frame
// (1/60 s; the physics takes its fixed 1/50 s steps, so a frame holds zero, one or two), then as
// many raw steps as the frame took. The ratio is the game's time over Box2D's for the same
// simulated time, both in main-thread CPU time. Each run checks the board kept its balls and that
// physics steps were taken.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <time.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "app/main_scene_boot.h"
#include "bridge/game_clock.h"
#include "foundation/pool/pool.h"
#include "gameplay/level/game_manager.h"
#include "gameplay/level/level_setting.h"
#include "gameplay/pieces/ball.h"
#include "gameplay/progress/progress_links.h"
#include "gameplay/progress/time_clock.h"
#include "gameplay/progress/time_mgr.h"
#include "platform/physics/physics_world.h"

using namespace wex;

namespace {

// Main-thread CPU time: on a shared machine, time given to other processes does not count.
double cpuNs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e9 + static_cast<double>(ts.tv_nsec);
}

void resetProgress() {
    ProgressLinks::Reset();
    TimeClock::Reset();
    TimeMgr::Instance().Reset();
}

// The game's Box2D pairs fixtures through its layer matrix; the copy asks the same question of a
// table filled from it, so both worlds solve the same contacts.
class CopiedLayerFilter : public b2ContactFilter {
public:
    std::unordered_map<std::uintptr_t, int> layerOf;  // fixture user data (collider id) -> layer
    const PhysicsWorld* physics = nullptr;
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        auto ia = layerOf.find(a->GetUserData().pointer), ib = layerOf.find(b->GetUserData().pointer);
        if (ia == layerOf.end() || ib == layerOf.end()) return false;
        return physics->layersCollide(ia->second, ib->second);
    }
};

// A copy of every enabled body and solid fixture of the game's Box2D world.
struct RawCopy {
    b2World world{b2Vec2(0, 0)};
    CopiedLayerFilter filter;
    int bodies = 0;

    explicit RawCopy(PhysicsWorld& physics) {
        b2World& from = physics.box2d();
        world.SetGravity(from.GetGravity());
        world.SetAllowSleeping(from.GetAllowSleeping());
        filter.physics = &physics;
        world.SetContactFilter(&filter);
        for (b2Body* b = from.GetBodyList(); b; b = b->GetNext()) {
            if (!b->IsEnabled()) continue;
            b2BodyDef def;
            def.type = b->GetType();
            def.position = b->GetPosition();
            def.angle = b->GetAngle();
            def.linearVelocity = b->GetLinearVelocity();
            def.angularVelocity = b->GetAngularVelocity();
            def.linearDamping = b->GetLinearDamping();
            def.angularDamping = b->GetAngularDamping();
            def.allowSleep = b->IsSleepingAllowed();
            def.awake = b->IsAwake();
            def.fixedRotation = b->IsFixedRotation();
            def.bullet = b->IsBullet();
            def.gravityScale = b->GetGravityScale();
            b2Body* copy = world.CreateBody(&def);
            for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
                if (f->IsSensor()) continue;  // the game finds its triggers outside Box2D
                b2FixtureDef fd;
                fd.shape = f->GetShape();
                fd.density = f->GetDensity();
                fd.friction = f->GetFriction();
                fd.restitution = f->GetRestitution();
                fd.filter = f->GetFilterData();
                fd.userData.pointer = f->GetUserData().pointer;
                copy->CreateFixture(&fd);
                if (Collider2D* c = physics.colliderOf(*f)) filter.layerOf[f->GetUserData().pointer] = c->gameObject().layer();
            }
            b2MassData md;
            b->GetMassData(&md);
            copy->SetMassData(&md);
            ++bodies;
        }
    }
    void step() { world.Step(PhysicsWorld::kFixedStep, PhysicsWorld::kVelocityIterations, PhysicsWorld::kPositionIterations); }
};

// A fresh data folder for the game's records, removed afterwards.
struct TempFolder {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("wex-bench-game-" + std::to_string(::getpid()));
    TempFolder() { std::filesystem::create_directories(dir); }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::filesystem::path path() const { return dir; }
};

// The main scene on level 1, its board filled up to `balls` colour balls in a block above the pile.
struct Game {
    TempFolder data;
    std::unique_ptr<World> world;
    std::optional<app::MainSceneBoot> boot;

    explicit Game(int balls) {
        GameTime::GameClock::ServerBaseUrl = "http://127.0.0.1:9";
        resetProgress();
        world = std::make_unique<World>();
        boot.emplace(*world, app::BootConfig{.seed = 1, .dataDir = data.path(), .startLevel = 1, .tutorial = false});
        world->runFor(GameManager::kStartDelay + 1.0);
        GameManager& gm = GameManager::Instance();
        gm.nowConditionR.clear();  // no target: the level never ends while it is measured
        Transform* parent = gm.level ? gm.level->AllBallParent.get() : nullptr;
        if (!parent) return;
        const SortType colours[] = {SortType::Red, SortType::Blue, SortType::Green, SortType::Yellow};
        const int have = static_cast<int>(gm.colorBalls.size());
        for (int i = 0; have + i < balls; ++i) {
            Transform& t = Pool::Instance().Spawn(Pool::Ball_PoolName, GameManager::GetParfabName(BallType::ColorBall));
            t.setParent(parent);
            t.gameObject().SetActive(true);
            Ball* b = t.GetComponent<Ball>();
            b->Init(colours[i % 4], false, 0);
            if (auto* cb = t.GetComponent<ColorBall>()) gm.addColorBall(*cb);
            // Rows of 9 touching balls over the board's width, stacked upward above the level's own.
            t.setPosition(Vec2{-3.0f + static_cast<float>(i % 9) * 0.76f, 2.0f + static_cast<float>(i / 9) * 0.76f});
        }
        PhysicsWorld::of(*world).sync();  // the new bodies are built now, before the copy is taken
        world->tick();
    }
    ~Game() {
        boot.reset();
        world.reset();
        resetProgress();
        GameTime::GameClock::Reset();
    }
    int balls() const { return static_cast<int>(GameManager::Instance().colorBalls.size()); }
};

void BM_GameFrameVsRawStep(benchmark::State& state) {
    const int wanted = static_cast<int>(state.range(0));
    Game game(wanted);
    if (game.balls() < wanted) {
        state.SkipWithError(("the board holds " + std::to_string(game.balls()) + " balls").c_str());
        return;
    }
    PhysicsWorld& physics = PhysicsWorld::of(*game.world);
    RawCopy raw(physics);
    double gameNs = 0, rawNs = 0, worstNs = 0;
    std::int64_t steps = 0;
    for (auto _ : state) {
        const std::int64_t before = physics.stepCount();
        const double t0 = cpuNs();
        game.world->tick();
        const double t1 = cpuNs();
        const std::int64_t taken = physics.stepCount() - before;
        for (std::int64_t i = 0; i < taken; ++i) raw.step();
        const double t2 = cpuNs();
        const double frameNs = t1 - t0;
        gameNs += frameNs;
        worstNs = std::max(worstNs, frameNs);
        rawNs += t2 - t1;
        steps += taken;
    }
    if (steps == 0 || game.balls() < wanted) {
        state.SkipWithError("the game took no physics step, or lost balls while measured");
        return;
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["balls"] = game.balls();
    state.counters["bodies_copied"] = raw.bodies;
    state.counters["game_us_per_step"] = gameNs / static_cast<double>(steps) / 1000;
    state.counters["raw_us_per_step"] = rawNs / static_cast<double>(steps) / 1000;
    state.counters["game_frame_us"] = gameNs / frames / 1000;
    state.counters["worst_frame_us"] = worstNs / 1000;
    state.counters["ratio"] = gameNs / rawNs;
}
// 600 frames: ten seconds of play, the new balls falling onto the pile and settling.
BENCHMARK(BM_GameFrameVsRawStep)->Arg(100)->Arg(300)->Arg(1000)->Iterations(600)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
