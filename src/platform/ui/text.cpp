/*
 * Feeds a text component's settings through two stages: runs() turns the string into styled runs
 * and layoutRuns breaks those into lines. No result is stored, so layout and both measurements
 * work from the current settings and repeat the parsing on every call.
 */
#include "platform/ui/text.h"

namespace wex {

TextStyle Text::baseStyle() const {
    bool bold = fontStyle_ == FontStyle::Bold || fontStyle_ == FontStyle::BoldItalic;
    bool italic = fontStyle_ == FontStyle::Italic || fontStyle_ == FontStyle::BoldItalic;
    return {color(), static_cast<float>(fontSize_), bold, italic};
}

const FontMetrics& Text::metrics() const { return world().service<UiResources>().fontMetrics(); }

std::vector<TextRun> Text::runs() const {
    return richText_ ? parseRichText(text_, baseStyle()) : plainRuns(text_, baseStyle());
}

std::string Text::displayedText() const {
    std::string out;
    for (auto& r : runs()) out += r.text;
    return out;
}

TextBlock Text::layout() const {
    Rect r = localRect();
    float wrapWidth = hOverflow_ == HorizontalOverflow::Wrap ? r.width : 0;
    // layoutRuns takes a width of 0 as "no wrapping", hence the tiny positive width instead.
    if (hOverflow_ == HorizontalOverflow::Wrap && wrapWidth <= 0) wrapWidth = 1e-3f;  // a zero-wide box wraps at every break
    TextBlock block = layoutRuns(runs(), metrics(), wrapWidth, lineSpacing_, static_cast<float>(fontSize_));
    alignLines(block, r, alignment_, vOverflow_ == VerticalOverflow::Truncate);
    return block;
}

float Text::preferredWidth() const {
    // With wrapping off only newlines end a line, so the result is the width of the widest one.
    return layoutRuns(runs(), metrics(), 0, lineSpacing_, static_cast<float>(fontSize_)).width;
}

float Text::preferredHeight() const {
    float w = hOverflow_ == HorizontalOverflow::Wrap ? localRect().width : 0;
    return layoutRuns(runs(), metrics(), w, lineSpacing_, static_cast<float>(fontSize_)).height;
}

}  // namespace wex
