#pragma once
// Sequence: tweens and callbacks laid out on one timeline, itself a tween (delay, loops, kill).
//
//   tween::sequence(world)
//       .append(tween::scale(icon, 1.2f, 0.25f).setEase(Ease::InOutBack))
//       .join(tween::fade(image, 1.0f, 0.25f))          // runs alongside the scale
//       .appendInterval(0.1f)
//       .append(tween::move(icon, slot, 0.6f))
//       .appendCallback([] { ... });
//
// A tween put into a sequence is driven by it and no longer on its own; it starts (takes its
// start values) when the sequence reaches it. A sequence's default ease is Linear, so its
// children keep their own timing; restart and incremental loops both replay it from the start.
#include <functional>
#include <memory>
#include <vector>

#include "platform/tween/tween.h"

namespace wex {

namespace detail {

class SequenceCore : public TweenCore {
public:
    SequenceCore() { ease = Ease::Linear; }

    void insert(Micros at, const std::shared_ptr<TweenCore>& t);
    void insertCallback(Micros at, std::function<void()> fn);
    void extendTo(Micros length) { duration = std::max(duration, length); }
    Micros lastTweenAt = 0;  // where join() places the next tween

    void rewind() override;
    int killChildrenOf(const Component& c) override;

protected:
    void begin() override {}
    void showLocal(int loop, Micros local) override;
    void onKilled() override;

private:
    struct Item {
        Micros at;
        std::shared_ptr<TweenCore> tween;
        std::function<void()> callback;
    };
    void driveTo(Micros p);
    void rewindChildren();

    std::vector<Item> items_;
    int loop_ = 0;
    Micros cursor_ = -1;  // before the first frame, so callbacks at 0 fire
};

}  // namespace detail

class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(std::weak_ptr<detail::TweenCore> core) : Tween(std::move(core)) {}

    // At the current end of the sequence.
    Sequence& append(const Tween& t);
    // At the same time as the tween appended, inserted or joined last.
    Sequence& join(const Tween& t);
    Sequence& insert(float atSeconds, const Tween& t);
    Sequence& appendInterval(float seconds);
    Sequence& appendCallback(std::function<void()> fn);
    Sequence& insertCallback(float atSeconds, std::function<void()> fn);

    // The Tween settings, returning the sequence for further chaining.
    Sequence& setDelay(float seconds) { return Tween::setDelay(seconds), *this; }
    Sequence& setLoops(int loops, LoopType type = LoopType::Restart) {
        return Tween::setLoops(loops, type), *this;
    }
    Sequence& setEase(Ease ease) { return Tween::setEase(ease), *this; }
    Sequence& onUpdate(std::function<void()> fn) { return Tween::onUpdate(std::move(fn)), *this; }
    Sequence& onComplete(std::function<void()> fn) { return Tween::onComplete(std::move(fn)), *this; }
    Sequence& onKill(std::function<void()> fn) { return Tween::onKill(std::move(fn)), *this; }

private:
    std::shared_ptr<detail::SequenceCore> seq() const;
    static std::shared_ptr<detail::TweenCore> coreOf(const Tween& t);
};

}  // namespace wex
