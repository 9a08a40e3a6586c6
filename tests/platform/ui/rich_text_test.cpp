/*
 * Parses marked-up strings into styled runs and compares them, written out as one line of text,
 * with a table of expected lines. The base style is white at size 20, so anything else in an
 * expected line comes from a tag. Two further tests cover the colour parser alone and the removal
 * of tags. All of it is plain function calls, with no world or canvas.
 */
#include "platform/ui/rich_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <fmt/format.h>

using namespace wex;

namespace {

// A compact description of runs: text [#rrggbb size flags], sprites as {n} or {name}.
std::string describe(const std::vector<TextRun>& runs) {
    std::string out;
    for (auto& r : runs) {
        if (!out.empty()) out += " ";
        // Rounding matters: a byte divided by 255 and multiplied back may land just under the
        // whole number, and a plain cast would then print a digit too low.
        auto ch = [](float v) { return static_cast<int>(std::lround(v * 255)); };
        std::string style = fmt::format("#{:02x}{:02x}{:02x}", ch(r.style.color.r), ch(r.style.color.g), ch(r.style.color.b));
        // Opaque colours keep six digits. An alpha of 0x80 adds two more, as in #ff000080.
        if (r.style.color.a < 1) style += fmt::format("{:02x}", ch(r.style.color.a));
        style += fmt::format(" {}", static_cast<int>(r.style.size));
        if (r.style.bold) style += " b";
        if (r.style.italic) style += " i";
        // An index of zero or more marks a numbered sprite, so index 0 is valid and a negative one
        // means none. Next comes a sprite name, and otherwise the run is text. Text is put in
        // quotes, so a literal {0} in the input reads '{0}' and cannot be mistaken for sprite 0.
        if (r.spriteIndex >= 0)
            out += fmt::format("{{{}}}[{}]", r.spriteIndex, style);
        else if (!r.spriteName.empty())
            out += fmt::format("{{{}}}[{}]", r.spriteName, style);
        else
            out += fmt::format("'{}'[{}]", r.text, style);
    }
    return out;
}

struct Case {
    const char* input;
    const char* runs;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// Case. Failures then show the input string instead of the struct's raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.input; }

class RichTextTable : public ::testing::TestWithParam<Case> {};

TEST_P(RichTextTable, ParsesToStyledRuns) {
    TextStyle base{Color::white(), 20};
    EXPECT_EQ(describe(parseRichText(GetParam().input, base)), GetParam().runs) << GetParam().input;
}

// Neighbouring pieces with the same style are expected as one run. When a stray or unknown tag is
// dropped, the text on both sides joins: a</color>b gives one run 'ab', not two.
INSTANTIATE_TEST_SUITE_P(
    Tags, RichTextTable,
    ::testing::Values(
        Case{"plain", "'plain'[#ffffff 20]"},
        Case{"<color=#ff5400>红包</color>币", "'红包'[#ff5400 20] '币'[#ffffff 20]"},
        Case{"<color=#A11C23>开始</color>", "'开始'[#a11c23 20]"},
        Case{"<color=#ff000080>半</color>", "'半'[#ff000080 20]"},
        Case{"<color=red>直接</color>", "'直接'[#ff0000 20]"},
        Case{"<color=\"orange\">o</color>", "'o'[#ffa500 20]"},
        Case{"{0}<size=22>元</size>", "'{0}'[#ffffff 20] '元'[#ffffff 22]"},
        // Nesting: the inner tag closes back to the outer style.
        Case{"<size=25><color=#C36041>1.看视频</color>!</size>", "'1.看视频'[#c36041 25] '!'[#ffffff 25]"},
        Case{"<color=#FF0E07><size=28>3</size></color>关", "'3'[#ff0e07 28] '关'[#ffffff 20]"},
        Case{"<b>粗<i>斜</i></b>", "'粗'[#ffffff 20 b] '斜'[#ffffff 20 b i]"},
        // A closing tag closes its most recent opening and whatever was opened after it.
        Case{"<color=red>a<b>b</color>c", "'a'[#ff0000 20] 'b'[#ff0000 20 b] 'c'[#ffffff 20]"},
        // Malformed or unknown tags are dropped; their content stays in the surrounding style.
        Case{"0.05<color=23>元</color>", "'0.05元'[#ffffff 20]"},
        Case{"<color=#12345>x</color>", "'x'[#ffffff 20]"},
        Case{"<size=abc>x</size>", "'x'[#ffffff 20]"},
        Case{"<wobble=3>x</wobble>y", "'xy'[#ffffff 20]"},
        Case{"a</color>b", "'ab'[#ffffff 20]"},
        Case{"<color=#ff0000>unclosed", "'unclosed'[#ff0000 20]"},
        // Not tags at all: kept as written.
        Case{"1 < 2 > 0", "'1 < 2 > 0'[#ffffff 20]"},
        Case{"<3 you", "'<3 you'[#ffffff 20]"},
        Case{"open <color=red", "'open <color=red'[#ffffff 20]"},
        // Sprites.
        Case{"获得<sprite=0>x2", "'获得'[#ffffff 20] {0}[#ffffff 20] 'x2'[#ffffff 20]"},
        Case{"<size=30><sprite=12></size>", "{12}[#ffffff 30]"},
        Case{"<sprite name=\"coin\">", "{coin}[#ffffff 20]"},
        Case{"<sprite name=gem>!", "{gem}[#ffffff 20] '!'[#ffffff 20]"},
        Case{"a<sprite=x>b", "'ab'[#ffffff 20]"}));

// Names match in any letter case, and the short form #fff stands for #ffffff. Digits without the
// leading # are refused, which is why <color=23> in the table leaves its text white.
TEST(RichTextTest, ColorNamesAndHexForms) {
    EXPECT_EQ(parseColor("#fff"), Color::white());
    EXPECT_EQ(parseColor("BLACK"), Color::black());
    EXPECT_EQ(parseColor("yellow"), (Color{1, 1, 0, 1}));
    EXPECT_FALSE(parseColor("#gg0000"));
    EXPECT_FALSE(parseColor("23"));
    EXPECT_FALSE(parseColor("notacolour"));
}

TEST(RichTextTest, StripRemovesTagsOnly) {
    EXPECT_EQ(stripRichText("恭喜玩家<color=#5E66BC>小明</color>成功提现到账<color=#FF2F00>0.3元</color>"),
              "恭喜玩家小明成功提现到账0.3元");
}

}  // namespace
