#pragma once
// DelayedBomb ("DelayedBomb"): the countdown bomb a delayed prop plants on the board. It shows a
// number that drops by one at every change of the level's step counter (using a step and adding
// steps alike), the first drop coming as the countdown starts; when the number reaches exactly 0
// the bomb goes off 0.1 s later: the pending special-piece hits run, the effect of its gear shows,
// and everything within Radius of it is cleared ring by ring outward like the other blasts, after
// which the bomb leaves the board and the pieces are refilled.
//
// A bomb is not a registered live prop (nothing calls its Init when it is planted). Its countdown
// belongs to this spawn and to the level it was planted in: a bomb handed back to the pool stops
// counting, one taken out again counts from the number it is planted with, and nothing of it acts
// in a later level. A bomb placed in a level template starts counting from its own number when it
// first becomes active. A tap (or another prop's chain) only runs the base tap step, whose input
// mask it hides again shortly after.
#include <optional>
#include <vector>

#include "gameplay/props/prop.h"
#include "gameplay/props/text_mesh.h"
#include "platform/core/observable.h"

namespace wex {

class DelayedBomb : public Prop {
    WEX_COMPONENT(DelayedBomb)
public:
    static constexpr double kFuseSeconds = 0.1;
    static constexpr double kMaskDelay = 0.25;
    static constexpr float kEffectScale = 2;
    static constexpr double kEffectSeconds = 3;

    int DelayeNum = 0;         // the countdown shown
    float Radius = 0;          // the blast radius
    Ref<TextMesh> textMesh;    // the number's text, on child 0

    void Eliminat() override;
    void Init(std::optional<PropInit> obj) override;
    // Everything within Radius of the bomb.
    std::vector<Ref<Collider2D>> DetectionRange() override;
    // DetectionRange by rings of the blast width.
    std::optional<PropRings> DetectionRange2() override;
    void OnClick() override;

    // Starts counting this spawn down with the level's step counter (the first drop at once).
    void StartCountdown();
    bool counting() const { return counting_; }

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;

private:
    void showNumber();
    void countDownStep();
    void goOff();

    Subscription steps_;
    bool counting_ = false;
};

}  // namespace wex
