/*
 * Taps toggles and sets them from code, then checks their state, their check mark and the events
 * they send. Every toggle made by the helper writes its name with + or - to one shared log, so the
 * tests can compare the order of events across toggles as well as their number. The group tests
 * clear the log after their setup, which sends events of its own.
 */
#include "platform/ui/toggle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/ui_fixture.h"

using namespace wex;
using namespace wex::test;

namespace {

class ToggleTest : public UiFixture {
protected:
    Toggle& makeToggle(const char* name, float y) {
        Image& img = image(name, nullptr, {0, y}, {100, 50});
        Toggle& t = img.gameObject().AddComponent<Toggle>();
        // The listener keeps the pointer, not a copy of the text, so the name must outlive the
        // toggle. The string literals used here do.
        t.onValueChanged().addListener([this, name](bool on) { log.push_back(std::string(name) + (on ? "+" : "-")); });
        return t;
    }
    std::vector<std::string> log;
};

TEST_F(ToggleTest, TapFlipsAndValueChangedFiresOnlyOnChange) {
    Toggle& t = makeToggle("music", 0);
    Image& check = image("check", &t.gameObject(), {0, 0}, {20, 20});
    t.setGraphic(&check);
    EXPECT_FALSE(check.enabled());
    tap({0, 0});
    EXPECT_TRUE(t.isOn());
    EXPECT_TRUE(check.enabled());
    t.setIsOn(true);  // no change, no event
    // This changes the state and the check mark without an event, which is why the log at the end
    // holds two music+ entries with no music- between them.
    t.setIsOnWithoutNotify(false);
    EXPECT_FALSE(check.enabled());
    tap({0, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"music+", "music+"}));
    t.setInteractable(false);
    tap({0, 0});
    EXPECT_TRUE(t.isOn());
}

TEST_F(ToggleTest, GroupTurnsTheOthersOffFirst) {
    auto& group = root->AddComponent<ToggleGroup>();
    // The toggles are 50 high and 100 apart, so a tap at one centre cannot touch another.
    Toggle& a = makeToggle("a", 0);
    Toggle& b = makeToggle("b", 100);
    Toggle& c = makeToggle("c", 200);
    a.setIsOn(true);
    for (Toggle* t : {&a, &b, &c}) t->setGroup(&group);
    log.clear();
    tap({0, 100});
    // The old toggle reports off before the new one reports on, so a listener on b+ does not find
    // two toggles on.
    EXPECT_EQ(log, (std::vector<std::string>{"a-", "b+"}));
    EXPECT_EQ(group.activeToggles(), (std::vector<Toggle*>{&b}));
    // Without allowSwitchOff, tapping the toggle that is on keeps it on.
    log.clear();
    tap({0, 100});
    EXPECT_TRUE(b.isOn());
    EXPECT_TRUE(log.empty());
    group.setAllowSwitchOff(true);
    tap({0, 100});
    EXPECT_FALSE(group.anyTogglesOn());
    EXPECT_EQ(log, (std::vector<std::string>{"b-"}));
}

TEST_F(ToggleTest, JoiningAGroupWhileOnSwitchesTheOtherOff) {
    auto& group = root->AddComponent<ToggleGroup>();
    Toggle& a = makeToggle("a", 0);
    Toggle& b = makeToggle("b", 100);
    a.setIsOn(true);
    b.setIsOn(true);
    a.setGroup(&group);
    log.clear();
    // The newcomer wins: b stays on and sends nothing, as its value does not change, while a is
    // switched off.
    b.setGroup(&group);
    EXPECT_EQ(log, (std::vector<std::string>{"a-"}));
    destroy(&b.gameObject());
    world.tick();
    // A destroyed toggle must leave its group, or the list would keep a pointer to a dead object.
    EXPECT_EQ(group.toggles(), (std::vector<Toggle*>{&a}));
}

}  // namespace
