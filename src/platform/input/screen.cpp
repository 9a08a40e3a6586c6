/*
 * Fits the fixed-width logical screen to the window with one scale for both axes, flipping y in
 * each conversion.
 */
#include "platform/input/screen.h"

namespace wex {

void Screen::setWindowSize(int widthPixels, int heightPixels) {
    // Sizes below 1 become 1, which keeps this height and logicalPerWindowPixel() from dividing by
    // zero.
    windowWidth_ = widthPixels > 0 ? widthPixels : 1;
    windowHeight_ = heightPixels > 0 ? heightPixels : 1;
    height_ = kDesignWidth * static_cast<float>(windowHeight_) / static_cast<float>(windowWidth_);
}

Vec2 Screen::windowToLogical(Vec2 p) const {
    float s = logicalPerWindowPixel();
    return {p.x * s, height_ - p.y * s};
}

Vec2 Screen::logicalToWindow(Vec2 p) const {
    float s = logicalPerWindowPixel();
    return {p.x / s, (height_ - p.y) / s};
}

}  // namespace wex
