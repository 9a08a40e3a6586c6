#pragma once
// The logical screen every screen metric of the game is measured in.
//
// The UI is designed at 750 x 1334 (portrait) and fitted to the window's width, so the logical
// screen is always 750 pixels wide and 750 * windowHeight / windowWidth pixels high (1334 at the
// design aspect). Logical pixels have their origin at the BOTTOM-LEFT corner, x to the right and y
// up, as a game engine's screen space does; the backend converts window pixels (top-left origin)
// with windowToLogical() before feeding the input layer.
#include "platform/core/math.h"
#include "platform/scene/world.h"

namespace wex {

class Screen : public Service {
public:
    static constexpr float kDesignWidth = 750;
    static constexpr float kDesignHeight = 1334;

    explicit Screen(World&) {}

    // The screen of the current world.
    static Screen& get() { return World::current().service<Screen>(); }

    // Set by the backend when the window opens or is resized, and by tests.
    void setWindowSize(int widthPixels, int heightPixels);
    int windowWidth() const { return windowWidth_; }
    int windowHeight() const { return windowHeight_; }

    // Logical size: width is always 750.
    float width() const { return kDesignWidth; }
    float height() const { return height_; }
    Vec2 size() const { return {width(), height()}; }
    float aspect() const { return width() / height(); }
    // Logical pixels per window pixel.
    float logicalPerWindowPixel() const { return kDesignWidth / static_cast<float>(windowWidth_); }

    // Window pixel (top-left origin, y down) to logical pixel (bottom-left origin, y up), and back.
    Vec2 windowToLogical(Vec2 windowPixel) const;
    Vec2 logicalToWindow(Vec2 logical) const;

private:
    int windowWidth_ = 750;
    int windowHeight_ = 1334;
    float height_ = kDesignHeight;
};

}  // namespace wex
