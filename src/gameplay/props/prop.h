#pragma once
// Prop: the base of the props a large group turns into, and PropManger, the prop registry.
// The board taps props, empties the registry's live list at each level load and resets the chain
// counter before a tap; what a prop does when it fires is not built yet and says so in the log.
#include <vector>

#include "foundation/core/singlton.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace wex {

// Prop sizes: 小 small, 中 medium, 大 large (drawn at scale 1.0, 1.2, 1.5).
enum class Porp_Size { 小 = 0, 中 = 1, 大 = 2 };

class Prop : public Component {
    WEX_COMPONENT(Prop)
public:
    // A tap fires the prop.
    virtual void OnClick();

protected:
    bool wantsUpdate() const override { return false; }
};

class PropManger : public Singlton<PropManger> {
    friend class Singlton<PropManger>;

public:
    float times = 0.8f;
    // The live props of the level, in the order they were initialised.
    std::vector<Ref<Prop>> allProp;
    // How many props have been queued in the chain since the last reset.
    float ReadyNum = 0;

    // Called just before a tapped prop fires: the chain count starts again.
    void BeginOnCilck() { ReadyNum = 0; }

private:
    PropManger() = default;
};

}  // namespace wex
