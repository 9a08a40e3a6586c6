#pragma once
// Rich-text markup of UI texts, parsed into styled runs.
//
// Tags: <color=#rrggbb>, <color=#rrggbbaa>, <color=#rgb>, <color=name> (also quoted values),
// <size=n>, <b>, <i>, each closed by </color>, </size>, </b>, </i>; and the self-contained
// <sprite=n> and <sprite name=..> (an inline picture one em wide). Tags nest; a closing tag closes
// the most recent open tag of its name (and any opened after it). A tag is "<", an optional "/",
// a letter, then anything up to the next ">" on the same line. A tag that is malformed (a bad
// colour or size), unknown, or a closing tag with nothing to close is shown as nothing: the tag
// text is dropped and the content kept in the surrounding style. Text that is not a tag ("a < b",
// "<3", a "<" never closed) is kept as written.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace wex {

struct TextStyle {
    Color color = Color::white();
    float size = 14;
    bool bold = false;
    bool italic = false;
    bool operator==(const TextStyle&) const = default;
};

struct TextRun {
    std::string text;       // UTF-8; empty for a sprite
    TextStyle style;
    int spriteIndex = -1;   // a sprite run: the index of <sprite=n>, or -1 with a name
    std::string spriteName; // a sprite run given by <sprite name=..>
    bool isSprite() const { return spriteIndex >= 0 || !spriteName.empty(); }
    bool operator==(const TextRun&) const = default;
};

// Parses `text` starting from `base`. Neighbouring text of equal style is merged into one run.
std::vector<TextRun> parseRichText(std::string_view text, const TextStyle& base);
// The runs without parsing (rich text off): one run holding the text as written.
std::vector<TextRun> plainRuns(std::string_view text, const TextStyle& base);
// The text with every tag removed, as the parser sees it (sprites become nothing).
std::string stripRichText(std::string_view text);

// "#rrggbb", "#rrggbbaa", "#rgb", "#rgba" or a colour name (red, green, blue, white, black,
// yellow, orange, purple, cyan, magenta, grey/gray, brown, lime, navy, maroon, olive, silver, teal,
// aqua, fuchsia, lightblue, darkblue, clear); case-insensitive.
std::optional<Color> parseColor(std::string_view value);

}  // namespace wex
