#pragma once
// LotteryExtension::LotteryAni: slot-highlight animations for a wheel drawn as a ring of slots
// (a highlight hops over the slots and stops on the prize). The current highlight is published in
// mLunboingTrans; a view subscribes to it and lights the slot it names. No screen uses them
// today: the wheel turns as a whole.
//
// Each animation runs on the World clock (one-shot timers, or one float tween for the eased
// form) and may be called with a list of slot handles; a slot that is gone by the time its turn
// comes is published as an empty handle.
#include <functional>
#include <vector>

#include "platform/core/observable.h"
#include "platform/scene/transform.h"
#include "platform/tween/ease.h"

namespace LotteryExtension {

class LotteryAni {
public:
    using Slot = wex::Ref<wex::Transform>;
    using Done = std::function<void()>;

    // The currently highlighted slot, made on first use.
    static wex::ObservableValue<Slot>& mLunboingTrans();

    // lunboTimes random hops spread over durTime (a hop never repeats the slot before it: a draw
    // equal to it takes the next slot), then targetTrans at durTime and OnComplete.
    static wex::ObservableValue<Slot>& PlayRandomSkip(const std::vector<Slot>& slots, Slot targetTrans,
                                                      int lunboTimes, float durTime, Done OnComplete = nullptr);

    // Loops passes over every slot in order, then the slots up to and including targetTrans,
    // evenly spaced at durtime ÷ (Loops × slot count); OnComplete with the last highlight.
    static void PlayOrderSkipAni(const std::vector<Slot>& slots, Slot targetTrans, int Loops, float durtime,
                                 Done OnComplete = nullptr);

    // An eased hop: a float tween over durtime whose elapsed value, each time it has grown by
    // durtime ÷ (targetIndex + Loops × slot count), moves the highlight to the next slot (cyclic,
    // starting with the first); OnComplete when the tween completes.
    static void PlayOrderSkipAni(const std::vector<Slot>& slots, int targetIndex, wex::Ease ease, int Loops,
                                 float durtime, Done OnComplete = nullptr);
};

}  // namespace LotteryExtension
