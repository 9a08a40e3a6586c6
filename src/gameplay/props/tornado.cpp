/*
 * Runs the tornado prop and the tornados it releases. A tap on the prop spawns one tornado that
 * grows by a tween; when the tween completes, that one starts its sweep and the rest are spawned
 * beside it. While sweeping, Update moves a tornado and watches for walls, trigger contacts clear
 * pieces into a tally, and each wall contact hands the tally over for refilling. After the last
 * wall a timer takes the tornado off the board. Init must come before startSweep, since it resets
 * the walls and stops the movement.
 */
#include "gameplay/props/tornado.h"

#include <algorithm>
#include <string>

#include "foundation/core/xdebug.h"
#include "foundation/pool/pool.h"
#include "gameplay/level/game_manager.h"
#include "gameplay/level/level_setting.h"
#include "gameplay/props/spot_props.h"
#include "gameplay/props/sweep_common.h"
#include "platform/core/random.h"
#include "platform/physics/physics_world.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/time/timer_service.h"
#include "platform/tween/tweens.h"

namespace wex {

namespace {

constexpr std::string_view kWallTag = "Wall";

// Compares the live objects behind the references, so a ball counts as listed only while its
// reference still leads to it.
bool listed(const std::vector<Ref<Ball>>& list, const Ball* b) {
    return std::any_of(list.begin(), list.end(), [&](const Ref<Ball>& r) { return r.get() == b; });
}

// The x where a sideways ray from `from` meets the terrain, or `fallback`.
float terrainSide(World& world, Vec2 from, float way, float fallback) {
    const QueryFilter walls{layerBit(kTerrainLayer), false};
    const RaycastHit2D hit = PhysicsWorld::of(world).raycast(from, Vec2{way, 0}, 100, walls);
    return hit ? hit.point.x : fallback;
}

// A tornado of gear G under the level's pieces at `at`, ready to turn at G - 1 walls.
Tornado* spawnTornado(int G, Vec3 at, float scale) {
    Transform& t = Pool::Instance().Spawn(Pool::Prop_PoolName, Pool::Tornado + std::to_string(G));
    // Under the level's pieces, so a sweep still going when the level ends goes with it.
    if (Transform* parent = GameManager::Instance().allBallParent.get()) t.setParent(parent);
    t.setPosition(at);
    t.setLocalScale(scale);
    auto* tornado = t.GetComponent<Tornado>();
    if (tornado) tornado->Init(G - 1);
    return tornado;
}

}  // namespace

// ---------------------------------------------------------------- Tornado

void Tornado::Init(int turns) {
    // The tally, flags and walls are all reset because a pooled tornado may still hold those of
    // its last use. The walls are placeholders until startSweep measures the row.
    Prop::Init(std::nullopt);
    needSpswnNum = 0;
    temp.clear();
    hitNum = turns;
    change = world().service<Random>().Range(0, 2) == 1;
    CanMove = false;
    leaving_ = false;
    leftWall_ = -kBoardHalfWidth;
    rightWall_ = kBoardHalfWidth;
}

void Tornado::Init(std::optional<PropInit> obj) {
    if (obj) {
        SizeType = obj->size;
        Gear = obj->gear;
    }
    Init(Gear - 1);
}

// Both sides are measured once, from the height it stands at; the sweep is purely sideways, so
// they hold until it leaves.
void Tornado::startSweep() {
    const Vec2 at = transform().position().xy();
    leftWall_ = terrainSide(world(), at, -1, -kBoardHalfWidth);
    rightWall_ = terrainSide(world(), at, 1, kBoardHalfWidth);
    CanMove = true;
}

// The larger axis scale counts, so an uneven scale gives the wider reach. Without a circle
// collider the reach is 0 and the centre itself must meet the wall.
float Tornado::reach() const {
    const auto* c = GetComponent<CircleCollider2D>();
    if (!c) return 0;
    const Vec3 s = transform().lossyScale();
    return c->radius() * std::max(std::abs(s.x), std::abs(s.y));
}

void Tornado::Update() {
    if (!CanMove) return;
    const float step = (change ? -kSpeed : kSpeed) * world().clock().deltaTime();
    const Vec3 at = transform().position() + Vec3{step, 0, 0};
    transform().setPosition(at);
    if (leaving_) return;
    // With a reach of 0.5 and the right wall at 3.75, a tornado moving right makes contact from x
    // = 3.25 on. The turn flips `change`, so the next frame tests the other wall.
    const bool atWall = change ? at.x - reach() <= leftWall_ : at.x + reach() >= rightWall_;
    if (atWall) wallContact();
}

void Tornado::OnTriggerEnter2D(Collider2D& other) {
    if (!CanMove || leaving_ || other.gameObject().tag() != kWallTag) return;
    const float wallX = other.transform().position().x;
    const float x = transform().position().x;
    // Only a wall on the side it moves toward counts; the one it has just turned from may still
    // touch its trigger.
    if (change ? wallX < x : wallX > x) wallContact();
}

// For gear 3 hitNum starts at 2: the first two contacts turn it back, and the third finds 0 and
// begins the exit. Each contact refills what was cleared since the one before.
void Tornado::wallContact() {
    if (hitNum != 0) {
        change = !change;
        refill();
        hitNum -= 1;
        return;
    }
    XDebug::LogError("撞到墙HIT0");
    refill();
    // From here on walls are ignored but movement and clearing go on: in 1 s it travels another
    // 2.5 units.
    leaving_ = true;
    timers(world()).after(
        kLeaveSeconds,
        [self = thisSpawn()] {
            // The reference is resolved when the timer fires, so a tornado that has gone by then
            // is left alone.
            if (auto* t = static_cast<Tornado*>(self.get())) {
                t->CanMove = false;
                t->Eliminat();
            }
        },
        spawnAndLevel());
}

// The tally is emptied after the hand-over, so the next refill does not ask for the same balls
// again.
void Tornado::refill() {
    AddBatch(temp, needSpswnNum);
    GameManager::Instance().ElimintNoColorlBall();
    temp.clear();
    needSpswnNum = 0;
}

// This runs again for as long as a piece stays in the trigger; the isEliminat test keeps a ball
// that is already going from being counted twice.
void Tornado::OnTriggerStay2D(Collider2D& other) {
    GameObject& go = other.gameObject();
    if (go.tag() != kPieceTag) return;
    Ball* b = go.GetComponent<Ball>();
    if (!b || b->isEliminat) return;
    GameManager& gm = GameManager::Instance();
    if (b->ballType != BallType::ColorBall) {
        // Pieces other than colour balls are queued once with the manager instead of being
        // eliminated here, and they do not enter the tally.
        if (!listed(gm.ClickSpecailBall, b)) gm.ClickSpecailBall.push_back(b->thisSpawn());
        return;
    }
    sweep::tallyColourBall(temp, *b);
    needSpswnNum += b->Eliminat(1, false);
}

void Tornado::OnClick() {
    // Read before the base step, so nothing that step changes can alter the answer.
    const bool showsMask = !GameManager::Instance().OverGame && canTiggle;
    Prop::OnClick();
    if (showsMask) hideMaskLater(kMaskDelay);
}

void Tornado::Eliminat() {
    // Pieces it swept on its way out, past its last wall, are refilled too.
    if (needSpswnNum > 0 || !temp.empty()) refill();
    CanMove = false;
    sweep::leaveBoard(*this);
}

// ---------------------------------------------------------------- TornadoProp

void TornadoProp::Init(std::optional<PropInit> obj) {
    Prop::Init(obj);
    if (!obj) return;
    SizeType = obj->size;
    Gear = obj->gear;
    showGearSprite(*this);
}

void TornadoProp::OnClick() {
    // The tornados come first because they need the prop's position, gear and size, and Eliminat
    // may destroy the prop.
    CreataeTornado();
    Eliminat();
    XDebug::LogError("龙卷风按钮");
}

void TornadoProp::CreataeTornado() {
    const int G = Gear;
    // SizeType 0 gives scale 1, and 2 gives scale 2.
    const float k = static_cast<float>(SizeType) * 0.5f + 1;
    const Vec3 at = transform().position() + Vec3{0, kRise, 0};
    Tornado* first = spawnTornado(G, at, 0);
    if (!first) return;
    // The callback holds copies and no pointer to the prop, which has left the board by the time
    // the growth ends.
    tween::scale(first->transform(), k, static_cast<float>(kGrowSeconds))
        .onComplete([firstSpawn = first->thisSpawn(), level = GameManager::Instance().levelLife(), G, at, k] {
            if (!level.alive()) return;
            if (auto* t = static_cast<Tornado*>(firstSpawn.get())) t->startSweep();
            // Gear 3 releases 4 more, 5 in all, and gear 1 none. They are released even if the
            // first tornado has gone in the meantime.
            for (int i = 0; i < 2 * G - 2; ++i)
                if (Tornado* more = spawnTornado(G, at, k)) more->startSweep();
        });
}

void TornadoProp::Eliminat() {
    sweep::leaveBoard(*this);
}

void TornadoProp::OnCollisionEnter2D(const Collision2D& c) {
    fuseOnContact(*this, c);
}

}  // namespace wex
