#include "gameplay/props/green_elimiat.h"

#include <algorithm>

#include "foundation/pool/pool.h"
#include "gameplay/camera/camera_manager.h"
#include "gameplay/level/game_manager.h"
#include "gameplay/props/eliminat_bomb.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/game_object.h"
#include "platform/time/routine_service.h"

namespace wex {

void GreenElimiat::Start() {
    if (!isCreat) {
        des = true;
        Init(PropInit{SizeType, Gear});
    }
}

void GreenElimiat::Init(std::optional<PropInit> obj) {
    Prop::Init(obj);
    if (obj) {
        isCreat = true;
        SizeType = obj->size;
        Gear = obj->gear;
    }
}

std::optional<float> GreenElimiat::blastRadius() {
    const std::optional<std::vector<float>> r = PropManger::Instance().GetChildRang(colourKey(), Gear, SizeType);
    if (!r || r->empty()) return std::nullopt;
    return r->front();
}

std::optional<PropRings> GreenElimiat::DetectionRange2() {
    CanFusion = false;
    const std::optional<float> radius = blastRadius();
    if (!radius) return std::nullopt;
    const Vec3 at = transform().position();
    return ringsOf(PhysicsWorld::of(world()).overlapCircle(at.xy(), *radius), at);
}

void GreenElimiat::OnClick() {
    Prop::OnClick();
    if (!canTiggle) return;
    canTiggle = false;
    // Scheduled before anything that may fail (a colour without a PropData row), so the mask the
    // base step showed always goes down.
    hideMaskLater(kMaskDelay);
    // The first ring goes at once; the special pieces it collects are hit just below, with those
    // the tap's group search collected.
    startRoutine(*this, "PropCollectBall", PropCollectBall());
    GameManager::Instance().ElimintNoColorlBall();
    PropManger& data = PropManger::Instance();
    if (!GameManager::Instance().OverGame)
        CameraManager::Instance().SetShake(data.GetShackLevel(colourKey(), Gear, SizeType),
                                           data.GetShackTime(colourKey(), Gear, SizeType));
    const float e = data.GetEffectSize(colourKey(), Gear, SizeType);
    Pool::Instance().SpawnEffect(Pool::Effect_PoolName, Pool::GreenBombEffect, transform().position(), e,
                                 kEffectSeconds);
}

void GreenElimiat::Eliminat() {
    if (!des) {
        Prop::Eliminat();
        return;
    }
    // Not from a pool: it goes for good, and off the registry also when the level is over.
    des = false;
    const Prop* self = this;
    std::erase_if(PropManger::Instance().allProp, [self](const Ref<Prop>& r) { return r.get() == self; });
    world().destroy(&gameObject());
}

}  // namespace wex
