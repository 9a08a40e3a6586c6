/*
 * Runs a shared cooldown on one-second timer intervals, with the instance held by shared_ptr so
 * that each interval can tell when it is gone.
 */
#include "gameplay/progress/on_line_cut_time_control.h"

#include "foundation/core/time_extension.h"

namespace wex {

std::shared_ptr<OnLineCutTimeControl>& OnLineCutTimeControl::slot() {
    static std::shared_ptr<OnLineCutTimeControl> instance;
    return instance;
}

OnLineCutTimeControl& OnLineCutTimeControl::Instance() {
    if (!slot()) slot() = std::make_shared<OnLineCutTimeControl>();
    return *slot();
}

void OnLineCutTimeControl::Depose() {
    if (auto& s = slot()) s->mInterval.cancel();
    slot().reset();
}

void OnLineCutTimeControl::ToBackTime() {
    backTime = kCooldownSeconds;
    cutTime.set(TimeExtension::Second_TransFrom_Math(kCooldownSeconds));
    canGet.set(false);
    // Each interval stops itself, so it keeps its own handle; the instance's handle names the
    // latest one only.
    auto self = std::make_shared<TimerHandle>();
    // A weak pointer lets Depose destroy the instance while intervals still exist; the lifeline
    // then ends them before tick can use the raw this.
    std::weak_ptr<OnLineCutTimeControl> owner = slot();
    *self = timers().every(
        1.0,
        [this, self] { tick(self); },
        Lifeline::when([owner] { return !owner.expired(); }));
    mInterval = *self;
}

void OnLineCutTimeControl::tick(const std::shared_ptr<TimerHandle>& self) {
    if (backTime > 0) {
        backTime -= 1;
        cutTime.set(TimeExtension::Second_TransFrom_Math(backTime));
    }
    // Tested even when nothing was counted down: with two intervals, one takes backTime from 1 to
    // 0, and the other finds 0 and cancels itself too.
    if (backTime <= 0) {
        canGet.set(true);
        self->cancel();
    }
}

}  // namespace wex
