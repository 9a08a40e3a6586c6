#pragma once
// InputField: an editable single-line text. A tap focuses it; while focused it takes the text typed
// this frame (Input::textTyped), Backspace removes the last character, and Return (or a tap
// elsewhere, or deactivate()) ends the edit. The content type filters what may be typed
// (IntegerNumber: digits, and a leading "-"); characterLimit (0 = none) caps the length in
// characters. onValueChanged fires on every change, onEndEdit once when editing ends.
// The text shows in textComponent; the placeholder graphic is enabled while the text is empty.
#include <string>

#include "platform/ui/selectable.h"
#include "platform/ui/text.h"

namespace wex {

class InputField : public Selectable {
    WEX_COMPONENT(InputField)
public:
    enum class ContentType { Standard, IntegerNumber };

    const std::string& text() const { return text_; }
    // Sets the text (filtered and limited like typing); fires onValueChanged when it changed.
    void setText(std::string t);
    void setTextWithoutNotify(std::string t);
    int characterLimit() const { return characterLimit_; }
    void setCharacterLimit(int n);
    ContentType contentType() const { return contentType_; }
    void setContentType(ContentType t) { contentType_ = t; }

    Text* textComponent() const { return text_component_.get(); }
    void setTextComponent(Text* t);
    Graphic* placeholder() const { return placeholder_.get(); }
    void setPlaceholder(Graphic* g);

    bool isFocused() const { return focused_; }
    void activate();
    void deactivate();

    UiEvent<const std::string&>& onValueChanged() { return onValueChanged_; }
    UiEvent<const std::string&>& onEndEdit() { return onEndEdit_; }

    void onPointerClick(const PointerEventData&) override;
    void onDeselect() override { deactivate(); }

protected:
    void Update() override;
    void OnDisable() override;
    bool wantsUpdate() const override { return true; }

private:
    std::string filtered(const std::string& in) const;
    void apply(std::string t, bool notify);
    void show();

    std::string text_;
    int characterLimit_ = 0;
    ContentType contentType_ = ContentType::Standard;
    Ref<Text> text_component_;
    Ref<Graphic> placeholder_;
    bool focused_ = false;
    UiEvent<const std::string&> onValueChanged_, onEndEdit_;
};

}  // namespace wex
