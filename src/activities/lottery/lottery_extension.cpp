/*
 * Plays highlight hops over a ring of slots by publishing one slot after another in a single
 * shared observable. The random and in-order forms queue all their timers up front, while the
 * eased form derives its hops from the progress of one tween. The functions return at once and
 * keep no handle to a run, so runs that overlap in time write to the same highlight.
 */
#include "activities/lottery/lottery_extension.h"

#include <memory>

#include "platform/core/random.h"
#include "platform/scene/world.h"
#include "platform/time/timer_service.h"
#include "platform/tween/tweens.h"

namespace LotteryExtension {

namespace {

using Slot = LotteryAni::Slot;

void highlight(const Slot& s) { LotteryAni::mLunboingTrans().set(s); }

void highlightAt(wex::World& world, double seconds, Slot s) {
    wex::timers(world).after(seconds, [s = std::move(s)] { highlight(s); });
}

}  // namespace

wex::ObservableValue<Slot>& LotteryAni::mLunboingTrans() {
    static wex::ObservableValue<Slot> value{Slot{}};
    return value;
}

wex::ObservableValue<Slot>& LotteryAni::PlayRandomSkip(const std::vector<Slot>& slots, Slot targetTrans,
                                                       int lunboTimes, float durTime, Done OnComplete) {
    wex::World& world = wex::World::current();
    wex::Random& random = world.service<wex::Random>();
    const int n = static_cast<int>(slots.size());
    int previous = -1;
    for (int i = 0; i < lunboTimes && n > 0; ++i) {
        int k = random.Range(0, n);
        // With 4 slots, a 3 drawn right after a 3 becomes (3 + 1) % 4 = 0. A list of one slot
        // still repeats.
        if (k == previous) k = (k + 1) % n;
        previous = k;
        highlightAt(world, static_cast<double>(i) * durTime / lunboTimes, slots[static_cast<std::size_t>(k)]);
    }
    wex::timers(world).after(durTime, [target = std::move(targetTrans), done = std::move(OnComplete)] {
        highlight(target);
        if (done) done();
    });
    return mLunboingTrans();
}

void LotteryAni::PlayOrderSkipAni(const std::vector<Slot>& slots, Slot targetTrans, int Loops, float durtime,
                                  Done OnComplete) {
    wex::World& world = wex::World::current();
    // Also keeps the step below from dividing by zero. Nothing is highlighted here, not even
    // targetTrans, but OnComplete still comes after durtime.
    if (slots.empty() || Loops <= 0) {
        if (OnComplete) wex::timers(world).after(durtime, std::move(OnComplete));
        return;
    }
    // durtime covers the full passes only: 2 loops over 5 slots in 2 s hop every 0.2 s, and a
    // target in third place ends the run at hop 13, after 2.6 s.
    const double step = static_cast<double>(durtime) / (static_cast<double>(Loops) * static_cast<double>(slots.size()));
    int k = 0;
    for (int loop = 0; loop < Loops; ++loop)
        for (const Slot& s : slots) highlightAt(world, ++k * step, s);
    // A target that is not in the list gets one whole extra pass, ending on the last slot.
    for (const Slot& s : slots) {
        highlightAt(world, ++k * step, s);
        if (s == targetTrans) break;
    }
    if (OnComplete) wex::timers(world).after(k * step, std::move(OnComplete));
}

void LotteryAni::PlayOrderSkipAni(const std::vector<Slot>& slots, int targetIndex, wex::Ease ease, int Loops,
                                  float durtime, Done OnComplete) {
    wex::World& world = wex::World::current();
    const int hops = targetIndex + Loops * static_cast<int>(slots.size());
    struct Run {
        float value = 0, last = 0, acc = 0;
        std::size_t next = 0;
    };
    auto run = std::make_shared<Run>();
    const float every = hops > 0 ? durtime / static_cast<float>(hops) : 0.0f;
    wex::tween::to(
        world, [run] { return run->value; }, [run](float v) { run->value = v; }, durtime + 0.01f, durtime)
        .setEase(ease)
        .onUpdate([run, slots, every] {
            run->acc += run->value - run->last;
            run->last = run->value;
            // One update can cover several hops: with every at 0.25, a growth of 0.6 moves two
            // slots and leaves 0.1 in acc. The test on every prevents an endless loop when there
            // are no hops.
            while (every > 0 && !slots.empty() && run->acc >= every) {
                run->acc -= every;
                highlight(slots[run->next]);
                run->next = (run->next + 1) % slots.size();
            }
        })
        .onComplete([done = std::move(OnComplete)] {
            if (done) done();
        });
}

}  // namespace LotteryExtension
