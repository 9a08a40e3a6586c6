#pragma once
// The tutorial overlay's helpers: the pointing hand (HanderControl), the record of objects lifted
// above the mask (TeampControl) and one such record (DefalutInfo).
#include <utility>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/ref.h"
#include "platform/scene/transform.h"
#include "platform/tween/sequence.h"
#include "platform/tween/tween.h"

// Where a lifted object came from: its parent, local position and world rotation.
class DefalutInfo {
public:
    explicit DefalutInfo(wex::Transform& t);

    wex::Ref<wex::Transform> Parent;
    wex::Vec3 pos;
    float rotation = 0;

    // Puts `mtras` back under its parent, then at its old local position and world rotation.
    // When that parent is gone (its panel or level was destroyed meanwhile), the lifted object
    // belonged to a tree that no longer exists and is destroyed with it, rather than left
    // stranded above the mask.
    void Recover(wex::Transform& mtras) const;
};

class TeampControl {
public:
    // Records where `temp` is now, unless it is recorded already (a second lift keeps the first).
    void AddTemp(wex::Transform& temp);
    // Restores `temp` when it is recorded, and forgets it.
    void RecoverTemp(wex::Transform& temp);
    // Restores every recorded object, in the order they were lifted, and forgets them all.
    void RecoverAllTemp();
    bool empty() const { return mdic_tempParentInfo.empty(); }
    // Whether a lifted object's own panel or level went away under it (its recorded parent is
    // destroyed or no longer active in the hierarchy).
    bool AnyOwnerGone() const;

private:
    std::vector<std::pair<wex::Ref<wex::Transform>, DefalutInfo>> mdic_tempParentInfo;
};

class HanderControl {
public:
    static constexpr float kFadeSeconds = 0.3f;
    static constexpr float kPulseSeconds = 0.5f;
    static constexpr float kPulseScale = 0.8f;

    // Records the hand's scale and hides it at once.
    explicit HanderControl(wex::Transform& hander);

    void SetPos(wex::Vec3 pos);
    // Fades the hand in and starts the pulse; a pulse already running is stopped first, so the
    // hand never runs two loops at once.
    void Show();
    void Hide();
    void ShowAni();
    void StopAni();
    bool pulsing() const { return seq.isActive(); }

    wex::Ref<wex::Transform> Hander;
    wex::Vec3 mDefalutScale{1, 1, 1};
    wex::Sequence seq;

private:
    wex::Tween fade_;
    void fadeTo(float alpha);
};
