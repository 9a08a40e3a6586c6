#pragma once
// Text: a UTF-8 string drawn in the rectangle, with optional rich-text markup (rich_text.h).
// layout() gives the renderer its lines and runs already wrapped, aligned and truncated, in the
// text's local space; measurements go through UiResources' font metrics.
#include <string>

#include "platform/ui/graphic.h"
#include "platform/ui/text_layout.h"

namespace wex {

class Text : public Graphic {
    WEX_COMPONENT(Text)
public:
    enum class HorizontalOverflow { Wrap, Overflow };
    enum class VerticalOverflow { Truncate, Overflow };
    enum class FontStyle { Normal, Bold, Italic, BoldItalic };

    const std::string& text() const { return text_; }
    void setText(std::string t) { text_ = std::move(t); }
    int fontSize() const { return fontSize_; }
    void setFontSize(int s) { fontSize_ = s > 0 ? s : 1; }
    FontStyle fontStyle() const { return fontStyle_; }
    void setFontStyle(FontStyle s) { fontStyle_ = s; }
    TextAnchor alignment() const { return alignment_; }
    void setAlignment(TextAnchor a) { alignment_ = a; }
    HorizontalOverflow horizontalOverflow() const { return hOverflow_; }
    void setHorizontalOverflow(HorizontalOverflow o) { hOverflow_ = o; }
    VerticalOverflow verticalOverflow() const { return vOverflow_; }
    void setVerticalOverflow(VerticalOverflow o) { vOverflow_ = o; }
    bool supportRichText() const { return richText_; }
    void setSupportRichText(bool on) { richText_ = on; }
    float lineSpacing() const { return lineSpacing_; }
    void setLineSpacing(float s) { lineSpacing_ = s; }

    // Styled runs of the text (parsed when rich text is on).
    std::vector<TextRun> runs() const;
    // The text with its tags removed, as shown.
    std::string displayedText() const;
    // Wrapped (when horizontal overflow is Wrap) to the rectangle's width, aligned in it and, with
    // vertical Truncate, cut to the lines that fit.
    TextBlock layout() const;
    // Size the text wants: width unwrapped; height wrapped to the current width.
    float preferredWidth() const;
    float preferredHeight() const;

private:
    TextStyle baseStyle() const;
    const FontMetrics& metrics() const;

    std::string text_;
    int fontSize_ = 14;
    FontStyle fontStyle_ = FontStyle::Normal;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    HorizontalOverflow hOverflow_ = HorizontalOverflow::Wrap;
    VerticalOverflow vOverflow_ = VerticalOverflow::Truncate;
    bool richText_ = true;
    float lineSpacing_ = 1;
};

}  // namespace wex
