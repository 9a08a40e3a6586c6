#pragma once
// Line layout of styled runs: measuring through the font metrics, wrapping to a width and placing
// the lines in a rectangle by alignment.
//
// Wrapping: a line may break at a space (the space is dropped at the end of the line), before or
// after any wide (CJK) character or inline sprite — so Chinese wraps between any two characters —
// but not before closing punctuation such as "，" or "。". Latin words break only at spaces; a
// single word wider than the line is cut between characters. "\n" always breaks.
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/ui_resources.h"

namespace wex {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

struct LaidOutRun {
    std::string text;
    TextStyle style;
    int spriteIndex = -1;
    std::string spriteName;
    float x = 0;  // from the line's left edge
    float width = 0;
};

struct TextLine {
    std::vector<LaidOutRun> runs;
    float width = 0;   // trailing spaces excluded
    float height = 0;  // tallest run's line height times the line spacing
    Vec2 origin;       // top-left corner; set by alignLines() in the text's local space (y up)
    std::string text() const;  // the line's characters, sprites left out
};

struct TextBlock {
    std::vector<TextLine> lines;
    float width = 0;   // widest line
    float height = 0;  // sum of line heights
};

// maxWidth <= 0 lays every paragraph on one line.
TextBlock layoutRuns(const std::vector<TextRun>& runs, const FontMetrics& metrics, float maxWidth, float lineSpacing = 1,
                     float emptyLineSize = 14);

// Places the lines inside `rect` (local space, y up) by `anchor`. With `truncate`, lines that do
// not fit entirely below the rectangle's top are dropped (the first line always stays).
void alignLines(TextBlock& block, Rect rect, TextAnchor anchor, bool truncate);

}  // namespace wex
