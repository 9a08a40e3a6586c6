/*
 * Moves the level view by shifting the rig root, and shakes the camera locally beneath it.
 * BeginMove schedules checks that compare the lowest ball with lastDownY; a lower ball sets
 * CanMoveCamera, and Update then eases the root through followStep until enough caught-up time has
 * built up. The intro and water pan move the same root by tween, while the sweep line has a tween
 * of its own. Timer and tween callbacks hold handles rather than raw pointers, because the rig or
 * a ball may be destroyed before they run.
 */
#include "gameplay/camera/camera_manager.h"

#include <algorithm>
#include <any>

#include "foundation/core/xdebug.h"
#include "gameplay/camera/rig_components.h"
#include "gameplay/level/game_manager.h"
#include "gameplay/level/level_setting.h"
#include "platform/assets/component_registry.h"
#include "platform/camera/camera.h"
#include "platform/input/screen.h"
#include "platform/scene/game_object.h"
#include "platform/time/timer_service.h"
#include "platform/tween/tweens.h"

namespace wex {

namespace {

GameManager& board() {
    return GameManager::Instance();
}

bool levelScrolls() {
    const LevelSetting* l = board().level.get();
    return l && l->needMoveCamera;
}

// The float an event argument carries (the raisers pass float; a double is taken as well).
float floatArg(const ObjectArray& arg) {
    if (arg.empty()) return 0;
    // The pointer form of any_cast gives null on a type mismatch instead of throwing, so the types
    // can be tried in turn.
    if (const float* f = std::any_cast<float>(&arg[0])) return *f;
    if (const double* d = std::any_cast<double>(&arg[0])) return static_cast<float>(*d);
    if (const int* i = std::any_cast<int>(&arg[0])) return static_cast<float>(*i);
    XDebug::LogError("CameraManager.Move: the argument is not a number");
    return 0;
}

}  // namespace

// ---------------------------------------------------------------- lifecycle

void CameraManager::OnEnable() {
    selfCamera = gameObject().GetComponent<Camera>();
}

void CameraManager::OnDisable() {
    if (Camera* cam = selfCamera.get()) cam->setViewport(Rect{0, 0, 1, 1});
}

void CameraManager::Start() {
    // Looked up before RecoverPos, which hides the line through this handle.
    if (GameObject* line = gameObject().find("DownLine")) downLine = &line->transform();
    RecoverPos();
    if (GameObject* sky = gameObject().find("Sky")) {
        // Screens taller than the design see more sky above and below; the sky grows with them.
        const Screen& screen = world().service<Screen>();
        // A 750 x 1334 window gives about 1 + 0.5 = 1.5; a 1080 x 2400 one gives about 1.25 + 0.5
        // = 1.75. The casts keep the division in floating point.
        const float s = static_cast<float>(screen.windowHeight()) * kDesignFit /
                            static_cast<float>(screen.windowWidth()) +
                        0.5f;
        sky->transform().setLocalScale(Vec3{s, s, s});
    }
    EventManager::Instance().AddEvent(MEventType::WaterMove, EventManager::EventDelegate(this, &CameraManager::Move));
}

void CameraManager::OnDestroy() {
    // Names the same object and method as the delegate added in Start, so that the registration
    // does not outlive this component.
    EventManager::Instance().RemoveEvetn(MEventType::WaterMove,
                                         EventManager::EventDelegate(this, &CameraManager::Move));
}

// Null also when this object has no parent. Callers use that as their test for a missing rig.
Transform* CameraManager::rigRoot() const {
    return alive() ? transform().parent() : nullptr;
}

Transform* CameraManager::cameraTransform() const {
    if (const Camera* cam = selfCamera.get()) return &cam->transform();
    return alive() ? &const_cast<CameraManager*>(this)->transform() : nullptr;
}

// ---------------------------------------------------------------- level start

void CameraManager::RecoverPos() {
    // A level starting over puts the rig back; whatever the previous level left moving stops.
    intro_.kill();
    sweep_.kill();
    for (Tween& t : pans_) t.kill();
    pans_.clear();
    if (Transform* root = rigRoot()) root->setPosition(Vec3{0, 0, kViewZ});
    if (Transform* line = downLine.get()) line->gameObject().SetActive(false);
}

void CameraManager::StartLevelMove() {
    // Reset even without a rig. In a scrolling level it stays 0 until a follow catches up or the
    // intro ends, so until then a follow check needs a ball below y 0.
    lastDownY = 0;
    if (!rigRoot()) return;
    fitLevelTerrain();
    if (!levelScrolls()) return;
    const Ref<CameraManager> self(this);
    timers(world()).after(
        kIntroWait,
        [self] {
            CameraManager* me = self.get();
            Transform* root = me ? me->rigRoot() : nullptr;
            // Looked up after the wait, so the target is the ball that is lowest then. With it at
            // y -3 and an offset of 2, the view eases to y -1.
            Transform* lowest = board().GetBestDownPos();
            if (!root || !lowest) return;
            me->pos = lowest;
            me->intro_ = tween::moveY(*root, lowest->position().y + me->cameraOffset, kIntroMove).onComplete([self] {
                CameraManager* m = self.get();
                if (!m) return;
                // Reads the ball's height at the end of the move, since it may have shifted
                // meanwhile. If the ball is gone, lastDownY keeps its value.
                if (const Transform* p = m->pos.get()) m->lastDownY = p->position().y;
            });
        },
        board().levelLife());
}

void CameraManager::fitLevelTerrain() {
    // Level templates hold their terrain at design height; the terrain component lowers it to the
    // bottom edge of taller screens before its first frame.
    LevelSetting* l = board().level.get();
    if (!l) return;
    if (GameObject* terrain = l->gameObject().find(level_paths::kTerrain)) terrain->GetOrAddComponent<DX>();
}

// ---------------------------------------------------------------- the follow

void CameraManager::BeginMove() {
    // Headless boards have no rig to move: their drops keep the level's own drop line.
    if (!rigRoot() || !levelScrolls()) return;
    const Ref<CameraManager> self(this);
    // Captured once so that the later, nested checks stay tied to the level in which the clear
    // happened.
    const Lifeline level = board().levelLife();
    TimerService& t = timers(world());
    // Each check schedules the next, so the delays add up. The second and third do nothing once a
    // follow is active, which also ends the chain.
    t.after(
        kFirstCheck,
        [self, level, &t] {
            CameraManager* me = self.get();
            if (!me || board().OverGame) return;
            me->checkFollow();
            t.after(
                kSecondCheck,
                [self, level, &t] {
                    CameraManager* me2 = self.get();
                    if (!me2 || me2->CanMoveCamera) return;
                    me2->checkFollow();
                    t.after(
                        kThirdCheck,
                        [self] {
                            CameraManager* me3 = self.get();
                            if (me3 && !me3->CanMoveCamera) me3->checkFollow();
                        },
                        level);
                },
                level);
        },
        level);
}

bool CameraManager::checkFollow() {
    Transform* lowest = board().GetBestDownPos();
    if (!lowest) return false;
    pos = lowest;
    // The comparison is strict: with lastDownY at -2, a ball at -2 starts nothing and one at -3
    // starts the follow. pos is updated in both cases.
    if (lowest->position().y >= lastDownY) return false;
    CanMoveCamera = true;
    tow = true;
    return true;
}

void CameraManager::Update() {
    followStep(world().clock().deltaTime());
}

// One frame of the follow. While the target lies below the root, the root eases down; otherwise
// the frame counts as caught up. The lowest ball is looked up again each time, so the target
// changes as the board does.
void CameraManager::followStep(float dt) {
    if (board().OverGame || !CanMoveCamera) return;
    Transform* root = rigRoot();
    Transform* lowest = board().GetBestDownPos();
    if (!root || !lowest) return;
    pos = lowest;
    const float ballY = lowest->position().y;
    tempY = ballY + cameraOffset;
    const float R = root->position().y;
    if (tempY < R) {
        // The target is below the view but the ball is no lower than at the last catch-up, so the
        // frame neither moves the root nor adds to time.
        if (ballY >= lastDownY) return;
        // With R 0, tempY -2 and dt 0.02 the factor is 0.1 and y becomes -0.2. The cap of 1
        // applies from dt 0.2 upward and keeps a long frame from overshooting the target.
        float y = R + (tempY - R) * std::min(kFollowRate * dt, 1.0f);
        // The ease alone would stall a rounding step above the target and never count as caught
        // up; the last hair is taken at once.
        if (y - tempY < kArrived) y = tempY;
        root->setPosition(Vec3{0, y, kViewZ});
        return;
    }
    // Also reached when the root is already below the target; it is not raised. The stored height
    // can go up here, for instance when the lowest ball has been cleared.
    lastDownY = ballY;
    time += dt;
    if (time >= kCaughtUpStop) {
        CanMoveCamera = false;
        time = 0;
    }
}

// ---------------------------------------------------------------- band, shake, mask

bool CameraManager::IsInScerrn(float orgin) const {
    const Camera* cam = Camera::main();
    const float y = cam ? cam->viewPosition().y : 0.0f;
    // The division is done on integers: a height of 1334 gives 6, not 6.67. With the camera at y
    // 0, heights between -6 and 6 are inside, and exactly 6 is outside.
    const float h = static_cast<float>(static_cast<int>(Screen::get().height()) / 200);
    return y - h < orgin && orgin < y + h;
}

void CameraManager::SetShake(float xshakeLevel, float xshakeTime) {
    Transform* cam = cameraTransform();
    if (!cam || !rigRoot()) return;
    // Level 2 gives a strength of 0.1 on x and y; z stays 0, so the shake leaves the view depth
    // alone.
    const Vec3 strength = Vec3{kShakeStrength, kShakeStrength, 0} * xshakeLevel;
    tween::shakePosition(*cam, xshakeTime, strength, 10, 90, true).onComplete([r = Ref<Transform>(cam)] {
        if (Transform* t = r.get()) t->setLocalPosition(Vec3{0, 0, 0});
    });
}

void CameraManager::EndShake() {
    if (Transform* cam = cameraTransform()) cam->setLocalPosition(Vec3{0, 0, 0});
    if (Camera* c = selfCamera.get()) c->setViewport(Rect{0, 0, 1, 1});
}

void CameraManager::setPropMask(bool on) {
    Transform* cam = cameraTransform();
    // The mask is found by position, so another object placed first among the camera's children
    // would be toggled instead.
    if (!cam || cam->childCount() == 0) return;
    cam->child(0)->gameObject().SetActive(on);
}

void CameraManager::ShowPropMask() {
    setPropMask(true);
}
void CameraManager::HidePropMask() {
    setPropMask(false);
}

// ---------------------------------------------------------------- water pan, sweep line

void CameraManager::Move(const ObjectArray& arg) {
    const float rise = floatArg(arg);
    Transform* root = rigRoot();
    if (!root) return;
    // Drops finished pans so the list does not grow with every event. Running ones stay listed so
    // that RecoverPos can end them.
    std::erase_if(pans_, [](const Tween& t) { return !t.isActive(); });
    pans_.push_back(panBy(*root, rise, kWaterPanTime));
}

// With no piece or no line the callback runs immediately, inside this call, so the caller must be
// ready for it before calling.
void CameraManager::SetDownLinePos(std::function<void()> callBall) {
    Transform* pieces = board().allBallParent.get();
    if (!pieces || pieces->childCount() == 0) {
        if (callBall) callBall();
        return;
    }
    Transform* line = downLine.get();
    if (!line) {
        // Without the rig (headless boards) there is no line to run; the level end goes on.
        XDebug::LogError("SetDownLinePos: the rig has no sweep line");
        if (callBall) callBall();
        return;
    }
    Transform* top = pieces->child(0);
    // A linear search by world height; on a tie the earlier child is kept.
    for (int i = 1; i < pieces->childCount(); ++i)
        if (pieces->child(i)->position().y > top->position().y) top = pieces->child(i);
    line->setPosition(top->position() + Vec3{0, kSweepStartAbove, 0});
    line->gameObject().SetActive(true);
    const Camera* main = Camera::main();
    const float bottom = -(main ? main->orthographicSize() : 6.67f);
    // Ends a sweep still running, so that two tweens do not drive the same line.
    sweep_.kill();
    sweep_ = tween::move(*line, Vec3{0, bottom, line->position().z}, kSweepTime)
                 .onComplete([cb = std::move(callBall), l = Ref<Transform>(line)] {
                     // The callback runs before the line is hidden and may destroy the rig, hence
                     // the handle test afterwards.
                     if (cb) cb();
                     if (Transform* t = l.get()) t->gameObject().SetActive(false);
                 });
}

// ---------------------------------------------------------------- uncalled moves

void CameraManager::SetCameraPos(const Transform& target) {
    if (Transform* root = rigRoot()) root->setPosition(Vec3{0, target.position().y, kViewZ});
}

void CameraManager::MoveCamera(const Transform& target) {
    if (Transform* cam = cameraTransform()) tween::moveY(*cam, target.position().y, 2);
}

void CameraManager::MoveStep(const ObjectArray& agr) {
    const LevelSetting* l = board().level.get();
    Transform* root = rigRoot();
    Transform* points = l ? l->CameraParent.get() : nullptr;
    if (!root || !points || points->childCount() == 0) return;
    const int n = points->childCount();
    int index = 0;
    if (l->haveWater) {
        // With water the root jumps to the last point, and index stays 0, so the delayed move
        // heads for the first point.
        root->setPosition(points->child(n - 1)->position() + Vec3{0, 0, kViewZ});
    } else {
        const int step = agr.empty() ? 0 : static_cast<int>(floatArg(agr));
        // Counts back from the last point: with 5 points, step 1 gives index 3, step 9 is clamped
        // to 0 and a negative step to 4. Fractions are cut, so 1.9 counts as 1.
        index = std::clamp(n - 1 - step, 0, n - 1);
    }
    const Ref<Transform> rootRef(root), target(points->child(index));
    timers(world()).after(
        1.0,
        [rootRef, target] {
            if (rootRef && target) tween::moveY(*rootRef.get(), target->position().y, 2);
        },
        board().levelLife());
}

void registerCameraComponents() {
    // The test makes a repeated call skip this registration; cameraOffset is filled from the
    // component's stored fields.
    if (!ComponentRegistry::has(CameraManager::kTypeName))
        ComponentRegistry::add<CameraManager>(
            [](CameraManager& c, const FieldReader& f) { f.read("cameraOffset", c.cameraOffset); });
    registerRigComponents();
}

}  // namespace wex
