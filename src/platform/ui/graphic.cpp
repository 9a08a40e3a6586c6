#include "platform/ui/graphic.h"

namespace wex {

Rect Graphic::localRect() const {
    RectTransform* rt = rectTransform();
    return rt ? rt->rect() : Rect{};
}

}  // namespace wex
