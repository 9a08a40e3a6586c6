/*
 * Turns two points into the position, angle and length of one stretched sprite. Both setters store
 * their change and run apply at once, so the line needs no work per frame.
 */
#include "gameplay/props/lightning_line.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/render/sprite_renderer.h"
#include "platform/scene/game_object.h"

namespace wex {

void LightningLine::setPositionCount(int n) {
    points_.resize(static_cast<std::size_t>(std::max(n, 0)));
    apply();
}

void LightningLine::setPosition(int i, Vec3 p) {
    if (i < 0 || i >= positionCount()) return;
    points_[static_cast<std::size_t>(i)] = p;
    apply();
}

void LightningLine::apply() {
    auto* sprite = GetComponent<SpriteRenderer>();
    if (!sprite) return;
    if (points_.size() < 2) {
        sprite->setEnabled(false);
        return;
    }
    const Vec3 a = points_[0], b = points_[1];
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    // A zero size would draw the sprite at its native size: a line of no length shows nothing.
    sprite->setEnabled(length > 0);
    transform().setPosition((a + b) * 0.5f);
    transform().setRotation(std::atan2(dy, dx) * 180.0f / std::numbers::pi_v<float>);
    // The object's scale enlarges the size again, so it is divided out: at scale 2 a line of
    // length 3 gets a size of 1.5. The lower bound prevents a division by zero.
    sprite->setSize(Vec2{length, kThickness} * (1.0f / std::max(transform().localScale().x, 1e-6f)));
}

}  // namespace wex
