#pragma once
// Placed pieces name their kind's component ("ColorBall"), which the board code registers. Tests
// that build level templates before that code is linked in use a stand-in that reads exactly
// the identity fields templates give a piece, and remove it afterwards.
#include "gameplay/pieces/ball_kinds.h"
#include "platform/assets/component_registry.h"
#include "platform/scene/component.h"

namespace wex::testing {

class PieceStandIn : public Component {
    WEX_COMPONENT(PieceStandIn)
public:
    BallType ballType = BallType::Null;
    SortType sort = SortType::Default;

protected:
    bool wantsUpdate() const override { return false; }
};

class StandInPieces {
public:
    StandInPieces() {
        if (ComponentRegistry::has("ColorBall")) return;
        ComponentRegistry::add<PieceStandIn>("ColorBall", [](PieceStandIn& p, const FieldReader& f) {
            f.read("ballType", p.ballType);
            f.read("sort", p.sort);
        });
        added_ = true;
    }
    ~StandInPieces() {
        if (added_) ComponentRegistry::remove("ColorBall");
    }
    StandInPieces(const StandInPieces&) = delete;
    StandInPieces& operator=(const StandInPieces&) = delete;

private:
    bool added_ = false;
};

}  // namespace wex::testing
