/*
 * Holds one line of edited text. Typing, the setters and a new character limit all go through
 * apply, which filters, stores and shows the text before it notifies. Update takes keys only while
 * the field is focused, and Return, deselection or disabling ends the edit through deactivate.
 */
#include "platform/ui/input_field.h"

#include "platform/input/input.h"
#include "platform/ui/event_system.h"
#include "platform/ui/utf8.h"

namespace wex {

std::string InputField::filtered(const std::string& in) const {
    std::string out;
    for (char32_t cp : utf8::decode(in)) {
        if (cp == U'\n' || cp == U'\r') continue;  // single line
        if (contentType_ == ContentType::IntegerNumber) {
            bool digit = cp >= U'0' && cp <= U'9';
            // Looks at the characters kept so far, not the input position: "a-5" gives "-5", while
            // "5-3" gives "53".
            bool sign = cp == U'-' && out.empty();
            if (!digit && !sign) continue;
        }
        utf8::append(out, cp);
    }
    // Cut after filtering, so dropped characters do not use up the limit.
    if (characterLimit_ > 0) out = utf8::truncate(out, static_cast<size_t>(characterLimit_));
    return out;
}

void InputField::apply(std::string t, bool notify) {
    std::string next = filtered(t);
    bool changed = next != text_;
    text_ = std::move(next);
    show();
    if (notify && changed) onValueChanged_.invoke(text_);
}

void InputField::setText(std::string t) { apply(std::move(t), true); }
void InputField::setTextWithoutNotify(std::string t) { apply(std::move(t), false); }

void InputField::setCharacterLimit(int n) {
    characterLimit_ = n > 0 ? n : 0;
    apply(text_, true);
}

void InputField::setTextComponent(Text* t) {
    text_component_ = t;
    show();
}

void InputField::setPlaceholder(Graphic* g) {
    placeholder_ = g;
    show();
}

void InputField::show() {
    if (Text* t = text_component_.get()) t->setText(text_);
    if (Graphic* p = placeholder_.get()) p->setEnabled(text_.empty());
}

void InputField::activate() {
    if (!isInteractable()) return;
    focused_ = true;
}

void InputField::deactivate() {
    if (!focused_) return;
    // Cleared before the event, so a listener that calls deactivate() again returns above and
    // onEndEdit does not fire twice.
    focused_ = false;
    onEndEdit_.invoke(text_);
}

void InputField::onPointerClick(const PointerEventData&) { activate(); }

void InputField::OnDisable() {
    Selectable::OnDisable();
    deactivate();
}

void InputField::Update() {
    if (!focused_) return;
    Input& in = world().service<Input>();
    std::string next = text_;
    if (!in.textTyped().empty()) next += in.textTyped();
    // Runs after the typed text is appended, so with both in one frame it removes the last typed
    // character.
    if (in.keyDown(Key::Backspace)) utf8::popBack(next);
    if (next != text_) setText(next);
    if (in.keyDown(Key::Return)) {
        // Ends the edit before the selection is cleared, so a resulting onDeselect finds the field
        // unfocused.
        deactivate();
        EventSystem& es = world().service<EventSystem>();
        if (es.selected() == &gameObject()) es.setSelected(nullptr);
    }
}

}  // namespace wex
