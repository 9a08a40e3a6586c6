/*
 * Turns each playing effect into a ring of dots whose place, size and alpha follow from elapsed
 * time and a hash alone. No particle state is kept between frames, so the same effect time and
 * order give the same picture. One call paints one layer: an effect belongs to the UI layer when
 * an enabled canvas sits on its object or above it.
 */
#include "platform/sdl/particle_painter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/particle_effect.h"

namespace wex::sdl {
namespace {

// Mixes the bits into a repeatable value from 0 to 1, both included. Only 24 bits are kept because
// a float holds those exactly.
float hash01(std::uint32_t v) {
    v ^= v >> 16;
    v *= 0x7feb352dU;
    v ^= v >> 15;
    v *= 0x846ca68bU;
    v ^= v >> 16;
    return static_cast<float>(v & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

// Keeps overwriting the result while climbing, so the outermost enabled canvas wins; null when
// there is none.
const Canvas* rootCanvasOf(const GameObject& go) {
    const Canvas* found = nullptr;
    for (const GameObject* p = &go; p; p = p->parent())
        if (auto* c = p->GetComponent<Canvas>(); c && c->enabled()) found = c;
    return found;
}

SpriteFan dot(Vec2 center, float radius, Color color) {
    SpriteFan fan;
    fan.color = color;
    fan.points.push_back(center);
    constexpr int kSegments = 16;
    // Runs one step past the last segment to repeat the first rim point, which closes the circle:
    // 18 points, 16 triangles.
    for (int i = 0; i <= kSegments; ++i) {
        float a = static_cast<float>(i) * 2 * mathf::kPi / kSegments;
        fan.points.push_back(center + Vec2{std::cos(a) * radius, std::sin(a) * radius});
    }
    return fan;
}

void drawEffect(SpritePainter& painter, const ParticleEffect& fx, std::uint32_t seed, const Affine2& worldToScreen,
                ScreenSize screen) {
    float t = fx.duration > 0 ? mathf::clamp01(fx.time() / fx.duration) : 0;
    Vec2 origin = fx.transform().position().xy();
    float unit = Vec2{worldToScreen.a, worldToScreen.b}.length();  // screen pixels per world unit
    int count = std::clamp(fx.maxParticles, 0, 64);
    for (int i = 0; i < count; ++i) {
        // Steps by two because each dot hashes both k and k + 1. With seed 977, dot 0 uses 977 and
        // 978, dot 1 uses 979 and 980.
        auto k = seed + static_cast<std::uint32_t>(i) * 2u;
        float angle = (static_cast<float>(i) + hash01(k) * 0.8f) * 2 * mathf::kPi / static_cast<float>(count);
        // Each dot starts somewhere on the emitter's disc and flies outward from there.
        float start = std::max(fx.shapeRadius, 0.0f) * hash01(k ^ 0x9e3779b9u);
        // By the end (t = 1) a dot has flown 1.5 to 3.5 times its start size.
        float reach = start + fx.startSize * (1.5f + 2.0f * hash01(k + 1)) * t;
        Vec2 at = worldToScreen.apply(origin + Vec2{std::cos(angle) * reach, std::sin(angle) * reach});
        float size = fx.startSize * (1 - 0.6f * t) * unit;
        Color c = fx.color;
        c.a *= 1 - t;
        if (fx.sprite.empty()) painter.drawFan({}, dot(at, size * 0.5f, c), screen);
        else painter.drawQuad(fx.sprite, SpriteQuad{at, {size, size}, 0, c}, screen);
    }
}

}  // namespace

void drawParticles(SpritePainter& painter, World& world, const CameraView* board, ParticleLayer layer,
                   ScreenSize screen) {
    std::uint32_t seed = 0;
    for (ParticleEffect* fx : world.findObjectsOfType<ParticleEffect>()) {
        // Counted before the skip below, so an effect that stops does not change the pattern of
        // those after it.
        seed += 977u;  // effects in hierarchy order each get their own pattern
        if (!fx->enabled() || !fx->isPlaying()) continue;
        const Canvas* canvas = rootCanvasOf(fx->gameObject());
        if ((layer == ParticleLayer::Ui) != (canvas != nullptr)) continue;
        if (canvas) drawEffect(painter, *fx, seed, canvas->worldToScreen(), screen);
        else if (board) drawEffect(painter, *fx, seed, board->worldToScreen, screen);
    }
}

}  // namespace wex::sdl
