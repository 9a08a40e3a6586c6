#pragma once
// CoinFly: the stepped routine shared by the four reward flyers (RedFly, PigFly, LoveFly,
// MoneyFly). A flight bursts m sprites out of a point and flies them into a counter, running the
// caller's callback once per arriving sprite. The flyers credit nothing: the screens that launch
// them have already paid the amount.
//
//   RedFly::instance->Play(3, from, to, [] { ... });   // points are world positions
//
// Timing of one flight: sprite k is launched 0.05·k s after Play, bursts for 0.3 s (tween
// default ease) to a point up to 0.4 off the start on x and y, then flies 0.8 s with InBack to
// the end point; on arrival it goes back to the free list, inactive, and the callback runs. So a
// flight of m sprites runs its callback m times, in launch order, the last 1.1 + 0.05·(m−1) s
// after Play. m at or below 0 launches nothing.
//
// Sprites come from the free list mlist (shared by every flight of the flyer) or, when it is
// empty, are made from the template mRes under mParent; they are never destroyed, so repeated
// rewards make no new objects once enough exist. A listed sprite that was destroyed with its
// parent (a scene change) is dropped from the list instead of reused. The flight lives on the
// flyer's object: destroying the flyer stops its launches, and a sprite in the air whose flyer
// is gone lands without being listed.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/transform.h"
#include "platform/time/routine.h"

class CoinFly : public wex::Component {
public:
    using Callback = std::function<void()>;

    static constexpr float mRandomArea = 0.4f;
    static constexpr float kBurstSeconds = 0.3f;
    static constexpr float kFlySeconds = 0.8f;
    static constexpr double kLaunchGap = 0.05;
    static constexpr std::size_t kListCapacity = 30;

    std::string mRes;                  // template path of one flying sprite
    wex::Ref<wex::Transform> mParent;  // parent of new sprites
    std::vector<wex::Ref<wex::Transform>> mlist;  // idle sprites, no upper bound

    CoinFly() { mlist.reserve(kListCapacity); }

    // Draws the flyer above its siblings and starts a flight; returns at once. Several flights
    // may run together.
    void Play(int m, wex::Vec3 startPoint, wex::Vec3 endPoint, Callback Oncomplete);

protected:
    bool wantsUpdate() const override { return false; }
    // Starts IE_play after moving the flyer to the last sibling place.
    void Launch(int m, wex::Vec3 startPoint, wex::Vec3 endPoint, Callback onArrive);

private:
    static wex::Routine IE_play(wex::Ref<CoinFly> self, int m, wex::Vec3 startPoint, wex::Vec3 endPoint,
                                Callback Oncomplete);
    // The first live idle sprite, or a new one; null when none can be made (no parent or template).
    wex::Transform* TakeSprite();
    void FlyOne(wex::Transform& sprite, wex::Vec3 startPoint, wex::Vec3 endPoint, const Callback& Oncomplete);
    void Land(wex::Transform& sprite);
    bool Listed(const wex::Transform& sprite) const;
};

// The flyer kinds: each scene's one flyer of a kind is reached through its `instance`, set when
// the component wakes (a later flyer of the kind replaces the earlier one there).
template <class Self>
class CoinFlyOf : public CoinFly {
public:
    static inline wex::Ref<Self> instance;

protected:
    void Awake() override { instance = static_cast<Self*>(this); }
};

// Red coins into the HUD's cash counter.
class RedFly : public CoinFlyOf<RedFly> {
    WEX_COMPONENT(RedFly)
};

// Pig coins into the HUD's piggy-bank button.
class PigFly : public CoinFlyOf<PigFly> {
    WEX_COMPONENT(PigFly)
};

// Hearts into the main screen's heart counter.
class LoveFly : public CoinFlyOf<LoveFly> {
    WEX_COMPONENT(LoveFly)
};
