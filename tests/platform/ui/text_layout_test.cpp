// Wrapping with the default fixed-width metric: a CJK character is one em, anything else half.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/text.h"
#include "platform/ui/ui_fixture.h"

using namespace wex;
using namespace wex::test;

namespace {

std::vector<std::string> lines(const TextBlock& b) {
    std::vector<std::string> out;
    for (auto& l : b.lines) out.push_back(l.text());
    return out;
}

std::vector<std::string> wrap(const std::string& text, float width, float size = 10) {
    return lines(layoutRuns(parseRichText(text, TextStyle{Color::white(), size}), FontMetrics::fixedWidth(), width));
}

struct WrapCase {
    const char* text;
    float width;
    std::vector<std::string> lines;
};

void PrintTo(const WrapCase& c, std::ostream* os) { *os << c.text << " @" << c.width; }

class WrapTable : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrapTable, BreaksWhereAllowed) {
    EXPECT_EQ(wrap(GetParam().text, GetParam().width), GetParam().lines) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    ChineseAndLatin, WrapTable,
    ::testing::Values(
        // Chinese wraps between any two characters (10 px each).
        WrapCase{"消除关卡目标即可胜利", 40, {"消除关卡", "目标即可", "胜利"}},
        // Latin words (5 px per letter) wrap at spaces; the space is dropped at the line end.
        WrapCase{"tap the ball now", 40, {"tap the", "ball now"}},
        // A word longer than the line is cut between letters.
        WrapCase{"abcdefghijkl", 30, {"abcdef", "ghijkl"}},
        // Mixed: a break is allowed on either side of a Chinese character, not inside "WeChat".
        WrapCase{"打开WeChat提现", 35, {"打开", "WeChat", "提现"}},
        // Closing punctuation never starts a line.
        WrapCase{"红包币，提现", 30, {"红包", "币，提", "现"}},
        WrapCase{"一\n二三", 100, {"一", "二三"}},
        WrapCase{"a\n", 100, {"a", ""}},
        WrapCase{"", 100, {""}},
        // Width 0: no wrapping.
        WrapCase{"tap the ball now", 0, {"tap the ball now"}}));

TEST(TextLayoutTest, RunsKeepTheirStylesAcrossLines) {
    auto block = layoutRuns(parseRichText("ab<color=red>cd ef</color>", TextStyle{Color::white(), 10}),
                            FontMetrics::fixedWidth(), 20);
    ASSERT_EQ(lines(block), (std::vector<std::string>{"abcd", "ef"}));
    ASSERT_EQ(block.lines[0].runs.size(), 2u);
    EXPECT_EQ(block.lines[0].runs[1].text, "cd");
    EXPECT_FLOAT_EQ(block.lines[0].runs[1].x, 10);
    EXPECT_EQ(block.lines[1].runs[0].style.color, (Color{1, 0, 0, 1}));
}

TEST(TextLayoutTest, SpriteTakesOneEmAndLineHeightFollowsTheTallestRun) {
    auto block = layoutRuns(parseRichText("<size=20>大</size><sprite=1>a", TextStyle{Color::white(), 10}),
                            FontMetrics::fixedWidth(), 0);
    ASSERT_EQ(block.lines.size(), 1u);
    EXPECT_FLOAT_EQ(block.width, 20 + 10 + 5);
    EXPECT_FLOAT_EQ(block.height, 20);
    EXPECT_EQ(block.lines[0].runs[1].spriteIndex, 1);
}

class TextComponentTest : public UiFixture {};

TEST_F(TextComponentTest, AlignsAndTruncatesInItsRectangle) {
    Text& t = rect("Text", nullptr, {0, 0}, {40, 25})->AddComponent<Text>();
    t.setFontSize(10);
    t.setText("消除关卡目标即可胜利");
    t.setAlignment(TextAnchor::MiddleCenter);
    TextBlock b = t.layout();
    ASSERT_EQ(lines(b), (std::vector<std::string>{"消除关卡", "目标即可"}));  // the third line does not fit
    EXPECT_EQ(b.lines[0].origin, (Vec2{-20, 10}));
    t.setVerticalOverflow(Text::VerticalOverflow::Overflow);
    EXPECT_EQ(t.layout().lines.size(), 3u);
    t.setHorizontalOverflow(Text::HorizontalOverflow::Overflow);
    EXPECT_EQ(t.layout().lines.size(), 1u);
    EXPECT_FLOAT_EQ(t.preferredWidth(), 100);
}

TEST_F(TextComponentTest, RendererMetricsReplaceTheDefault) {
    world.service<UiResources>().setFontMetrics({[](char32_t, float, bool) { return 7.0f; }, nullptr});
    Text& t = rect("Text", nullptr, {0, 0}, {100, 20})->AddComponent<Text>();
    t.setText("<b>abc</b>");
    EXPECT_FLOAT_EQ(t.preferredWidth(), 21);
    EXPECT_FLOAT_EQ(t.preferredHeight(), 14);  // default line height: one em
    EXPECT_EQ(t.displayedText(), "abc");
    t.setSupportRichText(false);
    EXPECT_EQ(t.displayedText(), "<b>abc</b>");
}

}  // namespace
