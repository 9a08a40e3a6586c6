// One engine frame (with one physics step) over 300 balls, half resting and half falling, against
// a bare Box2D step of the same scene; and one circle-overlap query on that pile.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <memory>

#include "platform/physics/physics_world.h"

using namespace wex;

namespace {

// Times the engine's frame and a bare Box2D step on equal terms by building both scenes from the
// same walls, spots and radius. ballSpot and kWalls are the shared geometry, so a change there
// reaches both sides, while gravity and fixture material are set only in RawScene. Each
// constructor builds a complete scene; afterwards frame() or step() advances it by one fixed step.
// The overlap benchmark uses EngineScene alone and queries it through its physics reference.
constexpr int kBalls = 300;
constexpr float kRadius = 0.37f;
constexpr float kWidth = 12;
constexpr int kStepsPerScene = 100;  // a scene is rebuilt before its falling half has landed

// Lays the balls out in rows of 15, 0.78 apart, which leaves 0.04 between circles of radius 0.37.
// Ball 0 sits at (-5.5, 0.4), just above the floor at y = 0. Ball 150 opens row 10 at y = 0.4 +
// 7.8 + 6 = 14.2, while the top resting row is at 7.42.
Vec2 ballSpot(int i) {
    int perRow = 15;
    float x = -kWidth / 2 + 0.5f + static_cast<float>(i % perRow) * 0.78f;
    float y = 0.4f + static_cast<float>(i / perRow) * 0.78f;
    if (i >= kBalls / 2) y += 6;  // the falling half starts above the pile
    // A row holds an odd number of balls, so a ball and the one above it differ in parity: ball 0
    // gets no shift and ball 15 gets 0.01. Without this the columns would start exactly vertical.
    return {x + (i % 2 ? 0.01f : 0), y};
}

struct Wall {
    Vec2 c, size;
};
// Centre and full size of each box: a floor whose top is y = 0, and two sides whose inner faces
// are at x = -6 and x = 6.
const Wall kWalls[] = {{{0, -0.5f}, {kWidth + 2, 1}}, {{-kWidth / 2 - 0.5f, 15}, {1, 30}}, {{kWidth / 2 + 0.5f, 15}, {1, 30}}};

struct EngineScene {
    std::unique_ptr<World> world = std::make_unique<World>();
    // Initialised from *world, so it must stay declared after world.
    PhysicsWorld& physics = PhysicsWorld::of(*world);
    EngineScene() {
        for (auto& w : kWalls) {
            GameObject* go = world->createObject("wall");
            go->transform().setPosition(w.c);
            go->AddComponent<BoxCollider2D>().setSize(w.size);
        }
        GameObject* board = world->createObject("board");
        for (int i = 0; i < kBalls; ++i) {
            GameObject* go = world->createObject("ball", board);
            go->transform().setPosition(ballSpot(i));
            go->AddComponent<Rigidbody2D>();
            go->AddComponent<CircleCollider2D>().setRadius(kRadius);
        }
        physics.sync();
    }
    void frame() { world->tickMeasured(PhysicsWorld::kFixedStepMicros); }
};

struct RawScene {
    b2World world{b2Vec2(0, -9.81f)};
    RawScene() {
        for (auto& w : kWalls) {
            b2BodyDef def;
            def.position.Set(w.c.x, w.c.y);
            b2PolygonShape box;
            // SetAsBox takes half extents, while Wall holds full sizes.
            box.SetAsBox(w.size.x / 2, w.size.y / 2);
            world.CreateBody(&def)->CreateFixture(&box, 1);
        }
        for (int i = 0; i < kBalls; ++i) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            Vec2 p = ballSpot(i);
            def.position.Set(p.x, p.y);
            b2CircleShape c;
            c.m_radius = kRadius;
            b2FixtureDef fd;
            fd.shape = &c;
            fd.density = 1;
            fd.friction = 0.4f;
            world.CreateBody(&def)->CreateFixture(&fd);
        }
    }
    void step() { world.Step(PhysicsWorld::kFixedStep, PhysicsWorld::kVelocityIterations, PhysicsWorld::kPositionIterations); }
};

// Both scenes advance in lock step and are timed side by side, so the ratio compares like with like.
void BM_EngineFrameVsRawStep(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    double engineNs = 0, rawNs = 0;
    std::int64_t n = 0;
    std::unique_ptr<EngineScene> engine;
    std::unique_ptr<RawScene> raw;
    // Starting at the limit makes the first iteration build the scenes, so the 2000 iterations use
    // 20 scenes.
    int stepInScene = kStepsPerScene;
    for (auto _ : state) {
        if (stepInScene == kStepsPerScene) {
            state.PauseTiming();
            engine = std::make_unique<EngineScene>();
            raw = std::make_unique<RawScene>();
            stepInScene = 0;
            state.ResumeTiming();
        }
        auto t0 = Clock::now();
        raw->step();
        auto t1 = Clock::now();
        engine->frame();
        auto t2 = Clock::now();
        rawNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
        engineNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
        ++n;
        ++stepInScene;
    }
    state.counters["engine_us"] = engineNs / static_cast<double>(n) / 1000;
    state.counters["raw_us"] = rawNs / static_cast<double>(n) / 1000;
    // A ratio of the two totals, not a mean of per-step ratios.
    state.counters["ratio"] = engineNs / rawNs;
}
BENCHMARK(BM_EngineFrameVsRawStep)->Iterations(2000)->Unit(benchmark::kMicrosecond);

void BM_CircleOverlapOnPile(benchmark::State& state) {
    EngineScene scene;
    for (int i = 0; i < 150; ++i) scene.frame();  // let the pile form
    std::size_t found = 0;
    for (auto _ : state) {
        // The pile is not advanced inside the loop, so each iteration repeats the same query, with
        // radius 0.87.
        auto hits = scene.physics.overlapCircle({0, 2}, 0.5f + 0.37f);
        found = hits.size();
        benchmark::DoNotOptimize(hits.data());
    }
    state.counters["colliders_found"] = static_cast<double>(found);
}
BENCHMARK(BM_CircleOverlapOnPile)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
