#pragma once
// The bombs that clear a band, a cross or a circle around themselves, ring by ring outward.
//
// EliminatBomb ("HorizontalProp", red): gear 1 a horizontal band, gear 2 a cross of two bands,
// gear 3 a circle; the prop a large group turns into, the boosters and the bonus props.
// EliminatBomb2 ("UprightProp", orange): gear 1 an upright band, then a cross and a circle.
// Band sizes and radii come from the PropData row of the bomb's colour (element 0 the width or
// radius, element 1 the height). Two touching idle bombs of one colour and gear fuse.
#include <optional>

#include "gameplay/props/prop.h"
#include "platform/ui/animator.h"

namespace wex {

// The blast shapes shared by the bombs: colliders of one or two boxes (the second's finds
// appended) or of a circle, put into rings by their distance from `centre`. Pinned handles.
PropRings ringsOf(const std::vector<Collider2D*>& found, Vec3 centre);
std::vector<Collider2D*> bandsAndCircles(Vec2 centre, int gear, const std::vector<float>& r, bool upright);

class EliminatBomb : public Prop {
    WEX_COMPONENT(EliminatBomb)
public:
    static constexpr double kShakeDelay = 0.2;
    static constexpr double kMaskDelay = 0.25;
    static constexpr float kSwell = 0.15f;  // the bomb swells this much, this fast, before it blasts

    bool isCreat = false;  // a spawner initialised it
    bool des = false;      // placed in a level template: destroyed, not pooled, when it goes off

    void Eliminat() override;
    void Init(std::optional<PropInit> obj) override;
    std::optional<PropRings> DetectionRange2() override;
    void SetReady(Prop& prop) override { Prop::SetReady(prop); }
    void OnClick() override;

    void OnCollisionEnter2D(const Collision2D& c) override;

protected:
    // A bomb no spawner initialised (placed in a level template) initialises itself.
    void Start() override;

private:
    void showGear();
    void blast();
};

class EliminatBomb2 : public Prop {
    WEX_COMPONENT(EliminatBomb2)
public:
    static constexpr double kMaskDelay = 0.5;

    Ref<Animator> animator;

    void Init(std::optional<PropInit> obj) override;
    std::optional<PropRings> DetectionRange2() override;
    void OnClick() override;

    void OnCollisionEnter2D(const Collision2D& c) override;

protected:
    void Awake() override;
};

}  // namespace wex
