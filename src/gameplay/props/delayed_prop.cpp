#include "gameplay/props/delayed_prop.h"

#include <algorithm>

#include "foundation/pool/pool.h"
#include "gameplay/effects/dynamic_mgr.h"
#include "gameplay/level/game_manager.h"
#include "gameplay/props/delayed_bomb.h"
#include "gameplay/props/spot_props.h"
#include "platform/core/log.h"
#include "platform/scene/game_object.h"
#include "platform/time/timer_service.h"

namespace wex {

namespace {

void plant(int p, Vec3 spot, int gear, Porp_Size size) {
    Transform* board = GameManager::Instance().allBallParent.get();
    if (!board) return;
    Transform& t = Pool::Instance().Spawn(Pool::Prop_PoolName, Pool::DelayedBomb);
    t.setParent(board);
    t.setPosition(spot);
    t.setLocalScale(Prop::GetSize(size));
    auto* bomb = t.GetComponent<DelayedBomb>();
    if (!bomb) {
        log::error("DelayedBomb template without its component");
        return;
    }
    const DelayedBand band = DelayedBand::of(p, size);
    bomb->Gear = gear;
    bomb->DelayeNum = band.count;
    bomb->Radius = band.radius;
    bomb->StartCountdown();
}

}  // namespace

DelayedBand DelayedBand::of(int p, Porp_Size k) {
    const int b = std::clamp(p / 2, 0, 2);
    return {b + 1, 2.0f + static_cast<float>(b) + 0.5f * static_cast<float>(k)};
}

void DelayedProp::Init(std::optional<PropInit> obj) {
    Prop::Init(obj);
    takeSizeAndGear(*this, obj);
    CanClick = true;
}

void DelayedProp::OnClick() {
    if (!CanClick) return;
    const bool showsMask = canTiggle && !GameManager::Instance().OverGame;
    Prop::OnClick();
    if (!canTiggle) return;
    canTiggle = false;
    CanClick = false;
    balls.clear();
    // Nothing else takes the tap step's mask down: it goes when the bombs are planted.
    if (showsMask) hideMaskLater(kTrailSeconds);
    WillDO();
}

void DelayedProp::WillDO() {
    const int count = 2 * Gear;
    const Vec3 from = transform().position();
    const Lifeline level = GameManager::Instance().levelLife();
    if (count <= 0) {
        Eliminat();
        return;
    }
    for (int p = 0; p < count; ++p) {
        const Vec3 spot = RomdRang();
        balls.push_back(spot);
        // The trail is the look; the bomb is planted on the same second by a timer of the level,
        // so a trail that cannot fly (no UI root to fly under) still plants its bomb.
        DynamicMgr::Instance().FlyEffectLine(from, spot, std::string(Pool::LiuGuang), kTrailSeconds, {}, 1);
        timers(world()).after(
            kTrailSeconds,
            [p, spot, count, gear = Gear, size = SizeType, self = thisSpawn()] {
                plant(p, spot, gear, size);
                if (p == count - 1)
                    if (Prop* prop = self.get()) prop->Eliminat();
            },
            level);
    }
}

void DelayedProp::OnCollisionEnter2D(const Collision2D& c) {
    fuseOnContact(*this, c);
}

}  // namespace wex
