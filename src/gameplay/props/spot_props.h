#pragma once
// What the props that act on random spots of the visible board share (the green bomb, the
// lightning, the dye and the delayed prop): their look by gear, fusion on contact, the circle a
// spot acts on and the camera shake of their blasts.
#include <optional>
#include <vector>

#include "gameplay/props/prop.h"

namespace wex {

// Reads the spawner's {size, gear} and shows child 0 as "PropSprite/<colour><gear>".
void takeSizeAndGear(Prop& p, const std::optional<PropInit>& obj);
// The look of child 0 for the prop's colour and gear.
void showGearSprite(Prop& p);
// Touching another prop asks for a fusion (no CanFusion test: these props ask while firing too;
// the fusion itself refuses a prop that is firing). A colour without a prop template never starts
// a fusion: it would fuse two props into nothing.
void fuseOnContact(Prop& self, const Collision2D& c);

// Colliders overlapping the circle, each pinned to the spawn the query found.
std::vector<Ref<Collider2D>> collidersInCircle(Vec2 centre, float radius);
// Appends the colliders of `found` that `into` does not hold yet.
void addOnce(std::vector<Ref<Collider2D>>& into, const std::vector<Ref<Collider2D>>& found);
// Element 0 of a range look-up; 0 for a gear or size without one.
float firstOf(const std::optional<std::vector<float>>& r);
// The gear kept within 1 to 3, for the template names that end in one.
int clampedGear(int gear);

// The shake of a prop's blast, read from its PropData row when it fires.
struct BlastShake {
    float strength = 1;
    float seconds = 1;
    static BlastShake of(Prop& p);
    void play() const;
};

}  // namespace wex
