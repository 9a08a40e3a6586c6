#include "gameplay/props/prop_green.h"

#include <memory>
#include <string>

#include "foundation/audio/audio_mgr.h"
#include "foundation/pool/pool.h"
#include "gameplay/effects/dynamic_mgr.h"
#include "gameplay/level/game_manager.h"
#include "gameplay/props/spot_props.h"
#include "platform/scene/game_object.h"

namespace wex {

namespace {

// What the landing of the last bomb needs; the prop itself is back in its pool by then.
struct GreenBlast {
    std::vector<Ref<Collider2D>> pieces;
    std::vector<Vec3> spots;
    float effectScale = 1;
    BlastShake shake;
    Lifeline level;

    void land() const {
        // The level the bombs were fired in is gone: its board is too, and nothing acts in the next.
        if (!level.alive()) return;
        AudioMgr::Instance().PlaySFX("绿色技能--爆炸");
        GameManager::Instance().RangeElimination(pieces);
        for (const Vec3& at : spots)
            Pool::Instance().SpawnEffect(Pool::Effect_PoolName, Pool::GreenBombEffect, at, effectScale,
                                         PropGreen::kEffectSeconds);
        shake.play();
    }
};

}  // namespace

void PropGreen::Init(std::optional<PropInit> obj) {
    Prop::Init(obj);
    takeSizeAndGear(*this, obj);
}

void PropGreen::OnClick() {
    Prop::OnClick();
    if (!canTiggle) return;
    ballsPoint.clear();
    canTiggle = false;
    // Scheduled before the look-ups, so a failing one cannot leave the board blocked.
    hideMaskLater(kMaskDelay);

    PropManger& data = PropManger::Instance();
    const int n = data.GetCubeNum(colourKey(), Gear);
    const float radius = firstOf(data.GetChildRang(colourKey(), Gear, SizeType));
    auto blast = std::make_shared<GreenBlast>();
    blast->effectScale = data.GetEffectSize(colourKey(), Gear, SizeType);
    blast->shake = BlastShake::of(*this);
    blast->level = GameManager::Instance().levelLife();
    for (int i = 0; i < n; ++i) ballsPoint.push_back(RomdRang());
    blast->spots = ballsPoint;

    const Vec3 from = transform().position();
    const std::string bombName = "xvqc_Green" + std::to_string(clampedGear(Gear));
    Eliminat();
    willEli.clear();
    AudioMgr::Instance().PlaySFX("绿色技能--飞行");
    for (int i = 0; i < n; ++i) {
        Transform& bomb = Pool::Instance().Spawn(Pool::Prop_PoolName, bombName);
        bomb.setLocalScale(kBombScale);
        addOnce(willEli, collidersInCircle(ballsPoint[i].xy(), radius));
        const bool last = i == n - 1;
        DynamicMgr::Instance().FlyEffectCurveByGG(
            from, ballsPoint[i], bomb, kBombSpin, kFlightSeconds, kBendAt, kBendAngle,
            [flier = Ref<GameObject>::pinned(&bomb.gameObject()), last, blast] {
                if (GameObject* go = flier.get()) Pool::Instance().Despawn(Pool::Prop_PoolName, &go->transform());
                if (last) blast->land();
            });
    }
    blast->pieces = willEli;
}

void PropGreen::OnCollisionEnter2D(const Collision2D& c) {
    fuseOnContact(*this, c);
}

}  // namespace wex
