#pragma once
// Toggle: an on/off switch flipped by a tap while interactable, with a value-changed event that
// fires only on a real change. Its checkmark graphic (optional) is enabled exactly while it is on.
//
// ToggleGroup: at most one of its toggles is on. Turning one on turns the others off first (their
// events fire first, then the new one's); unless allowSwitchOff, the last toggle that is on cannot
// be turned off (a tap on it changes nothing).
#include <vector>

#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"

namespace wex {

class ToggleGroup;

class Toggle : public Selectable {
    WEX_COMPONENT(Toggle)
public:
    ~Toggle() override;

    bool isOn() const { return isOn_; }
    void setIsOn(bool on) { set(on, true); }
    void setIsOnWithoutNotify(bool on) { set(on, false); }
    UiEvent<bool>& onValueChanged() { return onValueChanged_; }

    ToggleGroup* group() const;
    void setGroup(ToggleGroup* g);
    Graphic* graphic() const { return graphic_.get(); }
    void setGraphic(Graphic* g);

    void onPointerClick(const PointerEventData&) override;

protected:
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void set(bool on, bool notify);
    void showState();

    bool isOn_ = false;
    UiEvent<bool> onValueChanged_;
    Ref<ToggleGroup> group_;
    Ref<Graphic> graphic_;
};

class ToggleGroup : public Component {
    WEX_COMPONENT(ToggleGroup)
public:
    bool allowSwitchOff() const { return allowSwitchOff_; }
    void setAllowSwitchOff(bool on) { allowSwitchOff_ = on; }

    bool anyTogglesOn() const;
    std::vector<Toggle*> activeToggles() const;  // the toggles that are on
    std::vector<Toggle*> toggles() const;
    void setAllTogglesOff(bool notify = true);

protected:
    bool wantsUpdate() const override { return false; }

private:
    friend class Toggle;
    void add(Toggle* t);
    void remove(Toggle* t);
    void notifyOn(Toggle* on, bool notify);
    std::vector<Ref<Toggle>> toggles_;
    bool allowSwitchOff_ = false;
};

}  // namespace wex
