/*
 * Teaches the component registry how to fill physics and particle components from a template's
 * fields. Registration runs once per type, and the stored lambdas do their work later, when a
 * component is read. Each collider lambda reads the shared collider fields first, then its own
 * shape. Values with setters go through readVia, and sizes and positions pass checkedExtent on the
 * way to the setter. A type that already has a reader is skipped, so the order of the registration
 * calls decides which reader wins.
 */
#include "gameplay/level/level_components.h"

#include "foundation/ui/foundation_components.h"

#include <cmath>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "gameplay/level/level_setting.h"
#include "platform/assets/component_registry.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/particle_effect.h"

namespace wex {

namespace {

// Collider sizes and places beyond this (in world units; the board is about 7.5 wide and the
// deepest level's walls 30 long) can only be a broken file, and the physics engine aborts on huge
// or non-finite shapes, so such a value is an error naming the file and the field.
constexpr float kMaxColliderExtent = 1000;

// The limit itself is accepted: 1000 passes and 1000.5 fails. With mayBeNegative, -3 passes too;
// without it, -3 fails while 0 passes. The isfinite test is needed because NaN compares false with
// everything and would slip through the range tests.
float checkedExtent(const FieldReader& f, std::string_view key, float v, bool mayBeNegative) {
    if (!std::isfinite(v) || std::fabs(v) > kMaxColliderExtent || (!mayBeNegative && v < 0))
        f.fail(key, fmt::format("{} is outside the board's scale (0..{})", v, kMaxColliderExtent));
    return v;
}

// Both axes are checked under the same key, x first, so a failure names the field but not the
// axis.
Vec2 checkedExtent(const FieldReader& f, std::string_view key, Vec2 v, bool mayBeNegative) {
    checkedExtent(f, key, v.x, mayBeNegative);
    checkedExtent(f, key, v.y, mayBeNegative);
    return v;
}

// Reads a field through the component's setter, leaving the value alone when it is absent.
template <class V, class Get, class Set>
void readVia(const FieldReader& f, std::string_view key, Get get, Set set) {
    // Starting from the component's current value gives read a valid V to work on, and the setter
    // runs only when read reports success.
    V v = get();
    if (f.read(key, v)) set(v);
}

// Offset is a position relative to the object, so negative values are allowed, unlike a radius or
// a box size.
void readColliderCommon(Collider2D& c, const FieldReader& f) {
    readVia<Vec2>(f, "offset", [&] { return c.offset(); },
                  [&](Vec2 v) { c.setOffset(checkedExtent(f, "offset", v, true)); });
    readVia<bool>(f, "isTrigger", [&] { return c.isTrigger(); }, [&](bool v) { c.setIsTrigger(v); });
    readVia<float>(f, "friction", [&] { return c.friction(); }, [&](float v) { c.setFriction(v); });
    readVia<float>(f, "bounciness", [&] { return c.bounciness(); }, [&](float v) { c.setBounciness(v); });
}

// The check goes by T::kTypeName, which makes repeated registration harmless: the first reader
// stays and the later one is dropped.
template <class T>
void addIfMissing(ComponentRegistry::Reader<T> reader) {
    if (!ComponentRegistry::has(T::kTypeName)) ComponentRegistry::add<T>(std::move(reader));
}

void registerEngineReaders() {
    addIfMissing<ParticleEffect>([](ParticleEffect& p, const FieldReader& f) {
        f.read("duration", p.duration);
        f.read("loop", p.loop);
        f.read("playOnAwake", p.playOnAwake);
        f.read("sprite", p.sprite);
        f.read("color", p.color);
        f.read("startSize", p.startSize);
        f.read("maxParticles", p.maxParticles);
        f.read("shapeRadius", p.shapeRadius);
    });
    addIfMissing<CircleCollider2D>([](CircleCollider2D& c, const FieldReader& f) {
        readColliderCommon(c, f);
        readVia<float>(f, "radius", [&] { return c.radius(); },
                       [&](float v) { c.setRadius(checkedExtent(f, "radius", v, false)); });
    });
    addIfMissing<BoxCollider2D>([](BoxCollider2D& c, const FieldReader& f) {
        readColliderCommon(c, f);
        readVia<Vec2>(f, "size", [&] { return c.size(); }, [&](Vec2 v) { c.setSize(checkedExtent(f, "size", v, false)); });
    });
    addIfMissing<PolygonCollider2D>([](PolygonCollider2D& c, const FieldReader& f) {
        readColliderCommon(c, f);
        std::vector<Vec2> pts;
        // Every point is checked before setPoints, because the vector is moved away there.
        // Coordinates may be negative, as a shape can extend to both sides of its origin.
        if (f.read("points", pts)) {
            for (Vec2 p : pts) checkedExtent(f, "points", p, true);
            c.setPoints(std::move(pts));
        }
    });
    addIfMissing<EdgeCollider2D>([](EdgeCollider2D& c, const FieldReader& f) {
        readColliderCommon(c, f);
        std::vector<Vec2> pts;
        if (f.read("points", pts)) {
            for (Vec2 p : pts) checkedExtent(f, "points", p, true);
            c.setPoints(std::move(pts));
        }
    });
    // This must stay ahead of the Rigidbody2D registration below: once that has run, has() is true
    // and the enum names that bodyType is read by would never be added.
    if (!ComponentRegistry::has(Rigidbody2D::kTypeName)) {
        ComponentRegistry::addEnum<RigidbodyType2D>({{"Dynamic", RigidbodyType2D::Dynamic},
                                                     {"Kinematic", RigidbodyType2D::Kinematic},
                                                     {"Static", RigidbodyType2D::Static}});
    }
    addIfMissing<Rigidbody2D>([](Rigidbody2D& b, const FieldReader& f) {
        readVia<RigidbodyType2D>(f, "bodyType", [&] { return b.bodyType(); },
                                 [&](RigidbodyType2D v) { b.setBodyType(v); });
        readVia<float>(f, "gravityScale", [&] { return b.gravityScale(); }, [&](float v) { b.setGravityScale(v); });
        readVia<float>(f, "mass", [&] { return b.mass(); }, [&](float v) { b.setMass(v); });
        readVia<float>(f, "drag", [&] { return b.drag(); }, [&](float v) { b.setDrag(v); });
        readVia<float>(f, "angularDrag", [&] { return b.angularDrag(); }, [&](float v) { b.setAngularDrag(v); });
        readVia<bool>(f, "freezeRotation", [&] { return b.freezeRotation(); },
                      [&](bool v) { b.setFreezeRotation(v); });
        readVia<bool>(f, "canSleep", [&] { return b.canSleep(); }, [&](bool v) { b.setCanSleep(v); });
    });
}

}  // namespace

void registerLevelComponents() {
    // The sprite and UI readers are the foundation's; the board adds the physics ones.
    registerFoundationComponents();
    registerLevelSetting();
    // Comes last so that addIfMissing gives way to readers registered by the calls above.
    registerEngineReaders();
}

}  // namespace wex
