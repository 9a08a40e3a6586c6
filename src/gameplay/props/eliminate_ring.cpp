/*
 * Fires lightning at random spots and clears the pieces around them after the prop itself has left
 * the board. OnClick reads all it needs from the prop and its table row, calls Eliminat, and hands
 * the rest to tweens and timers. These share one RingBlast: each arriving line adds the pieces of
 * its circle, and the blast timer clears what has been gathered. kBlastDelay must therefore stay
 * longer than kLineSeconds, or the blast would miss the circles.
 */
#include "gameplay/props/eliminate_ring.h"

#include <memory>

#include "foundation/audio/audio_mgr.h"
#include "foundation/pool/pool.h"
#include "gameplay/level/game_manager.h"
#include "gameplay/props/lightning_line.h"
#include "gameplay/props/spot_props.h"
#include "platform/scene/game_object.h"
#include "platform/time/timer_service.h"
#include "platform/tween/tweens.h"

namespace wex {

namespace {

// What one firing gathers while its lines run; the prop is back in its pool by then.
struct RingBlast {
    std::vector<Ref<Collider2D>> pieces;
    // Taken at the firing; callbacks that run after that level has ended check it and leave the
    // pieces alone.
    Lifeline level;
};

void despawnEffect(const Ref<GameObject>& item) {
    if (GameObject* go = item.get()) Pool::Instance().Despawn(Pool::Effect_PoolName, &go->transform());
}

// One line from `from` to `spot`: its end runs to the spot in 0.3 s, then the spot's circle joins
// the blast and the line goes back 0.1 s later.
void drawLine(World& world, Vec3 from, Vec3 spot, float radius, float effectScale,
              const std::shared_ptr<RingBlast>& blast) {
    Transform& t = Pool::Instance().Spawn(Pool::Effect_PoolName, Pool::ElectricWire);
    if (Transform* board = GameManager::Instance().allBallParent.get()) t.setParent(board, true);
    t.setLocalScale(1.0f);
    LightningLine& line = t.gameObject().GetOrAddComponent<LightningLine>();
    line.setPositionCount(2);
    line.setPosition(0, from);
    // Both points start at the prop, so the line has no length and stays hidden until the tween
    // first moves its end.
    line.setPosition(1, from);
    AudioMgr::Instance().PlaySFX("黄色技能--电流");
    const Ref<LightningLine> lineRef = Ref<LightningLine>::pinned(&line);
    auto end = std::make_shared<Vec3>(from);  // the line's end as it runs
    tween::to(
        world, [end] { return *end; },
        [end, lineRef](Vec3 v) {
            *end = v;
            if (LightningLine* l = lineRef.get()) l->setPosition(1, v);
        },
        spot, EliminateRing::kLineSeconds)
        .setEase(Ease::Linear)
        .setTarget(line)
        .onComplete([lineRef, spot, radius, effectScale, blast, &world] {
            LightningLine* l = lineRef.get();
            if (!l || !blast->level.alive()) return;
            // With no points left the sprite is switched off at once; during kLineLinger the
            // object is still spawned but shows nothing.
            l->setPositionCount(0);
            Pool::Instance().SpawnEffect(Pool::Effect_PoolName, Pool::ElecriBomb, spot, effectScale,
                                         EliminateRing::kEffectSeconds);
            addOnce(blast->pieces, collidersInCircle(spot.xy(), radius));
            timers(world).after(EliminateRing::kLineLinger,
                                [item = Ref<GameObject>::pinned(&l->gameObject())] { despawnEffect(item); });
        });
}

}  // namespace

void EliminateRing::Init(std::optional<PropInit> obj) {
    Prop::Init(obj);
    takeSizeAndGear(*this, obj);
}

void EliminateRing::OnClick() {
    all.clear();
    nowBalls.clear();
    // A refused tap has already emptied both lists above.
    if (!canTiggle) return;
    canTiggle = false;
    hideMaskLater(kMaskDelay);

    // Table values, shake and position are read before Eliminat, because afterwards the prop may
    // already be in use again with another size and gear.
    PropManger& data = PropManger::Instance();
    const float effectScale = data.GetEffectSize(colourKey(), Gear, SizeType);
    const float radius = firstOf(data.GetRang(colourKey(), Gear, SizeType));
    const int n = data.GetCubeNum(colourKey(), Gear);
    const BlastShake shake = BlastShake::of(*this);

    const Vec3 from = transform().position();
    World& w = world();
    Eliminat();
    Transform& ball = Pool::Instance().Spawn(Pool::Effect_PoolName, Pool::ElecriBall);
    ball.setPosition(from);
    auto blast = std::make_shared<RingBlast>();
    blast->level = GameManager::Instance().levelLife();
    timers(w).after(kBlastDelay, [blast, shake, ballRef = Ref<GameObject>::pinned(&ball.gameObject())] {
        if (blast->level.alive()) {
            if (!GameManager::Instance().OverGame) shake.play();
            GameManager::Instance().RangeElimination(blast->pieces);
            AudioMgr::Instance().PlaySFX("黄色技能--爆炸");
        }
        despawnEffect(ballRef);  // also when the level is gone: the ball is the pool's, not the board's
    });

    for (int i = 0; i < n; ++i) nowBalls.push_back(RomdRang());
    // The callbacks keep their own copies of spot, radius and scale, so nothing that runs later
    // reads this prop. With a cube count of 0 no line is drawn and the blast gets an empty list.
    for (const Vec3& spot : nowBalls) drawLine(w, from, spot, radius, effectScale, blast);
}

void EliminateRing::OnCollisionEnter2D(const Collision2D& c) {
    fuseOnContact(*this, c);
}

}  // namespace wex
