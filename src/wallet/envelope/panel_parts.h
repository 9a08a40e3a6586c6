#pragma once
// Small helpers the envelope pop-ups share for their template parts, which may be missing from a
// template (a part that is not there is simply not shown or filled).
#include <string>

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "platform/ui/text.h"

namespace envelope_parts {

template <class T>
void SetShown(const wex::Ref<T>& part, bool on) {
    if (T* p = part.get()) p->gameObject().SetActive(on);
}

inline void SetText(const wex::Ref<wex::Text>& text, std::string value) {
    if (wex::Text* t = text.get()) t->setText(std::move(value));
}

// The wallet's balance in red coins, and its share of the next withdrawable tier.
float Balance();
float ShareOfNextTier(float coins);

}  // namespace envelope_parts
