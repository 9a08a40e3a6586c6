#pragma once
// SpriteRenderer: draws a named sprite at its object's transform on the physics board.
// The size is in world units; a zero size means the sprite's native size (pixels / pixelsPerUnit).
// Objects are drawn by sorting order, then by hierarchy order (depth first, children in order).
#include <string>
#include <string_view>

#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace wex {

class SpriteRenderer : public Component {
    WEX_COMPONENT(SpriteRenderer)
public:
    // A resource name such as "BallSprite/ColorBall_Red"; empty draws nothing.
    const std::string& sprite() const { return sprite_; }
    void setSprite(std::string name) { sprite_ = std::move(name); }

    // Multiplies the sprite's pixels (alpha included); tweens animate it through these two.
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }

    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order) { sortingOrder_ = order; }

    bool flipX() const { return flipX_; }
    bool flipY() const { return flipY_; }
    void setFlipX(bool on) { flipX_ = on; }
    void setFlipY(bool on) { flipY_ = on; }

    Vec2 size() const { return size_; }
    void setSize(Vec2 worldUnits) { size_ = worldUnits; }

protected:
    bool wantsUpdate() const override { return false; }

private:
    std::string sprite_;
    Color color_ = Color::white();
    int sortingOrder_ = 0;
    bool flipX_ = false;
    bool flipY_ = false;
    Vec2 size_{};
};

}  // namespace wex
