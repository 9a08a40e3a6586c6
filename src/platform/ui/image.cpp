/*
 * Sizes an image to its sprite and works out which part of its rectangle a Filled image shows.
 */
#include "platform/ui/image.h"

#include "platform/ui/ui_resources.h"

namespace wex {

bool Image::setNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt) return false;
    auto size = world().service<UiResources>().spriteSize(sprite_);
    if (!size) return false;
    // Keep the anchors; a stretched rectangle gets a size delta that yields the native size.
    Vec2 now = rt->size(), delta = rt->sizeDelta();
    // Adding only the difference leaves the anchors' share of the size alone: width 300, delta -20
    // and native width 100 give delta -220.
    rt->setSizeDelta({delta.x + size->x - now.x, delta.y + size->y - now.y});
    return true;
}

Rect Image::filledRect() const {
    Rect r = localRect();
    if (type_ != Type::Filled) return r;
    if (fillMethod_ == FillMethod::Horizontal) {
        float w = r.width * fillAmount_;
        // Origin 1 keeps the right edge fixed: x 0, width 200 and amount 0.25 give x 150, width
        // 50.
        return {fillOrigin_ == 1 ? r.x + r.width - w : r.x, r.y, w, r.height};
    }
    if (fillMethod_ == FillMethod::Vertical) {
        float h = r.height * fillAmount_;
        return {r.x, fillOrigin_ == 1 ? r.y + r.height - h : r.y, r.width, h};
    }
    return r;
}

}  // namespace wex
