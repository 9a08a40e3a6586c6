#pragma once
// Corn: one class for the corn kernel (kind CornKernel) and the popcorn (kind PopCorn). A hit on
// a kernel pops it: a popcorn takes its place and the kernel leaves, counting nothing. A hit on
// the popcorn clears it like any piece, with the stagger, score and "PopCorn_Default" target of
// its place in the hit order. A leaving popcorn reads as a kernel (the refill of a fixed corn
// supply comes back as kernels).
#include "gameplay/pieces/ball.h"

namespace wex {

class Corn : public Ball {
    WEX_COMPONENT(Corn)
public:
    // The base set-up as `ball`; offered for callers that choose the kind.
    void Init(BallType ball, SortType sort, bool ISFix);
    // A new use comes out as the kind its template gives (a pooled popcorn left as a kernel).
    void Init(SortType sort, bool ISFix, int Gear) override;
    int Eliminat(int k, bool flag) override;

protected:
    void Awake() override;

private:
    int popKernel();
    int clearPopcorn(int k);

    BallType templateKind_ = BallType::Null;
    bool leavingPopcorn_ = false;
};

}  // namespace wex
