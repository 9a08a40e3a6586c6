/*
 * Throws drops at random spots of the board and recolours the colour balls around each landing
 * point, removing none of them. OnClick reads the tuning values, sends the prop back to its pool
 * at once and launches the drops. Each landing callback carries its own spot, radius, colour and
 * shake, so it needs nothing from the prop by then. Init has to run before a pooled instance can
 * fire again, because firing switches CanClick and canTiggle off.
 */
#include "gameplay/props/purp_prop.h"

#include <string>

#include "foundation/audio/audio_mgr.h"
#include "foundation/pool/pool.h"
#include "gameplay/effects/dynamic_mgr.h"
#include "gameplay/level/game_manager.h"
#include "gameplay/pieces/color_ball.h"
#include "gameplay/props/spot_props.h"
#include "platform/core/random.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/game_object.h"

namespace wex {

namespace {

// Recolours the colour balls in the circle at `spot` (pieces already leaving keep their colour).
void dye(Vec3 spot, float radius, SortType colour) {
    for (const Ref<Collider2D>& r : collidersInCircle(spot.xy(), radius)) {
        Collider2D* c = r.get();
        if (!c) continue;
        if (auto* ball = c->gameObject().GetComponent<ColorBall>(); ball && !ball->isEliminat)
            ball->ChangeColor(colour, 1);
    }
}

}  // namespace

void PurpProp::Init(std::optional<PropInit> obj) {
    Prop::Init(obj);
    CanClick = true;
    // A reused instance still holds the gear of its last use and Prop::Init leaves it alone, so it
    // is reset before obj, which may be empty, is applied.
    Gear = 1;
    takeSizeAndGear(*this, obj);
}

std::optional<SortType> PurpProp::drawColour() {
    const LevelSetting* level = GameManager::Instance().level.get();
    if (!level) return std::nullopt;
    // A colour that fills two of four colour-ball entries is drawn half the time.
    std::vector<SortType> colours;
    for (const BallWeights& e : level->ballWeights)
        if (e.ballType == BallType::ColorBall) colours.push_back(e.colorType);
    if (colours.empty()) return std::nullopt;
    // One draw among the colour-ball entries: the same odds as drawing any entry until it is one.
    return colours[static_cast<std::size_t>(world().service<Random>().Range(0, static_cast<int>(colours.size())))];
}

void PurpProp::OnClick() {
    if (!CanClick) return;
    Prop::OnClick();
    if (!canTiggle) return;
    canTiggle = false;
    GameManager& gm = GameManager::Instance();
    // Scheduled before the table look-ups: a missing row throws there, and the mask shown by
    // Prop::OnClick would otherwise stay up.
    if (!gm.OverGame) hideMaskLater(kMaskDelay);

    PropManger& data = PropManger::Instance();
    const int n = data.GetCubeNum(colourKey(), Gear);
    const float radius = firstOf(data.GetRang(colourKey(), Gear, SizeType));
    const BlastShake shake = BlastShake::of(*this);

    balls.clear();
    // Taken before Eliminat gives the instance back; the drops and the effect start from here.
    const Vec3 from = transform().position();
    Eliminat();
    CanClick = false;
    const Lifeline level = gm.levelLife();
    for (int i = 0; i < n; ++i) {
        balls.push_back(RomdRang());
        const std::optional<SortType> colour = drawColour();
        // Without a colour the spot stays in balls, but no drop flies to it.
        if (!colour) continue;
        Transform& drop = Pool::Instance().Spawn(Pool::Prop_PoolName, kDropTemplate);
        if (auto* sprite = drop.GetComponent<SpriteRenderer>())
            sprite->setSprite("PropSprite/qqqc_" + std::string(sortTypeName(*colour)));
        drop.setLocalScale(kDropScale);
        DynamicMgr::Instance().FlyEffectCurveByGG(
            from, balls.back(), drop, kDropSpin, kFlightSeconds, kBendAt, kBendAngle,
            [flier = Ref<GameObject>::pinned(&drop.gameObject()), spot = balls.back(), radius, colour = *colour,
             shake, level] {
                if (level.alive()) {
                    dye(spot, radius, colour);
                    if (!GameManager::Instance().OverGame) shake.play();
                    AudioMgr::Instance().PlaySFX("紫色技能--染色");
                }
                // Outside the level check, so a drop that lands after its level has ended still
                // returns to the pool.
                if (GameObject* go = flier.get()) Pool::Instance().Despawn(Pool::Prop_PoolName, &go->transform());
            });
    }
    AudioMgr::Instance().PlaySFX("点击紫色技能");
    Pool::Instance().SpawnEffect(Pool::Effect_PoolName, Pool::YellowProp, from, 1, kEffectSeconds);
}

void PurpProp::OnCollisionEnter2D(const Collision2D& c) {
    fuseOnContact(*this, c);
}

}  // namespace wex
