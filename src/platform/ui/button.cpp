#include "platform/ui/button.h"

namespace wex {

bool Button::press() {
    if (!isInteractable()) return false;
    auto keep = onClick_;  // a listener may replace the event object
    keep->invoke();
    return true;
}

}  // namespace wex
