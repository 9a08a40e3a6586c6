#pragma once
// MagicBottle ("MagicBottle"): the charged skill's bottle, placed on the board by the HUD when the
// energy bar is full. It neither fuses nor joins a chain; a tap (or the HUD at the level end)
// fires it: the level engine clears the colour with the most balls on the board
// (GameManager::EMostOfSameColor), and the bottle goes back to its pool.
//
// Children: 0 the bottle's look, 1 a glow shown kGlowDelay after Init (hidden by InitReady).
#include <optional>

#include "gameplay/props/prop.h"

namespace wex {

class MagicBottle : public Prop {
    WEX_COMPONENT(MagicBottle)
public:
    static constexpr double kGlowDelay = 0.5;
    static constexpr double kMaskDelay = 0.3;
    static constexpr int kGlowChild = 1;

    void Init(std::optional<PropInit> obj) override;
    void InitReady() override;
    void OnClick() override;
};

// Registers the bottle's component for the template that names it.
void registerMagicBottleComponent();

}  // namespace wex
