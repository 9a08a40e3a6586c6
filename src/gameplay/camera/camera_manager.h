#pragma once
// CameraManager: the level camera's rig, the scene singleton on the main camera.
//
// The camera sits under a rig root: the root carries the view (x 0, z -10) and is what moves over
// the board; the camera itself only shakes, around local (0, 0, 0). Camera children: child 0 is the
// prop mask, "Sky" the background (scaled to cover screens taller than the design), "DownLine" the
// level-end sweep line (its trigger is EliminateLine, rig_components.h).
//
// In levels that scroll the view follows the board downward: a clear calls BeginMove, whose three
// spaced checks start the per-frame follow once the lowest colour ball lies below the height the
// view last caught up with; the follow eases the root down (rate 5 per second) and stops after the
// view has stayed caught up for 2 s. It never moves the view up; only the water pan does that.
//
// Ownership: the follow checks and the intro's wait belong to the running level (they end with
// it); the rig's own tweens (intro, water pan, sweep line, shakes) target rig objects, and
// RecoverPos, run at every level load, ends the ones a previous level left running.
//
// Without a rig in the scene (headless boards) the bare instance stands in: every movement is a
// no-op there and IsInScerrn answers for the main camera, if any.
#include <functional>

#include "foundation/core/event_manager.h"
#include "foundation/core/scene_singleton.h"
#include "platform/scene/ref.h"
#include "platform/scene/transform.h"
#include "platform/tween/tween.h"

namespace wex {

class Camera;

class CameraManager : public SceneSingleton<CameraManager> {
    WEX_COMPONENT(CameraManager)
public:
    static constexpr float kViewZ = -10;
    static constexpr float kDesignFit = 0.5622189f;  // 750 / 1334
    static constexpr float kFollowRate = 5;          // per second, capped at 1 per frame
    static constexpr float kCaughtUpStop = 2;        // seconds caught up before the follow stops
    static constexpr float kArrived = 1e-4f;         // this close to its target the view has arrived
    static constexpr double kFirstCheck = 0.5, kSecondCheck = 0.5, kThirdCheck = 1.5;
    static constexpr double kIntroWait = 1.5;
    static constexpr float kIntroMove = 1.5f;
    static constexpr float kWaterPanTime = 5;
    static constexpr float kSweepTime = 1;
    static constexpr float kSweepStartAbove = 0.5f;
    static constexpr float kShakeStrength = 0.05f;

    Ref<Camera> selfCamera;
    // The sweep line (the camera's child "DownLine"), hidden except while it runs.
    Ref<Transform> downLine;
    // The camera has started to follow the board in this level; drops then start above the view.
    bool tow = false;
    // The per-frame follow is active.
    bool CanMoveCamera = false;
    // Height of the follow target above the lowest colour ball (scene value).
    float cameraOffset = 0;
    // The lowest colour ball found last.
    Ref<Transform> pos;
    // The follow target's height: pos's y + cameraOffset.
    float tempY = 0;
    // y of the lowest colour ball when the view last caught up with it.
    float lastDownY = 0;
    // Seconds the view has stayed caught up.
    float time = 0;

    // Rig root to (0, 0, -10); hides downLine and ends the rig moves still running.
    void RecoverPos();
    // Whether a height lies strictly inside the camera's band: camera y -/+ (screen height div 200).
    bool IsInScerrn(float orgin) const;
    // The level intro: in a scrolling level, 1.5 s after the load the view eases in 1.5 s to the
    // lowest colour ball (+ cameraOffset).
    void StartLevelMove();
    // After a clear in a scrolling level: the follow checks at +0.5 s, +1 s and +2.5 s.
    void BeginMove();
    // Shakes the camera for xshakeTime seconds with strength 0.05 x xshakeLevel (x and y); each
    // shake puts the camera back at local (0, 0, 0) when it ends.
    void SetShake(float xshakeLevel, float xshakeTime);
    // The level-end sweep line: from just above the highest piece down to the bottom of the view in
    // 1 s, then callBall (when given). With no piece on the board callBall runs at once.
    void SetDownLinePos(std::function<void()> callBall);
    // The mask behind the description of a prop being aimed (the camera's child 0).
    void ShowPropMask();
    void HidePropMask();
    // The water pan: the rig root rises by the float arg[0] over 5 s, adding to any other move.
    void Move(const ObjectArray& arg);

    // Present for completeness; nothing in the game calls them.
    void SetCameraPos(const Transform& target);
    void MoveCamera(const Transform& target);
    void MoveStep(const ObjectArray& agr);
    void EndShake();

    // The rig root (the camera's parent), or null for the bare instance.
    Transform* rigRoot() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // One follow check; true when it started the follow.
    bool checkFollow();
    void followStep(float dt);
    void setPropMask(bool on);
    void fitLevelTerrain();
    Transform* cameraTransform() const;

    Tween intro_, sweep_;
    std::vector<Tween> pans_;
};

// Registers CameraManager and the scene rig's small components (rig_components.h).
void registerCameraComponents();

}  // namespace wex
