/*
 * Runs a bomb from planting to blast: changes of RemainingSteps lower the number, zero lights a
 * short fuse, and the end of the fuse shows the effect and starts the collecting routine. The
 * subscription and the fuse are both tied to this spawn and its level, because the object itself
 * is pooled and outlives a single use.
 */
#include "gameplay/props/delayed_bomb.h"

#include <string>

#include "foundation/pool/pool.h"
#include "gameplay/level/game_manager.h"
#include "gameplay/props/eliminat_bomb.h"
#include "gameplay/props/spot_props.h"
#include "platform/scene/game_object.h"
#include "platform/time/routine_service.h"
#include "platform/time/timer_service.h"

namespace wex {

namespace {

// A gear outside 1 to 3 gives an empty name; goOff then skips the effect but still clears the
// pieces.
std::string_view blastEffectOf(int gear) {
    switch (gear) {
        case 1: return Pool::OneStepBomb;
        case 2: return Pool::TwoStepBomb;
        case 3: return Pool::ThreeBomb;
        default: return {};
    }
}

}  // namespace

void DelayedBomb::Awake() {
    if (GameObject* label = gameObject().child(0)) textMesh = &label->GetOrAddComponent<TextMesh>();
}

void DelayedBomb::Start() {
    // A planted bomb is counting already; one placed in a level template starts here.
    if (!counting_) StartCountdown();
}

void DelayedBomb::OnDisable() {
    Prop::OnDisable();
    steps_.unsubscribe();
    counting_ = false;
}

void DelayedBomb::Init(std::optional<PropInit> obj) {
    Prop::Init(obj);
    showNumber();
}

void DelayedBomb::Eliminat() {
    Prop::Eliminat();
}

void DelayedBomb::showNumber() {
    if (TextMesh* t = textMesh.get()) t->setText(std::to_string(DelayeNum));
}

// DelayeNum, Gear and Radius must be set before this call, because subscribing delivers the
// current step count at once and so makes the first drop. A bomb planted with 1 reaches 0 in here
// and goes off 0.1 s later.
void DelayedBomb::StartCountdown() {
    steps_.unsubscribe();
    counting_ = true;
    // A pooled bomb may come back from a blast or a chain of its earlier use.
    canTiggle = true;
    InitReady();
    showNumber();
    steps_ = GameManager::Instance().RemainingSteps.subscribe([this](const int&) { countDownStep(); },
                                                              spawnAndLevel());
}

void DelayedBomb::countDownStep() {
    DelayeNum -= 1;
    showNumber();
    // Only the exact hit on 0 lights the fuse. Further step changes during the fuse take the
    // number to -1 and below without lighting a second one.
    if (DelayeNum != 0) return;
    timers(world()).after(kFuseSeconds, [self = thisSpawn()] {
        if (auto* b = static_cast<DelayedBomb*>(self.get())) b->goOff();
    }, spawnAndLevel());
}

void DelayedBomb::goOff() {
    // A bomb that is no longer ready when its fuse ends does not go off.
    if (!canTiggle) return;
    steps_.unsubscribe();
    GameManager::Instance().ElimintNoColorlBall();
    const std::string_view effect = blastEffectOf(Gear);
    if (!effect.empty())
        Pool::Instance().SpawnEffect(Pool::Effect_PoolName, effect, transform().position(), kEffectScale,
                                     kEffectSeconds);
    startRoutine(*this, "PropCollectBall", PropCollectBall());
}

std::vector<Ref<Collider2D>> DelayedBomb::DetectionRange() {
    return collidersInCircle(transform().position().xy(), Radius);
}

std::optional<PropRings> DelayedBomb::DetectionRange2() {
    std::vector<Collider2D*> found;
    // Colliders that are already gone are left out, so the rings are built from live ones.
    for (const Ref<Collider2D>& r : DetectionRange())
        if (Collider2D* c = r.get()) found.push_back(c);
    return ringsOf(found, transform().position());
}

void DelayedBomb::OnClick() {
    // Read before the base step runs, so the decision rests on the state the tap found.
    const bool showsMask = canTiggle && !GameManager::Instance().OverGame;
    Prop::OnClick();
    if (showsMask) hideMaskLater(kMaskDelay);
}

}  // namespace wex
