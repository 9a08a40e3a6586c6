#pragma once
// CanvasGroup (the opacity group): alpha, interactable and blocksRaycasts for a whole subtree.
// Nested groups combine: alphas multiply, interactable and blocksRaycasts are and-ed, unless a group
// sets ignoreParentGroups, which starts the combination afresh at that group.
//
// As in a typical game engine: blocksRaycasts false makes every graphic of the subtree invisible
// to the pointer (a tap passes through to what lies below, UI or board); interactable false keeps
// the graphics hit-testable (so the pointer still counts as over the UI and is not passed through)
// but stops the widgets of the subtree from reacting (no clicks, toggles, edits). Alpha never
// affects hit-testing.
#include "platform/scene/world.h"

namespace wex {

class CanvasGroup : public Component {
    WEX_COMPONENT(CanvasGroup)
public:
    float alpha() const { return alpha_; }
    void setAlpha(float a) { alpha_ = mathf::clamp01(a); }
    bool interactable() const { return interactable_; }
    void setInteractable(bool on) { interactable_ = on; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void setBlocksRaycasts(bool on) { blocksRaycasts_ = on; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void setIgnoreParentGroups(bool on) { ignoreParentGroups_ = on; }

protected:
    bool wantsUpdate() const override { return false; }

private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

// What the groups above an object (itself included) make of it.
struct GroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    // Combines a group met below this state.
    GroupState under(const CanvasGroup& g) const;
};
GroupState effectiveGroupState(const GameObject& go);

}  // namespace wex
