// One frame of the tween service with 500 running tweens, each on its own object: moves, scales,
// rotations and shakes mixed, all looping forever so every frame does the same work.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/scene/world.h"
#include "platform/tween/tweens.h"

namespace {

using namespace wex;

void BM_TweenFrame500(benchmark::State& state) {
    World world;
    for (int i = 0; i < 500; ++i) {
        GameObject* go = world.createObject("obj" + std::to_string(i));
        Transform& t = go->transform();
        Tween tw;
        switch (i % 4) {
            case 0:
                tw = tween::localMove(t, Vec3{1.0f + i, 2, 0}, 1.0f).setEase(Ease::InOutBack);
                break;
            case 1:
                tw = tween::scale(t, 1.2f, 0.5f);
                break;
            case 2:
                tw = tween::localRotate(t, 359, 6.0f).setRelative().setEase(Ease::Linear);
                break;
            default:
                tw = tween::shakePosition(t, 2.0f, 0.1f);
                break;
        }
        tw.setLoops(-1, LoopType::Yoyo);
    }
    world.tick();
    for (auto _ : state) world.tick();
    state.counters["tweens"] = static_cast<double>(tweens(world).activeCount());
}
BENCHMARK(BM_TweenFrame500);

}  // namespace

BENCHMARK_MAIN();
