#include "gameplay/pieces/arrive.h"

#include "foundation/audio/audio_mgr.h"
#include "platform/physics/collider2d.h"
#include "platform/scene/game_object.h"
#include "platform/time/timer_service.h"

namespace wex {

void Arrive::Start() {
    if (NeedInit) {
        Init(sort, false, 0);
        isPut = true;
    }
    armLater();
}

void Arrive::Init(SortType s, bool ISFix, int Gear) {
    canDetect = false;
    armLater();
    Ball::Init(s, ISFix, Gear);
}

void Arrive::armLater() {
    const std::uint64_t mine = ++arming_;
    const Ref<Arrive> self = Ref<Arrive>::pinned(this);
    timers(world()).after(
        kDetectDelay,
        [self, mine] {
            if (self->arming_ == mine) self->canDetect = true;
        },
        self);
}

int Arrive::Eliminat(int k, bool /*L*/) {
    if (!canDetect) return 0;
    AudioMgr::Instance().PlaySFX("特殊方块--旋转球");
    return Ball::Eliminat(k, false);
}

void ArriveLine::OnTriggerEnter2D(Collider2D& other) {
    Ball* b = other.gameObject().GetComponent<Ball>();
    if (b && b->ballType == BallType::Arrive) b->Eliminat(1, false);
}

void ArriveLine::OnTriggerStay2D(Collider2D& other) {
    // Only a piece whose wait has ended and that has not counted yet: the others would replay
    // the piece's sound every step.
    Arrive* a = other.gameObject().GetComponent<Arrive>();
    if (a && a->ballType == BallType::Arrive && a->canDetect && !a->isEliminat) a->Eliminat(1, false);
}

}  // namespace wex
