// The UI helpers: opacity groups shown and hidden, colour targets, and the number abbreviation.
#include "foundation/ui/ui_extension.h"
#include "platform/core/log.h"
#include "platform/scene/world.h"

#include <gtest/gtest.h>

namespace {

// Checks the static helpers of UIExtension one behaviour at a time. The number abbreviation is run
// over a table of strings and needs no world. The other cases share a fixture with one bare
// object, and each adds just the component its helper should find, so it shows whether a helper
// uses what is there, adds what it lacks or leaves the object alone.
TEST(Numdispose, CutsToTwoDecimalsWithTheUnitOfEachThousandStep) {
    struct Case {
        const char* in;
        const char* out;
    };
    // Digits past the second decimal are cut, not rounded: 12345 is 12.345 thousands and gives
    // 12.34K, and 1999999999 gives 1.99G. Below 1000 there is no unit, and text that is not a
    // number comes back unchanged.
    for (Case c : {Case{"0", "0"}, Case{"999", "999"}, Case{"1000", "1.00K"}, Case{"1234", "1.23K"},
                   Case{"12345", "12.34K"}, Case{"123456", "123.45K"}, Case{"1234567", "1.23M"},
                   Case{"1000000", "1.00M"}, Case{"1999999999", "1.99G"}, Case{"-1234", "-1.23K"},
                   Case{"-123", "-123"}, Case{"-123456", "-123.45K"}, Case{"1e6", "1.00M"},
                   Case{"12.5", "12.5"}, Case{"abc", "abc"}, Case{"", ""},
                   // a leading plus is a sign like the minus
                   Case{"+1234", "1.23K"}, Case{"+999", "999"}, Case{"+", "+"}, Case{"-0", "0"},
                   // long inputs keep every digit: no detour through a binary double
                   Case{"99999999999999999999", "99.99E"}, Case{"12345678901234567890123", "12.34Z"},
                   Case{"9007199254740993", "9.00P"}, Case{"1.5e3", "1.50K"}, Case{"1234.000", "1.23K"},
                   Case{"0001234", "1.23K"}, Case{"1e-2", "0.01"}, Case{"12.50", "12.5"},
                   Case{"1e", "1e"}, Case{"1.2.3", "1.2.3"}, Case{"1e9999", "1e9999"}, Case{"12a", "12a"}})
        EXPECT_EQ(UIExtension::Numdispose(c.in), c.out) << c.in;
}

class UIExtensionTest : public ::testing::Test {
protected:
    // The world must stay declared ahead of the part, because members are initialised in
    // declaration order and the part is created from it.
    wex::World world;
    wex::GameObject* part = world.createObject("Part", nullptr, true);
};

TEST_F(UIExtensionTest, ShowAddsAMissingGroupAndHideThenShowRestoresInteraction) {
    // The part has no group yet, so this call has to add the one fetched below.
    UIExtension::ShowCanvasGroup(&part->transform());
    auto* cg = part->GetComponent<wex::CanvasGroup>();
    ASSERT_NE(cg, nullptr);
    UIExtension::HideCanvasGroup(part);
    EXPECT_FLOAT_EQ(cg->alpha(), 0.0f);
    EXPECT_FALSE(cg->interactable());
    EXPECT_FALSE(cg->blocksRaycasts());
    EXPECT_FALSE(UIExtension::IsShowCanvasGroup(part));
    UIExtension::ShowCanvasGroup(part);
    EXPECT_FLOAT_EQ(cg->alpha(), 1.0f);
    EXPECT_TRUE(cg->interactable());
    EXPECT_TRUE(cg->blocksRaycasts());

    // With false as the second argument the group is visible but takes no input, although the call
    // before had switched input on.
    UIExtension::ShowCanvasGroup(&part->transform(), false);
    EXPECT_FLOAT_EQ(cg->alpha(), 1.0f);
    EXPECT_FALSE(cg->blocksRaycasts());
    EXPECT_FALSE(cg->interactable());
}

TEST_F(UIExtensionTest, MissingObjectsAreSkippedAndAnObjectWithoutGroupReportsIt) {
    // The pointer is typed because the helpers accept both a transform and an object, and a bare
    // nullptr would not say which form is meant.
    wex::Transform* none = nullptr;
    EXPECT_NO_THROW(UIExtension::ShowCanvasGroup(none));
    EXPECT_NO_THROW(UIExtension::HideCanvasGroup(static_cast<wex::GameObject*>(nullptr)));
    EXPECT_EQ(UIExtension::GetText(none), nullptr);
    wex::log::Capture capture;
    EXPECT_FALSE(UIExtension::IsShowCanvasGroup(part));
    EXPECT_EQ(part->GetComponent<wex::CanvasGroup>(), nullptr) << "asking adds nothing";
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0].text, "该对象没有该物体");
}

TEST_F(UIExtensionTest, ColourGoesToTheTextElseToAnImageAddedForIt) {
    // The part has neither a text nor an image, so the colour can only land on an image the helper
    // adds.
    UIExtension::SettingColor(part->transform(), 1, 0, 0, 1);
    auto* img = part->GetComponent<wex::Image>();
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->color(), (wex::Color{1, 0, 0, 1}));
    // Only the alpha changes; the red set above must survive.
    UIExtension::SettingColor_A(part->transform(), 0.25f);
    EXPECT_EQ(img->color(), (wex::Color{1, 0, 0, 0.25f}));

    auto* label = world.createObject("Label", nullptr, true);
    // With a text present the colour goes there, and no image may appear beside it.
    auto& text = label->AddComponent<wex::Text>();
    UIExtension::SettingColor(label->transform(), 0, 1, 0, 1);
    EXPECT_EQ(text.color(), (wex::Color{0, 1, 0, 1}));
    EXPECT_EQ(label->GetComponent<wex::Image>(), nullptr);
}

TEST_F(UIExtensionTest, AddListenWiresEachButtonOnce) {
    auto& b = part->AddComponent<wex::Button>();
    UIExtension::AddListen(b);
    // A second call on the same button must not add a second listener, or one click would be
    // handled twice.
    UIExtension::AddListen(b);
    EXPECT_EQ(b.onClick().listenerCount(), 1);
}

TEST_F(UIExtensionTest, SetTextAppendsTheAbbreviatedNumber) {
    auto& text = part->AddComponent<wex::Text>();
    UIExtension::SetText(text, 12345, "金币:");
    EXPECT_EQ(text.text(), "金币:12.34K");
}

}  // namespace
