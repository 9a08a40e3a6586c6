/*
 * Small helpers shared by props that act on circles of the board. A spawned prop takes its size
 * and gear first and its sprite from them; when it fires, circle queries can be merged into one
 * list without repeats, and the blast's shake is looked up and then played.
 */
#include "gameplay/props/spot_props.h"

#include <algorithm>
#include <string>

#include "gameplay/camera/camera_manager.h"
#include "platform/physics/physics_world.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/game_object.h"

namespace wex {

void takeSizeAndGear(Prop& p, const std::optional<PropInit>& obj) {
    if (!obj) return;
    p.SizeType = obj->size;
    p.Gear = obj->gear;
    showGearSprite(p);
}

// Gear must be set before this call, as it ends the sprite name. A prop without a child 0, or
// whose child has no sprite renderer, keeps its look.
void showGearSprite(Prop& p) {
    if (GameObject* look = p.gameObject().child(0))
        if (auto* sprite = look->GetComponent<SpriteRenderer>())
            sprite->setSprite("PropSprite/" + std::string(p.colourKey()) + std::to_string(p.Gear));
}

void fuseOnContact(Prop& self, const Collision2D& c) {
    // A colour without a prop template would fuse two props into nothing.
    if (!c.collider || Prop::GetStorName(self.PropType).empty()) return;
    if (Prop* other = c.collider->gameObject().GetComponent<Prop>()) Prop::Fusion(self, *other);
}

std::vector<Ref<Collider2D>> collidersInCircle(Vec2 centre, float radius) {
    std::vector<Ref<Collider2D>> out;
    for (Collider2D* c : PhysicsWorld::of(World::current()).overlapCircle(centre, radius))
        if (c) out.push_back(Ref<Collider2D>::pinned(c));
    return out;
}

// The test runs against the growing list, so a collider repeated within `found` is also added
// once.
void addOnce(std::vector<Ref<Collider2D>>& into, const std::vector<Ref<Collider2D>>& found) {
    for (const Ref<Collider2D>& c : found)
        if (std::find(into.begin(), into.end(), c) == into.end()) into.push_back(c);
}

float firstOf(const std::optional<std::vector<float>>& r) {
    return r && !r->empty() ? r->front() : 0.0f;
}

// Gear 0 gives 1 and gear 5 gives 3.
int clampedGear(int gear) {
    return std::clamp(gear, 1, 3);
}

BlastShake BlastShake::of(Prop& p) {
    PropManger& data = PropManger::Instance();
    return {data.GetShackLevel(p.colourKey(), p.Gear, p.SizeType), data.GetShackTime(p.colourKey(), p.Gear, p.SizeType)};
}

void BlastShake::play() const {
    CameraManager::Instance().SetShake(strength, seconds);
}

}  // namespace wex
