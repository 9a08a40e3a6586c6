#pragma once
// TextMesh: a short text carried by a board object (the countdown number of a delayed bomb).
// It holds what the object shows; the board's sprite pass draws sprites only, so the text is read
// by whatever draws or inspects it.
#include <string>

#include "platform/scene/component.h"

namespace wex {

class TextMesh : public Component {
    WEX_COMPONENT(TextMesh)
public:
    const std::string& text() const { return text_; }
    void setText(std::string t) { text_ = std::move(t); }

protected:
    bool wantsUpdate() const override { return false; }

private:
    std::string text_;
};

}  // namespace wex
