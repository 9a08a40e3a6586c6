/*
 * Steps an animator, a particle effect and a text field through time and checks which state, value
 * and events come out. The animator tests mostly call step with chosen times, so that the
 * arithmetic stays exact, and one test lets the world's frames drive it instead. States run out,
 * loop or lead on to another state, while bool, int and trigger parameters move between them. The
 * text field test goes through injected input, which takes effect when the world ticks.
 */
#include "platform/ui/animator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/input_field.h"
#include "platform/ui/particle_effect.h"
#include "platform/ui/ui_fixture.h"

using namespace wex;
using namespace wex::test;

namespace {

class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest() {
        GameObject* go = world.createObject("Panel");
        // The object stays inactive until its three states and the listener are in place, so
        // activation finds a complete animator.
        go->SetActive(false);
        anim = &go->AddComponent<Animator>();
        // The fields are name, length in seconds, looping, and the state to go on to. Open has no
        // successor and stays current after its end, while Close goes on to Idle.
        anim->addState({"Idle", 1, true});
        anim->addState({"Open", 0.3f});
        anim->addState({"Close", 0.2f, false, "Idle"});
        anim->onStateFinished().addListener([this](const std::string& s) { finished.push_back(s); });
        go->SetActive(true);
    }
    World world;
    Animator* anim;
    std::vector<std::string> finished;
};

TEST_F(AnimatorTest, PlayRunsAStateToItsEnd) {
    EXPECT_EQ(anim->currentState(), "Idle");  // the first state is the default
    anim->play("Open");
    anim->step(0.15f);
    EXPECT_TRUE(anim->isInState("Open"));
    EXPECT_NEAR(anim->normalizedTime(), 0.5f, 1e-5);
    // Adds up to 0.35 s, past Open's 0.3 s, so the state finishes within this step.
    anim->step(0.2f);
    EXPECT_EQ(finished, (std::vector<std::string>{"Open"}));
    anim->step(1);
    EXPECT_EQ(finished.size(), 1u);  // finishes once
    anim->play("Close");
    anim->step(0.25f);
    EXPECT_EQ(anim->currentState(), "Idle");  // Close leads on to Idle
    EXPECT_EQ(finished, (std::vector<std::string>{"Open", "Close"}));
}

TEST_F(AnimatorTest, UnknownStateIsLoggedAndIgnored) {
    log::Capture capture;
    // Open is not the default state, so still being in it shows that the unknown name neither
    // changed the state nor reset it.
    anim->play("Open");
    anim->play("Nope");
    EXPECT_EQ(anim->currentState(), "Open");
    EXPECT_TRUE(capture.contains("Nope"));
}

TEST_F(AnimatorTest, ParametersDriveTransitions) {
    anim->addState({"Full", 0.5f, true});
    anim->addState({"Exit", 0.1f});
    // An empty source name lets the transition start from whichever state is current; here it
    // leads out of Idle.
    anim->addTransition({"", "Full", AnimatorTransition::Kind::Bool, "isFull", true});
    anim->addTransition({"Full", "Idle", AnimatorTransition::Kind::Bool, "isFull", false});
    anim->addTransition({"", "Exit", AnimatorTransition::Kind::Trigger, "Exit"});
    anim->addTransition({"Idle", "Open", AnimatorTransition::Kind::Int, "Gear", true, 2});
    anim->setBool("isFull", true);
    // 0.01 s is far shorter than the states used here, so a change of state must come from the
    // parameter and not from a state running out.
    anim->step(0.01f);
    EXPECT_EQ(anim->currentState(), "Full");
    anim->setBool("isFull", false);
    anim->step(0.01f);
    EXPECT_EQ(anim->currentState(), "Idle");
    anim->setInteger("Gear", 2);
    anim->step(0.01f);
    EXPECT_EQ(anim->currentState(), "Open");
    anim->setTrigger("Exit");
    anim->step(0.01f);
    EXPECT_EQ(anim->currentState(), "Exit");
    anim->play("Idle");
    // Gear has to leave 2 first, or the next step would go from Idle to Open. With that ruled out,
    // a trigger still set would show as Exit.
    anim->setInteger("Gear", 0);
    anim->step(0.01f);
    EXPECT_EQ(anim->currentState(), "Idle");  // the trigger was consumed
}

