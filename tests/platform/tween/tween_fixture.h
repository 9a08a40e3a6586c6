/*
 * Gives the tween tests a world with one ready object, helpers to make more and to run time in
 * seconds, and simple components that hold a colour, fill or alpha value. Seconds become whole
 * frames before the world runs.
 */
#pragma once
#include <gtest/gtest.h>

#include <cmath>

#include "platform/scene/world.h"
#include "platform/tween/tweens.h"

namespace wex::testing {

// Stand-ins for the UI components: only the accessors the tweens look for.
class FakeImage : public Component {
    WEX_COMPONENT(FakeImage)
public:
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    float fillAmount() const { return fill_; }
    void setFillAmount(float f) { fill_ = f; }

protected:
    // There is no per-frame work here, so the component stays out of the update pass.
    bool wantsUpdate() const override { return false; }

private:
    Color color_ = Color::white();
    float fill_ = 0;
};

class FakeGroup : public Component {
    WEX_COMPONENT(FakeGroup)
public:
    float alpha() const { return alpha_; }
    void setAlpha(float a) { alpha_ = a; }

protected:
    bool wantsUpdate() const override { return false; }

private:
    float alpha_ = 1;
};

// Rounds to the nearest frame, so a product just below a whole number does not lose one. At 60
// frames per second, 0.25 s gives 15.
inline int framesFor(double seconds) {
    return static_cast<int>(std::lround(seconds * kFramesPerSecond));
}

// The leading :: is needed, because plain testing would mean the enclosing wex::testing.
class TweenTest : public ::testing::Test {
protected:
    GameObject* makeObject(const char* name = "obj", bool rect = false) {
        return world.createObject(name, nullptr, rect);
    }
    void runSeconds(double seconds) { world.runFrames(framesFor(seconds)); }

    // The order of these three matters: each is initialised from the one before.
    World world;
    GameObject* go = world.createObject("subject");
    Transform& tr = go->transform();
};

}  // namespace wex::testing
