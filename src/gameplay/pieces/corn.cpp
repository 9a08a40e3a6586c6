/*
 * Runs the two stages of a corn piece: a hit kernel leaves a popcorn at its spot, and a hit
 * popcorn goes through the ordinary Ball clear. Init prepares each use, and Eliminat then picks
 * the path by ballType, unless leavingPopcorn_ says a clear has already begun.
 */
#include "gameplay/pieces/corn.h"

#include "foundation/audio/audio_mgr.h"
#include "foundation/pool/pool.h"
#include "gameplay/pieces/special_steps.h"
#include "platform/scene/game_object.h"

namespace wex {

void Corn::Awake() {
    templateKind_ = ballType;
}

void Corn::Init(BallType ball, SortType s, bool ISFix) {
    Init(s, ISFix, 0);
    // Set after the call above, which puts the template's kind back; the key must follow the new
    // kind.
    ballType = ball;
    typeKey = pieceKey(ballType, s);
}

void Corn::Init(SortType s, bool ISFix, int Gear) {
    if (templateKind_ != BallType::Null) ballType = templateKind_;
    leavingPopcorn_ = false;
    Ball::Init(s, ISFix, Gear);
}

int Corn::Eliminat(int k, bool /*flag*/) {
    if (leavingPopcorn_) {
        // Hit again on its way out: the pop shows again, the clear has already started.
        AudioMgr::Instance().PlaySFX("特殊方块--爆米花");
        special::burst(*this, Pool::CornKernelBomb);
        return 0;
    }
    switch (ballType) {
        case BallType::PopCorn:
            return clearPopcorn(k);
        case BallType::CornKernel:
            return popKernel();
        default:
            return 0;
    }
}

int Corn::clearPopcorn(int k) {
    AudioMgr::Instance().PlaySFX("特殊方块--爆米花");
    special::burst(*this, Pool::CornKernelBomb);
    ballType = BallType::CornKernel;
    // The kind already reads CornKernel, so without this flag a second hit would go to popKernel.
    leavingPopcorn_ = true;
    return Ball::Eliminat(k, false);
}

int Corn::popKernel() {
    // A kernel pops once; it is off the board from here on.
    if (isEliminat) return 0;
    isEliminat = true;
    AudioMgr::Instance().PlaySFX("特殊方块--玉米粒");
    special::burst(*this, Pool::CornKernelBomb);
    if (Ball* pop = special::release(BallType::PopCorn, SortType::Default, isFix, transform().position())) {
        pop->ballType = BallType::PopCorn;
        // Ball::Init is named outright because Corn's override would restore the template's kind.
        pop->Ball::Init(SortType::Default, isFix, 0);
    }
    special::leaveBoard(*this);
    return 0;
}

}  // namespace wex
