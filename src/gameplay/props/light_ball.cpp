/*
 * Works out a bouncing path in advance, then moves the ball along it frame by frame. Init calls
 * Aim, which fills all, AllDir and wallCorner_ with one entry per corner; the three must keep the
 * same length. OnClick only starts the flight, and Update then advances posIndex from corner to
 * corner. Meanwhile the trigger callback gathers what was cleared in temp and needSpswnNum, which
 * DeleTimes passes on at the end. The corners are world positions, so a ball moved after Init
 * needs a new Aim before it flies.
 */
#include "gameplay/props/light_ball.h"

#include <cmath>
#include <string>

#include <fmt/format.h>

#include "foundation/audio/audio_mgr.h"
#include "foundation/core/xdebug.h"
#include "foundation/pool/pool.h"
#include "gameplay/camera/camera_manager.h"
#include "gameplay/level/game_manager.h"
#include "gameplay/level/level_setting.h"
#include "gameplay/props/sweep_common.h"
#include "platform/core/random.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/game_object.h"

namespace wex {

namespace {

constexpr float kDegrees = 3.1415927f / 180;
constexpr float kSameDirection = 1e-10f;  // squared difference below which two unit vectors agree
constexpr std::string_view kSodaTag = "Soda";
constexpr std::string_view kPropTag = "Prop";

// `n` must be a unit vector. For d = (0.6, -0.8) and n = (0, 1) the dot product is -0.8, which
// gives (0.6, 0.8).
Vec2 reflect(Vec2 d, Vec2 n) {
    return d - n * (2 * Vec2::dot(d, n));
}

float squared(Vec2 v) {
    return Vec2::dot(v, v);
}

}  // namespace

void LightBall::Start() {
    temp.clear();
    needSpswnNum = 0;
}

void LightBall::Init(std::optional<PropInit> obj) {
    canTiggle = false;
    beginMove = false;
    const int angle = world().service<Random>().Range(0, 360);
    // A ball used again must not bring the tallies of an earlier flight into its refill.
    temp.clear();
    needSpswnNum = 0;
    PropManger& data = PropManger::Instance();
    if (obj) {
        SizeType = obj->size;
        Gear = obj->gear;
        showGear();
        XDebug::Log(fmt::format("光球阶级{}", Gear));
        // The fraction is cut off, so 3.7 in the table gives 3 legs. Without `obj` the count stays
        // as it was.
        if (auto r = data.GetRang(colourKey(), 1, SizeType); r && !r->empty())
            collisionNum = static_cast<int>((*r)[0]);
    }
    // A table without bounces still sends the ball off the board once, so it never hangs there.
    collisionNum = std::max(collisionNum, 1);
    if (auto r = data.GetRang(colourKey(), 2, SizeType); r && !r->empty()) transform().setLocalScale((*r)[0]);
    Aim(angle);
}

void LightBall::showGear() {
    // Child 0 is the look of gear 1, so gear 2 shows child 1 alone; a gear with no matching child
    // hides them all.
    for (int i = 0; i < gameObject().childCount(); ++i) gameObject().child(i)->SetActive(i == Gear - 1);
}

void LightBall::Aim(int degrees) {
    roat = kStartLength * std::cos(static_cast<float>(degrees) * kDegrees);
    roatY = kStartLength * std::sin(static_cast<float>(degrees) * kDegrees);
    dir = Vec3{roat, roatY, 0};
    XDebug::Log(fmt::format("{}///{}", roat, roatY));
    all.clear();
    AllDir.clear();
    wallCorner_.clear();
    posIndex = 0;
    all.push_back(transform().position().xy());
    AllDir.push_back(dir.xy());
    wallCorner_.push_back(false);
    for (int i = 0; i < collisionNum; ++i) {
        const Vec2 next = HitLine(all[i], AllDir[i]);
        // HitLine reports a hit only by adding a corner. Before turn i the list holds i + 1
        // corners, so i + 2 means that a wall was found.
        if (static_cast<int>(all.size()) == i + 2) {
            AllDir.push_back(next);
            wallCorner_.push_back(true);
            continue;
        }
        // No wall ahead: the last leg leaves through the open side and the path ends there.
        const Vec2 way = AllDir[i].normalized();
        all.push_back(all[i] + way * kOpenLeg);
        AllDir.push_back(way);
        wallCorner_.push_back(false);
        break;
    }
}

Vec2 LightBall::HitLine(Vec2 origin, Vec2 d) {
    const QueryFilter walls{layerBit(kTerrainLayer), false};
    const RaycastHit2D hit = PhysicsWorld::of(world()).raycast(origin, d, kRayLength, walls);
    if (!hit) {
        XDebug::LogError("未检测");
        return {};
    }
    const Vec2 unit = d.normalized();
    // Stopping short keeps the next ray from starting on the wall just hit. A ball flying along +x
    // into a wall at x = 5 gets its corner at 4.8.
    all.push_back(hit.point - unit * kWallGap);
    return reflect(unit, hit.normal).normalized();
}

void LightBall::InitReady() {
    isReady = false;
    CanFusion = true;
}

void LightBall::OnClick() {
    // One placed by the level template was never given a path: it takes one now, from here.
    if (all.size() < 2) Init(PropInit{SizeType, Gear});
    beginMove = true;
}

void LightBall::Eliminat() {
    sweep::leaveBoard(*this);
}

void LightBall::Update() {
    if (!beginMove) return;
    // Without a next corner, reading all[posIndex + 1] below would run past the end.
    if (posIndex + 1 >= static_cast<int>(all.size())) {
        beginMove = false;
        DeleTimes();
        return;
    }
    const Vec2 d = AllDir[posIndex].normalized();
    const Vec2 at = transform().position().xy() + d * (world().clock().deltaTime() * kSpeed);
    transform().setPosition(at);
    upDatadir = all[posIndex + 1] - at;
    const bool near = upDatadir.length() < kCornerReach;
    // Beyond the corner the direction to it turns round: for d = (1, 0) it becomes (-1, 0), a
    // squared difference of 4. This catches long frames: 1/60 s covers 0.25 units, within
    // kCornerReach, but 0.1 s covers 1.5 and can jump over it.
    const bool passed = squared(upDatadir.normalized() - d) >= kSameDirection;
    if (!near && !passed) return;
    reachCorner();
    if (posIndex >= static_cast<int>(AllDir.size()) - 1) {
        beginMove = false;
        DeleTimes();
    }
}

void LightBall::reachCorner() {
    const Vec2 corner = all[posIndex + 1];
    const bool wall = cornerAtWall(posIndex + 1);
    // Snapping to the corner drops any overshoot, so the next leg starts exactly on the computed
    // path.
    transform().setPosition(corner);
    posIndex += 1;
    // The end of an open leg is off the board and gets no flash, sound or shake.
    if (!wall) return;
    const Vec3 at = transform().position();
    Pool::Instance().SpawnEffect(Pool::Effect_PoolName, std::string(Pool::HitWallEffect) + std::to_string(Gear), at, 1,
                                 kWallEffectSeconds);
    AudioMgr::Instance().PlaySFX("蓝色技能--碰撞");
    if (!GameManager::Instance().OverGame) {
        PropManger& data = PropManger::Instance();
        CameraManager::Instance().SetShake(data.GetShackLevel(colourKey(), Gear, SizeType),
                                           data.GetShackTime(colourKey(), Gear, SizeType));
    }
}

void LightBall::DeleTimes() {
    // Leaving the board must not clear temp or needSpswnNum, since both are read after it.
    Eliminat();
    beginMove = false;
    AddBatch(temp, needSpswnNum);
    GameManager::Instance().ElimintNoColorlBall();
}

void LightBall::OnTriggerEnter2D(Collider2D& other) {
    // Pieces also fall through a ball that is still waiting; they count only during the flight.
    if (!beginMove) return;
    GameObject& go = other.gameObject();
    if (go.tag() == kPieceTag || go.tag() == kSodaTag) {
        Ball* b = go.GetComponent<Ball>();
        // A ball whose clear has already begun is not tallied again.
        if (!b || b->isEliminat) return;
        if (b->ballType != BallType::ColorBall) {
            GameManager::Instance().ClickSpecailBall.push_back(b->thisSpawn());
            return;
        }
        sweep::tallyColourBall(temp, *b);
        needSpswnNum += b->Eliminat(1, false);
    } else if (go.tag() == kPropTag) {
        Prop* p = go.GetComponent<Prop>();
        if (p && !p->isReady) SetReady(*p);
    }
}

}  // namespace wex
