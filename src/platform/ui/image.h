#pragma once
// Image: a named sprite ("UI/Texture/...") drawn over the rectangle, tinted by its colour.
// A Filled image shows only part of the sprite: fillAmount (0..1) of it, growing from fillOrigin
// along fillMethod (for Horizontal: 0 left, 1 right; Vertical: 0 bottom, 1 top; Radial360: 0 bottom,
// 1 right, 2 top, 3 left, sweeping clockwise unless fillClockwise is false).
#include <string>

#include "platform/ui/graphic.h"

namespace wex {

class Image : public Graphic {
    WEX_COMPONENT(Image)
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    const std::string& sprite() const { return sprite_; }
    void setSprite(std::string name) { sprite_ = std::move(name); }
    bool hasSprite() const { return !sprite_.empty(); }

    Type type() const { return type_; }
    void setType(Type t) { type_ = t; }
    FillMethod fillMethod() const { return fillMethod_; }
    void setFillMethod(FillMethod m) { fillMethod_ = m; }
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float v) { fillAmount_ = mathf::clamp01(v); }
    int fillOrigin() const { return fillOrigin_; }
    void setFillOrigin(int o) { fillOrigin_ = o; }
    bool fillClockwise() const { return fillClockwise_; }
    void setFillClockwise(bool on) { fillClockwise_ = on; }
    bool preserveAspect() const { return preserveAspect_; }
    void setPreserveAspect(bool on) { preserveAspect_ = on; }

    // Resizes the rectangle to the sprite's pixel size (canvas units), when the size is known.
    // Returns false (and changes nothing) for an unknown sprite or no sprite.
    bool setNativeSize();

    // For a Filled Horizontal/Vertical image: the shown part of the local rectangle.
    // Simple and radial images give the whole rectangle.
    Rect filledRect() const;

private:
    std::string sprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    float fillAmount_ = 1;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    bool preserveAspect_ = false;
};

}  // namespace wex
