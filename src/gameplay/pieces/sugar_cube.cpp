/*
 * Peels a sugar cube layer by layer and sends ice flakes to colour balls. Each hit schedules a
 * burst, launches the flakes, and then either shows the next layer or takes the cube off the
 * board. A flake picks its ball at launch through RandomNoIce but ices it only on landing, so the
 * ball's state is checked again there. Gear is the shared state: it selects the sprite, and
 * through the sprite the collider's size.
 */
#include "gameplay/pieces/sugar_cube.h"

#include <algorithm>

#include "foundation/core/xdebug.h"
#include "foundation/pool/pool.h"
#include "gameplay/level/game_manager.h"
#include "gameplay/pieces/color_ball.h"
#include "gameplay/pieces/special_piece.h"
#include "gameplay/pieces/special_steps.h"
#include "platform/core/random.h"
#include "platform/physics/collider2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/time/timer_service.h"
#include "platform/tween/tweens.h"

namespace wex {

namespace {
constexpr std::string_view kNoBallLeft = "没有彩球可以消除";
}  // namespace

// Saves the template's layer count, at least 1, because hits and Init overwrite Gear. Init falls
// back on it, so this has to run first.
void SugarCube::Awake() {
    authoredGear_ = std::max(1, Gear);
}

// An LE of 1 or more sets the layer count; 0 or less restores the template's. A reused cube worn
// down to Gear 1 thus starts full again.
void SugarCube::Init(SortType s, bool ISFix, int LE) {
    Gear = LE >= 1 ? LE : authoredGear_;
    Ball::Init(s, ISFix, 0);
    isPut = false;
    showLayer();
}

std::string SugarCube::layerSprite() const {
    if (sugerSprite.empty()) return "BallSprite/" + pieceKey(BallType::SugarCube, SortType::Default);
    // Layer n shows sprite n - 1, clamped to the list: with three sprites, Gear 1 takes index 0
    // and Gear 5 takes index 2.
    const auto i = static_cast<std::size_t>(std::clamp(Gear, 1, static_cast<int>(sugerSprite.size())) - 1);
    return sugerSprite[i];
}

void SugarCube::showLayer() {
    auto* r = GetComponent<SpriteRenderer>();
    if (r) r->setSprite(layerSprite());
    // The collider follows the picture of the layer: half the drawn size, in the object's units.
    if (auto* c = GetComponent<CircleCollider2D>(); c && r && r->size().x > 0)
        c->setRadius(0.5f * std::max(r->size().x, r->size().y));
}

int SugarCube::Eliminat(int k, bool /*needAddPower*/) {
    const Vec3 at = transform().position();
    // The position is captured by value, since the cube may have left the board by the time the
    // burst appears. A larger k delays the burst further.
    timers(world()).after(
        k * kBurstStagger + kBurstDelay, [at] { special_piece::spawnEffect(Pool::SnowBallBomb, at); },
        GameManager::Instance().levelLife());
    if (Gear <= 1) {
        // The flakes start from the cube's position, so they are launched before it leaves.
        FlyRomdIce();
        special::leaveBoard(*this);
        return 0;
    }
    Gear -= 1;
    FlyRomdIce();
    showLayer();
    return 0;
}

void SugarCube::FlyRomdIce() {
    if (GameManager::Instance().OverGame) return;
    for (int i = 0; i < kFlakesPerHit; ++i) Fly();
}

// Returns an index into colorBalls, not into the list of bare ones, or -1 when no ball can take
// ice. With ball 0 iced, slot 1 empty and balls 2 and 3 bare, live is 3 and the draw is between 2
// and 3. The index holds only while colorBalls is unchanged, so Fly uses it at once.
int SugarCube::RandomNoIce() {
    GameManager& gm = GameManager::Instance();
    std::vector<int> bare;
    int live = 0;
    for (std::size_t i = 0; i < gm.colorBalls.size(); ++i) {
        const ColorBall* b = gm.colorBalls[i].get();
        if (!b) continue;
        ++live;
        if (!b->IsIce) bare.push_back(static_cast<int>(i));
    }
    if (live == gm.IceNum || bare.empty()) {
        // Each flake that finds no ball adds one to this count, so one hit can raise it several
        // times.
        gm.NeedSpwanIce += 1;
        return -1;
    }
    // Uniform over the balls without ice: the same chance as drawing among all until a bare one
    // comes up, without the unbounded redraws.
    Random& rng = world().service<Random>();
    return bare[static_cast<std::size_t>(rng.Range(0, static_cast<int>(bare.size())))];
}

void SugarCube::Fly() {
    const int index = RandomNoIce();
    if (index < 0) {
        XDebug::LogError(kNoBallLeft);
        return;
    }
    GameManager& gm = GameManager::Instance();
    const Ref<ColorBall> target = gm.colorBalls[static_cast<std::size_t>(index)];
    Transform& flake = Pool::Instance().Spawn(Pool::Ball_PoolName, Pool::IceFly);
    flake.setPosition(transform().position());
    // Parented to the ball, the flake moves towards local zero and so ends on the ball's centre
    // even if the ball rolls meanwhile.
    flake.setParent(&target->transform(), true);
    const Ref<Transform> flakeRef(&flake);
    // Both ends are held as Refs and tested on landing, because the flake or the ball may be gone
    // by then. The flake is handed back whether or not the ball can still be iced.
    tween::localMove(flake, Vec3{}, kFlakeSeconds).setEase(Ease::InCirc).onComplete([flakeRef, target] {
        if (Transform* f = flakeRef.get()) Pool::Instance().Despawn(Pool::Ball_PoolName, f);
        ColorBall* ball = target.get();
        // One hit's flakes may pick the same ball: a ball iced already is not iced (and counted)
        // a second time.
        if (ball && !ball->isEliminat && !ball->IsIce) ball->SetSubger();
    });
}

}  // namespace wex
