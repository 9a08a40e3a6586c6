#pragma once
// Prop: the base of every power piece on the board (bombs, lightning, tornados, dye, light balls).
//
// A prop is taken from the "PropBall" pool, placed under the level's pieces and given Init({size,
// gear}), which registers it in PropManger::allProp. It is then idle: a tap fires it (OnClick), a
// blast queues it in the chain (SetReady; it fires after ReadyNum x 0.8 s, counted in physics
// steps) or it fuses with an equal idle prop into one of the next gear. Blast props clear their
// area ring by ring (PropCollectBall) and leave through Eliminat, back to the pool.
//
// Level ownership: every delay a prop starts is tied to the level it started in and to the
// prop's own spawn, so nothing of one level acts in the next and nothing acts on a pooled
// instance that came back as another prop. Collider lists kept for a later ring hold handles
// pinned to the spawn of their pieces for the same reason. Two things deliberately outlive the
// prop: restoring the global gravity (shared state that must never stay switched) and hiding
// the input mask (a firing prop must never leave the board blocked).
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "gameplay/level/level_setting.h"
#include "gameplay/pieces/ball.h"
#include "gameplay/props/prop_manger.h"
#include "platform/core/lifeline.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics_types.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/time/routine.h"

namespace wex {

// Prop sizes: 小 small, 中 medium, 大 large (drawn at scale 1.0, 1.2, 1.5).
enum class Porp_Size { 小 = 0, 中 = 1, 大 = 2 };

// What a spawner hands to Init: the prop's size and gear.
struct PropInit {
    Porp_Size size = Porp_Size::大;
    int gear = 1;
};

// A blast area: ring index (0 = nearest) to the colliders of that ring, in query order.
using PropRings = std::map<int, std::vector<Ref<Collider2D>>>;
// Refill records of a blast, by WillDown::BallTypeString, in the order the kinds were first met.
using DropTally = std::vector<WillDown>;

class Prop : public Component, public CanClick, public ContactListener {
    WEX_COMPONENT(Prop)
public:
    static constexpr float kRingWidth = 0.53f;       // a blast ring is this wide
    static constexpr double kRingGap = 0.025;        // seconds between two rings
    static constexpr Vec2 kFiringGravity{0, 5};      // pieces float up while a prop goes off
    static constexpr double kFiringGravitySeconds = 0.2;
    static constexpr double kFireAfterCountdown = 0.05;
    static constexpr double kChainResetSeconds = 1;  // a chain is one while props join within this
    static constexpr double kFusionSeconds = 0.5;

    // ---- fields, with their values at creation
    bool CanFusion = true;
    float shakeLevel = 3;
    float shakeTimes = 0.25f;
    int Gear = 1;
    bool canTiggle = true;  // false while the prop fires or fuses
    bool isReady = false;   // queued in the chain
    float waitTimes = 0.5f;
    SortType PropType = SortType::Default;  // set on the template; the key of its PropData row
    Porp_Size SizeType = Porp_Size::小;
    std::vector<Ref<Ball>> PropCollectList;
    std::vector<Ref<GameObject>> BombList;
    std::vector<Ref<Ball>> willElimnt;
    int bombIndex = 0;

    // ---- virtual operations
    // Leaves the board: off the registry (unless the level is over), back to the pool.
    virtual void Eliminat();
    // Resets the prop for a new use and registers it; concrete props then read `obj` if given.
    virtual void Init(std::optional<PropInit> obj);
    virtual std::vector<Ref<Collider2D>> DetectionRange() { return {}; }
    // The blast area by rings; none for a prop that does not blast.
    virtual std::optional<PropRings> DetectionRange2() { return std::nullopt; }
    // Queues `prop` (which may be this one) in the chain.
    virtual void SetReady(Prop& prop);
    virtual void InitReady();
    // A tap (or the chain) fires the prop. The base turns fusion off, shows the input mask while
    // the prop can still trigger and the level runs, and lets the camera follow.
    virtual void OnClick();

    // ---- shared operations
    // Fuses two touching equal idle props into one of the next gear at their midpoint.
    static void Fusion(Prop& p1, Prop& p2);
    // The ring-by-ring clear of DetectionRange2().
    Routine PropCollectBall();
    void PorpElimat(const std::vector<Ref<Collider2D>>& colliders, DropTally& temp, int& needSpswnNum);
    // The blast's refill (GameManager::queueAreaRefill); the collected pieces are forgotten.
    void AddBatch(const DropTally& temp, int needSpswnNum);
    Vec3 RomdRang(const std::vector<Ref<Ball>>& balls = {});
    // The pool template of a colour's prop; empty for colours without one.
    static std::string_view GetStorName(SortType sort, int Gear = 1);
    static Porp_Size ComplereSize(Porp_Size a, Porp_Size b) { return a > b ? a : b; }
    static float GetSize(Porp_Size s);

    // The ready marker (child 1 of every prop template).
    GameObject* readyMarker() const;
    // The handle of this spawn: it reads as missing once the prop is back in its pool.
    Ref<Prop> thisSpawn() { return Ref<Prop>::pinned(this); }
    // The PropData key of this prop.
    std::string_view colourKey() const;

protected:
    // Light balls keep their look while queued.
    virtual bool showsReadyMarker() const { return true; }
    // Alive while this spawn of the prop is out and the level it started in runs.
    Lifeline spawnAndLevel();
    // Hides the input mask `seconds` from now unless the level is over by then.
    void hideMaskLater(double seconds);

    void OnEnable() override;
    void OnDisable() override;
    bool wantsUpdate() const override { return false; }

private:
    // The chain countdown, run before every physics step.
    void countDown(float dt);
    void fireFromChain();

    int stepCallback_ = 0;
};

// The global gravity of the board. The pause after a clear is GameManager::GravityDisappear.
void setBoardGravity(Vec2 g);

}  // namespace wex
