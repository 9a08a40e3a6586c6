/*
 * Runs a machine of named states in which play(), enabling, transitions and the follow-up of a
 * finished state all go through enter(), which resets the clock and tells the hook. Each step
 * tries the transitions first, then advances time, calls the hook and handles the end of a
 * non-looping state. The current state is kept as a name and looked up on each use, so it survives
 * changes to the state list.
 */
#include "platform/ui/animator.h"

namespace wex {

void Animator::addState(AnimatorState s) {
    if (default_.empty()) default_ = s.name;
    // Replacing in place keeps names unique, so find() has at most one match.
    for (auto& st : states_)
        if (st.name == s.name) {
            st = std::move(s);
            return;
        }
    states_.push_back(std::move(s));
}

bool Animator::hasState(const std::string& name) const { return find(name) != nullptr; }

const AnimatorState* Animator::find(const std::string& name) const {
    for (auto& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

void Animator::enter(const std::string& name, float normalizedTime) {
    const AnimatorState* s = find(name);
    current_ = name;
    // Starting at 0.5 in a state of 0.4 seconds sets the clock to 0.2.
    time_ = s ? normalizedTime * s->duration : 0;
    finished_ = false;
    if (hook_) guarded("animator state hook", [&] { hook_(current_, this->normalizedTime()); });
}

void Animator::play(const std::string& state, float normalizedTime) {
    if (!find(state)) {
        log::warning("Animator on {}: state \"{}\" could not be found", gameObject().path(), state);
        return;
    }
    enter(state, normalizedTime);
}

float Animator::normalizedTime() const {
    const AnimatorState* s = find(current_);
    if (!s) return 0;
    // A state without duration counts as complete, which also avoids dividing by zero.
    return s->duration > 0 ? time_ / s->duration : 1.0f;
}

void Animator::setBool(const std::string& name, bool v) { bools_[name] = v; }
bool Animator::getBool(const std::string& name) const {
    auto it = bools_.find(name);
    // An unset parameter reads as false, so a transition waiting for false can fire before any
    // setBool().
    return it != bools_.end() && it->second;
}
void Animator::setInteger(const std::string& name, int v) { ints_[name] = v; }
int Animator::getInteger(const std::string& name) const {
    auto it = ints_.find(name);
    return it == ints_.end() ? 0 : it->second;
}
void Animator::setTrigger(const std::string& name) { triggers_[name] = true; }

void Animator::OnEnable() {
    if (!default_.empty() && find(default_)) enter(default_, 0);
}

void Animator::evaluateTransitions() {
    for (auto& t : transitions_) {
        if (!t.from.empty() && t.from != current_) continue;
        if (t.to == current_ && t.from.empty()) continue;  // an any-state transition does not re-enter
        bool go = false;
        switch (t.kind) {
            case AnimatorTransition::Kind::Bool: go = getBool(t.parameter) == t.boolValue; break;
            case AnimatorTransition::Kind::Int: go = getInteger(t.parameter) == t.intValue; break;
            // The erase both tests and consumes the trigger, so the first transition to reach it
            // wins.
            case AnimatorTransition::Kind::Trigger: go = triggers_.erase(t.parameter) > 0; break;
        }
        if (go && find(t.to)) {
            enter(t.to, 0);
            return;
        }
    }
}

void Animator::step(float dt) {
    evaluateTransitions();
    const AnimatorState* found = find(current_);
    if (!found) return;
    // A copy: the hook and the finished listeners may add states, which moves the state list.
    const AnimatorState s = *found;
    time_ += dt * speed_;
    // The remainder is kept so loops do not drift: 0.25 seconds in a 0.2 second state becomes
    // 0.05.
    if (s.loop && s.duration > 0 && time_ >= s.duration) time_ = std::fmod(time_, s.duration);
    if (hook_) guarded("animator state hook", [&] { hook_(current_, normalizedTime()); });
    if (!s.loop && !finished_ && time_ >= s.duration) {
        finished_ = true;
        const std::string done = current_;
        onStateFinished_.invoke(done);
        // A listener may have called play(), so `next` is followed only while the finished state
        // is still current.
        if (!s.next.empty() && current_ == done && find(s.next)) enter(s.next, 0);
    }
}

}  // namespace wex
