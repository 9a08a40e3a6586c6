// One engine frame with 1,000 live objects that update, 500 running tweens on half of them and
// 500 pending one-shot timers (re-armed as they fire, so the count stays at 500).
#include <benchmark/benchmark.h>

#include <string>

#include "platform/time/timer_service.h"
#include "platform/tween/tweens.h"

namespace {

using namespace wex;

class Mover : public Component {
    WEX_COMPONENT(Mover)
public:
    float phase = 0;
    void Update() override { phase += world().clock().deltaTime(); }
};

void armTimer(TimerService& timers, Ref<Mover> owner, double delay) {
    timers.after(
        delay,
        [&timers, owner, delay] {
            if (Mover* m = owner.get()) ++m->phase;
            armTimer(timers, owner, delay);
        },
        owner);
}

void BM_EngineFrame(benchmark::State& state) {
    World world;
    TimerService& t = timers(world);
    for (int i = 0; i < 1000; ++i) {
        GameObject* go = world.createObject("obj" + std::to_string(i));
        auto& m = go->AddComponent<Mover>();
        if (i % 2 == 0) {
            float x = static_cast<float>(i % 20);
            tween::move(go->transform(), Vec2{x, 5}, 2.0f).setLoops(-1, LoopType::Yoyo);
        } else {
            armTimer(t, Ref<Mover>(&m), 0.05 + 0.01 * (i % 50));
        }
    }
    world.tick();
    for (auto _ : state) world.tick();
    state.counters["tweens"] = static_cast<double>(tweens(world).activeCount());
    state.counters["timers"] = static_cast<double>(t.pending());
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
