#pragma once
// Animator: a small state machine of named states ("Open", "Close", "QiPao"...) with durations,
// driven by play() and by transitions on bool, int and trigger parameters. It carries no curves:
// what a state does to the object is up to the state hook (called every frame with the state and
// its normalized time) and to listeners of onStateFinished (a non-looping state reaching its end).
// On enable it enters the default state (the first added, unless set).
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/scene/world.h"
#include "platform/ui/ui_event.h"

namespace wex {

struct AnimatorState {
    std::string name;
    float duration = 0.2f;  // seconds
    bool loop = false;
    std::string next;  // state entered when this one finishes (non-looping), "" to stay
};

// Taken when the current state is `from` ("" = any state) and the condition holds: the bool
// parameter equals boolValue, the int parameter equals intValue, or the trigger is set (and consumed).
struct AnimatorTransition {
    enum class Kind { Bool, Int, Trigger };
    std::string from;
    std::string to;
    Kind kind = Kind::Trigger;
    std::string parameter;
    bool boolValue = true;
    int intValue = 0;
};

class Animator : public Component {
    WEX_COMPONENT(Animator)
public:
    using StateHook = std::function<void(const std::string& state, float normalizedTime)>;

    void addState(AnimatorState s);
    void addTransition(AnimatorTransition t) { transitions_.push_back(std::move(t)); }
    bool hasState(const std::string& name) const;
    void setDefaultState(std::string name) { default_ = std::move(name); }

    // Enters the state from its start; an unknown state logs a warning and changes nothing.
    void play(const std::string& state, float normalizedTime = 0);
    const std::string& currentState() const { return current_; }
    bool isInState(const std::string& name) const { return current_ == name; }
    // Time in the current state divided by its duration (1 and above once a state has ended).
    float normalizedTime() const;
    float speed() const { return speed_; }
    void setSpeed(float s) { speed_ = s; }

    void setBool(const std::string& name, bool v);
    bool getBool(const std::string& name) const;
    void setInteger(const std::string& name, int v);
    int getInteger(const std::string& name) const;
    void setTrigger(const std::string& name);
    void resetTrigger(const std::string& name) { triggers_.erase(name); }

    void setStateHook(StateHook h) { hook_ = std::move(h); }
    UiEvent<const std::string&>& onStateFinished() { return onStateFinished_; }

    // Advances by dt seconds; Update runs it with the frame's delta time.
    void step(float dt);

protected:
    void OnEnable() override;
    void Update() override { step(world().clock().deltaTime()); }

private:
    const AnimatorState* find(const std::string& name) const;
    void evaluateTransitions();
    void enter(const std::string& name, float normalizedTime);

    std::vector<AnimatorState> states_;
    std::vector<AnimatorTransition> transitions_;
    std::string default_, current_;
    float time_ = 0;
    float speed_ = 1;
    bool finished_ = false;
    std::map<std::string, bool> bools_;
    std::map<std::string, int> ints_;
    std::map<std::string, bool> triggers_;
    StateHook hook_;
    UiEvent<const std::string&> onStateFinished_;
};

}  // namespace wex
