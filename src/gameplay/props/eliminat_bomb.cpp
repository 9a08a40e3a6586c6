/*
 * Holds the blast shapes and two bombs that use them. A tap runs the base step, disarms the bomb,
 * schedules the mask to go down and starts the collecting routine: EliminatBomb does this after a
 * short swell, EliminatBomb2 straight away with an animator trigger. In both, DetectionRange2
 * looks up the reach for colour, gear and size and sorts the colliders found into rings by
 * distance.
 */
#include "gameplay/props/eliminat_bomb.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "foundation/audio/audio_mgr.h"
#include "foundation/pool/pool.h"
#include "gameplay/camera/camera_manager.h"
#include "gameplay/level/game_manager.h"
#include "platform/physics/physics_world.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/time/routine_service.h"
#include "platform/time/timer_service.h"
#include "platform/tween/tweens.h"

namespace wex {

namespace {

constexpr double kEffectSeconds = 3;
constexpr std::string_view kSparks = "huohua";

bool levelOver() {
    return GameManager::Instance().OverGame;
}

// Contacts with something that is not a prop are ignored, as are those of a prop that may not fuse
// at the moment.
void fuseWith(Prop& self, const Collision2D& c) {
    if (!c.collider || !self.CanFusion) return;
    if (Prop* other = c.collider->gameObject().GetComponent<Prop>()) Prop::Fusion(self, *other);
}

// Shakes the camera `delay` seconds from now unless the level is over by then.
void shakeLater(World& world, double delay, float strength, float seconds, Lifeline owner) {
    // The level is checked when the shake is due, not when it is scheduled, since it may end
    // during the delay.
    auto shake = [strength, seconds] {
        if (!levelOver()) CameraManager::Instance().SetShake(strength, seconds);
    };
    if (delay <= 0)
        shake();
    else
        timers(world).after(delay, shake, std::move(owner));
}

}  // namespace

// ---------------------------------------------------------------- shapes

std::vector<Collider2D*> bandsAndCircles(Vec2 centre, int gear, const std::vector<float>& r, bool upright) {
    // The range row is read by gear: r[0] and r[1] are the box sides for gears 1 and 2, while gear
    // 3 takes r[0] as a circle radius. With {8, 1}, gear 1 covers an 8 by 1 band, turned by 90
    // when upright, and gear 2 covers both bands as a cross. Missing entries count as 0.
    PhysicsWorld& physics = PhysicsWorld::of(World::current());
    const Vec2 band{r.empty() ? 0 : r[0], r.size() > 1 ? r[1] : 0};
    switch (gear) {
        case 1:
            return physics.overlapBox(centre, band, upright ? 90.0f : 0.0f);
        case 2: {
            std::vector<Collider2D*> found = physics.overlapBox(centre, band, 0);
            // Pieces near the centre lie in both arms of the cross; each is kept once so it is not
            // collected twice.
            for (Collider2D* c : physics.overlapBox(centre, band, 90))
                if (std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
            return found;
        }
        case 3:
            return physics.overlapCircle(centre, band.x);
        default:
            return {};
    }
}

PropRings ringsOf(const std::vector<Collider2D*>& found, Vec3 centre) {
    PropRings rings;
    for (Collider2D* c : found) {
        if (!c) continue;
        const float d = Vec3::distance(c->transform().position(), centre);
        // The division is cut to a whole number, so a piece 2.5 ring widths away falls in ring 2.
        // Distance is taken to the piece's own position, not to its nearest edge.
        rings[static_cast<int>(d / Prop::kRingWidth)].push_back(Ref<Collider2D>::pinned(c));
    }
    return rings;
}

// ---------------------------------------------------------------- EliminatBomb

void EliminatBomb::Start() {
    // A bomb that nobody initialised was not spawned by code. It is set up from its own size and
    // gear, and des marks it to be destroyed when it leaves instead of taking the base path.
    if (!isCreat) {
        des = true;
        Init(PropInit{SizeType, Gear});
    }
}

void EliminatBomb::Init(std::optional<PropInit> obj) {
    Prop::Init(obj);
    if (obj) {
        isCreat = true;
        SizeType = obj->size;
        Gear = obj->gear;
    }
    showGear();
}

void EliminatBomb::showGear() {
    if (GameObject* visuals = gameObject().child(0)) {
        // Gear counts from 1 and children from 0, so gear 2 shows child 1; a gear with no matching
        // child hides them all.
        for (int i = 0; i < visuals->childCount(); ++i) visuals->child(i)->SetActive(i == Gear - 1);
    }
    if (GameObject* sparks = gameObject().findChild(kSparks)) sparks->SetActive(Gear == 3);
}

void EliminatBomb::Eliminat() {
    if (!des) {
        Prop::Eliminat();
        return;
    }
    des = false;
    const Prop* self = this;
    // Taken off the live list before the object is destroyed, so the list keeps no entry for it.
    std::erase_if(PropManger::Instance().allProp, [self](const Ref<Prop>& r) { return r.get() == self; });
    world().destroy(&gameObject());
}

std::optional<PropRings> EliminatBomb::DetectionRange2() {
    // Fusion is switched off even when no range is found, so the bomb cannot merge once its blast
    // is being worked out.
    CanFusion = false;
    const std::optional<std::vector<float>> r = PropManger::Instance().GetRang(colourKey(), Gear, SizeType);
    if (!r || Gear < 1 || Gear > 3) return std::nullopt;
    const Vec3 at = transform().position();
    return ringsOf(bandsAndCircles(at.xy(), Gear, *r, false), at);
}

void EliminatBomb::OnClick() {
    Prop::OnClick();
    // Checked after the base step and cleared at once, so a second tap or a chain during the swell
    // does not fire the bomb again.
    if (!canTiggle) return;
    canTiggle = false;
    // The mask goes down on its own schedule first, so a failing look-up cannot leave it up.
    hideMaskLater(kMaskDelay);
    PropManger& data = PropManger::Instance();
    const float shake = data.GetShackLevel(colourKey(), Gear, SizeType);
    const float shakeTime = data.GetShackTime(colourKey(), Gear, SizeType);
    shakeLater(world(), kShakeDelay, shake, shakeTime, GameManager::Instance().levelLife());
    // kSwell serves twice: it is added to the scale on each axis and is also the length of the
    // tween in seconds.
    const Vec3 swollen = transform().localScale() + Vec3{kSwell, kSwell, kSwell};
    tween::scale(transform(), swollen, kSwell)
        .setEase(Ease::InBack)
        .onComplete([self = thisSpawn(), level = GameManager::Instance().levelLife()] {
            // The bomb may have gone back to the pool, or the level may have ended, during the
            // swell; either one cancels the blast.
            if (EliminatBomb* b = static_cast<EliminatBomb*>(self.get()); b && level.alive()) b->blast();
        });
}

void EliminatBomb::blast() {
    const float e = PropManger::Instance().GetEffectSize(colourKey(), Gear, SizeType);
    // Started before the gear is looked at, so a gear without a sound and effect still runs the
    // collecting routine.
    startRoutine(*this, "PropCollectBall", PropCollectBall());
    std::string_view sound, effect;
    switch (Gear) {
        case 1: sound = "红橙技能--横竖消", effect = Pool::HengBomb; break;
        case 2: sound = "红色技能--十字消除", effect = Pool::ShiZhiBoom; break;
        case 3: sound = "红色圆形爆炸", effect = Pool::CircularBomb; break;
        default: return;
    }
    AudioMgr::Instance().PlaySFX(sound);
    Pool::Instance().SpawnEffect(Pool::Effect_PoolName, effect, transform().position(), e, kEffectSeconds);
}

void EliminatBomb::OnCollisionEnter2D(const Collision2D& c) {
    fuseWith(*this, c);
}

// ---------------------------------------------------------------- EliminatBomb2

void EliminatBomb2::Awake() {
    if (GameObject* look = gameObject().child(0)) animator = &look->GetOrAddComponent<Animator>();
}

void EliminatBomb2::Init(std::optional<PropInit> obj) {
    Prop::Init(obj);
    if (obj) {
        SizeType = obj->size;
        Gear = obj->gear;
        if (GameObject* look = gameObject().child(0))
            if (auto* sprite = look->GetComponent<SpriteRenderer>())
                sprite->setSprite("PropSprite/" + std::string(colourKey()) + std::to_string(Gear));
    }
    // Set even when no init data came, so the animator follows the gear the bomb already has.
    if (Animator* a = animator.get()) a->setInteger("Gear", Gear);
}

std::optional<PropRings> EliminatBomb2::DetectionRange2() {
    CanFusion = false;
    PropManger& data = PropManger::Instance();
    const float e = data.GetEffectSize(colourKey(), Gear, SizeType);
    const std::optional<std::vector<float>> r = data.GetRang(colourKey(), Gear, SizeType);
    if (!r || Gear < 1 || Gear > 3) return std::nullopt;
    const Vec3 at = transform().position();
    if (Gear == 1) {
        // Asking for the range has a visible side effect for gear 1: the effect is spawned here,
        // turned by 90 like the band it goes with. Each further call would spawn another.
        Transform& fx = Pool::Instance().SpawnEffect(Pool::Effect_PoolName, Pool::ShuBoom, at, e, kEffectSeconds);
        fx.setLocalRotation(90);
    }
    return ringsOf(bandsAndCircles(at.xy(), Gear, *r, true), at);
}

void EliminatBomb2::OnClick() {
    Prop::OnClick();
    if (!canTiggle) return;
    canTiggle = false;
    hideMaskLater(kMaskDelay);
    startRoutine(*this, "PropCollectBall", PropCollectBall());
    GameManager::Instance().ElimintNoColorlBall();
    PropManger& data = PropManger::Instance();
    // With no delay the shake runs inside this call, so the empty owner is never used.
    shakeLater(world(), 0, data.GetShackLevel(colourKey(), Gear, SizeType),
               data.GetShackTime(colourKey(), Gear, SizeType), {});
    if (Animator* a = animator.get()) a->setTrigger("Exit");
}

void EliminatBomb2::OnCollisionEnter2D(const Collision2D& c) {
    fuseWith(*this, c);
}

}  // namespace wex
