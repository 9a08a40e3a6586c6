/*
 * Plays a layered hive that loses one layer per hit and, with the last, counts its target and
 * releases the piece it holds. Hits arrive through Eliminat; Update, ClenSelf and a ball leaving
 * the trigger set Gear to 1 first, so that one call finishes the hive. RangHive searches outward
 * through neighbouring hives and stores the origin in needClanHive of those that reach it;
 * OnTriggerExit2D later bursts the hives stored there. Start empties that list, so links have to
 * be made after it.
 */
#include "gameplay/pieces/hive.h"

#include <algorithm>

#include "foundation/audio/audio_mgr.h"
#include "foundation/pool/pool.h"
#include "gameplay/camera/camera_manager.h"
#include "gameplay/level/game_manager.h"
#include "gameplay/pieces/special_steps.h"
#include "platform/camera/camera.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics_world.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/game_object.h"

namespace wex {

namespace {

bool holds(const std::vector<Ref<Hive>>& list, const Hive* h) {
    return std::any_of(list.begin(), list.end(), [&](const Ref<Hive>& r) { return r.get() == h; });
}

}  // namespace

void Hive::Start() {
    ballType = BallType::Hive;
    sort = SortType::Default;
    isEliminat = false;
    needClanHive.clear();
    typeKey = pieceKey(ballType, sort);
}

void Hive::Init(SortType s, bool ISFix, int gear) {
    Ball::Init(s, ISFix, gear);
}

void Hive::Update() {
    if (isEliminat || !scrolledPast()) return;
    Gear = 1;
    Eliminat(0, false);
}

bool Hive::scrolledPast() const {
    if (!CameraManager::Instance().CanMoveCamera) return false;
    const Camera* cam = Camera::main(world());
    // With no main camera the height is measured from 0.
    const float camY = cam ? cam->viewPosition().y : 0.0f;
    return transform().position().y > camY + kScrolledAbove;
}

int Hive::Eliminat(int /*k*/, bool /*flag*/) {
    if (isEliminat) return 0;
    AudioMgr::Instance().PlaySFX("特殊方块--蜂蜜");
    special::burst(*this, Pool::HiveBomb);
    // The old value picks the step: from 3, the first hit swaps child 2 for child 1, the second
    // hides both, the third finishes. Other values only play the effects and count down.
    const int g = Gear;
    Gear -= 1;
    switch (g) {
        case 3:
            showLayer(2, false);
            showLayer(1, true);
            break;
        case 2:
            showLayer(1, false);
            showLayer(2, false);
            break;
        case 1:
            finish();
            break;
        default:
            break;
    }
    return 0;
}

void Hive::finish() {
    // Set first, so another hit or Update before the object is gone returns early and cannot count
    // or release twice.
    isEliminat = true;
    special::countAndFly(*this);
    // A colour ball on the board is one of the board's colour balls, whoever put it there.
    if (Ball* freed = special::release(willType, willSotr, false, transform().position()))
        if (auto* cb = dynamic_cast<ColorBall*>(freed)) GameManager::Instance().addColorBall(*cb);
    gameObject().SetActive(false);
    destroy(&gameObject());
}

void Hive::showLayer(int child, bool on) {
    if (child < transform().childCount()) transform().child(child)->gameObject().SetActive(on);
}

void Hive::OnTriggerExit2D(Collider2D& other) {
    GameObject& go = other.gameObject();
    // Only a Ball that is not itself a Hive sets this off.
    if (!go.GetComponent<Ball>() || go.GetComponent<Hive>()) return;
    for (const auto& c : gameObject().components())
        if (auto* circle = dynamic_cast<CircleCollider2D*>(c.get()); circle && !circle->isTrigger())
            circle->setEnabled(false);
    // A copy, so the loop stays valid if a burst changes the list.
    const std::vector<Ref<Hive>> linked = needClanHive;
    for (const Ref<Hive>& r : linked)
        if (Hive* h = r.get()) {
            h->Gear = 1;
            h->Eliminat(0, false);
        }
}

void Hive::RangHive(Hive& orginHive) {
    std::vector<const Hive*> searched;
    linkFrom(orginHive, searched);
}

void Hive::linkFrom(Hive& orginHive, std::vector<const Hive*>& searched) {
    // Each hive is searched once: touching hives (and each hive's own collider) would otherwise
    // send the search round in circles.
    searched.push_back(this);
    tempHive.clear();
    float height = 0;
    if (const auto* r = GetComponent<SpriteRenderer>()) height = r->size().y * transform().lossyScale().y;
    // Half the drawn height plus a margin: a height of 2 gives 1 + kLinkReach, and without a
    // renderer only kLinkReach remains.
    const float reach = height * 0.5f + kLinkReach;
    for (Collider2D* c : PhysicsWorld::of(world()).overlapCircle(transform().position().xy(), reach)) {
        Hive* h = c->gameObject().GetComponent<Hive>();
        if (!h || holds(needClanHive, h) || holds(tempHive, h)) continue;
        // Only the origin becomes a lasting link; the others just tell the search where to go
        // next.
        if (h == &orginHive)
            needClanHive.push_back(Ref<Hive>(h));
        else
            tempHive.push_back(Ref<Hive>(h));
    }
    const std::vector<Ref<Hive>> further = tempHive;
    for (const Ref<Hive>& r : further)
        if (Hive* h = r.get(); h && std::find(searched.begin(), searched.end(), h) == searched.end())
            h->linkFrom(orginHive, searched);
}

void Hive::ClenSelf() {
    Gear = 1;
    Eliminat(0, false);
}

}  // namespace wex
