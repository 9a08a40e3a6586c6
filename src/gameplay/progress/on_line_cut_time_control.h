#pragma once
// OnLineCutTimeControl: the 60 s cooldown shared by the in-level and main-screen online
// red-envelope buttons.
//
//   auto& cd = OnLineCutTimeControl::Instance();
//   if (!cd.canGet.value()) return;   // the callers refuse (and say so) while it counts
//   collect(); cd.ToBackTime();
//
// ToBackTime sets backTime 60, the text of 60 and canGet false at once, then once a second
// counts backTime and its text down; at 0 canGet turns true and the interval stops. A second
// ToBackTime while counting resets backTime to 60 and starts another interval: both then count
// the one backTime down, so the cooldown ends sooner. Intervals run on the current World's
// clock.
#include <memory>
#include <string>

#include "platform/core/observable.h"
#include "platform/time/timer_service.h"

namespace wex {

class OnLineCutTimeControl {
public:
    static constexpr int kCooldownSeconds = 60;

    static OnLineCutTimeControl& Instance();
    // Drops the instance; its running intervals then stop (tests).
    static void Depose();

    int backTime = kCooldownSeconds;
    ObservableValue<std::string> cutTime;
    ObservableValue<bool> canGet{true};
    TimerHandle mInterval;  // the most recently started interval

    void ToBackTime();

private:
    void tick(const std::shared_ptr<TimerHandle>& self);
    static std::shared_ptr<OnLineCutTimeControl>& slot();
};

}  // namespace wex
