// One frame of the engine with 1,000 live objects that update, 500 pending timers (intervals of
// 0.1 s to 1 s, owned by those objects) and 500 routines waiting in a loop.
#include <benchmark/benchmark.h>

#include "platform/time/routine_service.h"
#include "platform/time/timer_service.h"

namespace {

using namespace wex;

class Spinner : public Component {
    WEX_COMPONENT(Spinner)
public:
    int updates = 0;
    int ticks = 0;
    void Update() override { ++updates; }
};

Routine pulse(Ref<Spinner> self, double gap) {
    for (;;) {
        co_await waitSeconds(gap);
        if (self) ++self->ticks;
    }
}

void BM_FrameWithTimersAndRoutines(benchmark::State& state) {
    World world;
    TimerService& t = timers(world);
    for (int i = 0; i < 1000; ++i) {
        auto& s = world.createObject("obj" + std::to_string(i))->AddComponent<Spinner>();
        double gap = 0.1 + 0.9 * (i % 10) / 9.0;
        if (i % 2 == 0)
            t.every(
                gap, [&s] { ++s.ticks; }, Ref<Spinner>(&s));
        else
            startRoutine(s, pulse(Ref<Spinner>(&s), gap));
    }
    world.tick();
    for (auto _ : state) world.tick();
    state.counters["timers"] = static_cast<double>(t.pending());
    state.counters["routines"] = static_cast<double>(routines(world).running());
}
BENCHMARK(BM_FrameWithTimersAndRoutines)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
