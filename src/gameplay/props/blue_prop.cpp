#include "gameplay/props/blue_prop.h"

#include <string>

#include "foundation/pool/pool.h"
#include "gameplay/level/game_manager.h"
#include "gameplay/props/light_ball.h"
#include "gameplay/props/spot_props.h"
#include "gameplay/props/sweep_common.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/game_object.h"

namespace wex {

void BlueProp::Init(std::optional<PropInit> obj) {
    Prop::Init(obj);
    if (!obj) return;
    SizeType = obj->size;
    Gear = obj->gear;
    showGearSprite(*this);
}

void BlueProp::OnClick() {
    Prop::OnClick();
    if (!canTiggle) return;
    canTiggle = false;
    // Scheduled first, so a failing look-up below cannot leave the board blocked.
    hideMaskLater(kMaskDelay);
    const Vec3 at = transform().position();
    Eliminat();
    lightNum = PropManger::Instance().GetCubeNum(colourKey(), Gear);
    for (int i = 0; i < lightNum; ++i)
        if (LightBall* light = releaseLight(at)) light->OnClick();
}

LightBall* BlueProp::releaseLight(Vec3 at) {
    Transform* parent = GameManager::Instance().allBallParent.get();
    Transform& t = Pool::Instance().Spawn(Pool::Prop_PoolName, Pool::LightBall);
    // Under the level's pieces, so a flight still going when the level ends goes with it.
    if (parent) t.setParent(parent);
    t.setPosition(at);
    t.setLocalScale(1.0f);
    auto* light = t.GetComponent<LightBall>();
    if (light) light->Init(PropInit{SizeType, Gear});
    return light;
}

void BlueProp::Eliminat() {
    sweep::leaveBoard(*this);
}

void BlueProp::OnCollisionEnter2D(const Collision2D& c) {
    fuseOnContact(*this, c);
}

}  // namespace wex