TEST_F(AnimatorTest, FrameLoopAdvancesAndHookSeesTime) {
    std::vector<float> seen;
    anim->setStateHook([&](const std::string& s, float t) {
        if (s == "Open") seen.push_back(t);
    });
    anim->play("Open");
    world.runFor(0.5);
    ASSERT_FALSE(seen.empty());
    // The hook must see the start of the state at time 0, not just the time after the first frame.
    EXPECT_EQ(seen.front(), 0);
    EXPECT_GE(seen.back(), 1);
    EXPECT_EQ(finished, (std::vector<std::string>{"Open"}));
}

// The hook and the finished listeners may grow the state list while a step runs; the step must
// not keep reading the state it started with from the old list.
TEST_F(AnimatorTest, StatesAddedWhileSteppingDoNotBreakTheStep) {
    int added = 0;
    anim->setStateHook([&](const std::string&, float) { anim->addState({"Extra" + std::to_string(added++), 1}); });
    anim->onStateFinished().addListener([&](const std::string&) {
        // 64 additions outgrow the spare room of a contiguous list, so a reference into its old
        // storage would no longer be valid when the step continues.
        for (int i = 0; i < 64; ++i) anim->addState({"Late" + std::to_string(i), 1});
    });
    anim->play("Close");
    anim->step(0.25f);
    EXPECT_EQ(anim->currentState(), "Idle");
    EXPECT_EQ(finished, (std::vector<std::string>{"Close"}));
    EXPECT_GT(added, 1);
}

TEST(ParticleEffectTest, PlaysForItsDurationUnlessLooping) {
    World world;
    auto& fx = world.createObject("fx")->AddComponent<ParticleEffect>();
    EXPECT_TRUE(fx.isPlaying());  // plays on awake
    int stops = 0;
    fx.onStopped().addListener([&] { ++stops; });
    fx.step(1.01f);
    EXPECT_FALSE(fx.isPlaying());
    EXPECT_EQ(stops, 1);
    fx.loop = true;
    fx.play();
    // Looping wraps the time at the 1 s duration: 2.5 s leaves 0.5. The stop count of 2 further
    // down shows that the wraps raised no stop event.
    fx.step(2.5f);
    EXPECT_TRUE(fx.isPlaying());
    EXPECT_NEAR(fx.time(), 0.5f, 1e-4);
    fx.stop();
    EXPECT_EQ(stops, 2);
}

class InputFieldTest : public UiFixture {};

TEST_F(InputFieldTest, TypingFiltersLimitsAndEndsEdit) {
    Image& bg = image("Field", nullptr, {0, 0}, {300, 60});
    auto& field = bg.gameObject().AddComponent<InputField>();
    Text& shown = rect("Text", &bg.gameObject(), {0, 0}, {300, 60})->AddComponent<Text>();
    Text& hint = rect("Placeholder", &bg.gameObject(), {0, 0}, {300, 60})->AddComponent<Text>();
    // Both labels cover the whole field, so they are taken out of hit testing to let the tap reach
    // the field's own image.
    shown.setRaycastTarget(false);
    hint.setRaycastTarget(false);
    field.setTextComponent(&shown);
    field.setPlaceholder(&hint);
    field.setContentType(InputField::ContentType::IntegerNumber);
    field.setCharacterLimit(4);
    std::vector<std::string> changes, ends;
    field.onValueChanged().addListener([&](const std::string& s) { changes.push_back(s); });
    field.onEndEdit().addListener([&](const std::string& s) { ends.push_back(s); });

    input().injectText("12");
    world.tick();
    EXPECT_EQ(field.text(), "");  // not focused yet
    tap({0, 0});
    EXPECT_TRUE(field.isFocused());
    // The integer filter drops the letter, leaving "12". Of the following "345" two characters
    // still fit under the limit of 4, which gives "1234".
    input().injectText("1a2");
    world.tick();
    input().injectText("345");
    world.tick();
    EXPECT_EQ(field.text(), "1234");
    EXPECT_EQ(shown.text(), "1234");
    EXPECT_FALSE(hint.enabled());
    input().injectKeyPress(Key::Backspace);
    world.runFrames(2);
    input().injectKeyPress(Key::Return);
    world.runFrames(2);
    EXPECT_FALSE(field.isFocused());
    // The injected text reports one change per batch and not one per character, so "1" and "123"
    // do not appear on the way up. The final "123" comes from the backspace.
    EXPECT_EQ(changes, (std::vector<std::string>{"12", "1234", "123"}));
    EXPECT_EQ(ends, (std::vector<std::string>{"123"}));
}

}  // namespace
