#pragma once
// BombProp: the placeholder prop of the "BombProp" template. It has no behaviour of its own (its
// start and per-frame hooks do nothing) and nothing in the game spawns it.
#include "platform/scene/component.h"

namespace wex {

class BombProp : public Component {
    WEX_COMPONENT(BombProp)
protected:
    void Start() override {}
    void Update() override {}
    bool wantsUpdate() const override { return false; }
};

}  // namespace wex
