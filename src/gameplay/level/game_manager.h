#pragma once
// GameManager: the level engine, the main scene's singleton component.
//
// It loads the player's unlocked level from its template ("Level/Level<N>"), builds the target
// table and the spawn tables, drops the first board, shows the HUD and, each frame, reads taps:
// the touching group of the tapped ball's kind and colour is found by flood fill over
// circle-overlap queries, cleared nearest first (the k-th piece scores min(10 k, 50)), counted
// against the targets and refilled from the drop queue (drop_queue.cpp). After a pause the idle
// hint marks the largest group.
//
// Level-owned work. Everything a level starts that runs later — the 1.5 s start delay, a running
// drop chain, the special top-up routines, the delayed prop creation, the clear splashes — is tied
// to that level (levelLife()): DestoryLevel ends it, and a level loaded right after (also within
// the same frame) is never touched by the work of the one before.
//
// Files: game_manager.cpp (fields, load, targets), game_manager_tap.cpp (the tap road, group
// finding, the clear, the idle hint), game_manager_hits.cpp (the hit of the special pieces a clear
// touched), game_manager_area.cpp (area clears, their refill, the gravity pause),
// game_manager_props.cpp (prop placement and the boosters), drop_queue.cpp (the drop queue and
// drop positions), game_manager_end.cpp (the win, the bonus meteors, the win envelope).
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/core/event_manager.h"
#include "foundation/core/scene_singleton.h"
#include "gameplay/level/board_hud.h"
#include "gameplay/level/keyed_list.h"
#include "gameplay/level/level_setting.h"
#include "gameplay/pieces/ball.h"
#include "gameplay/pieces/color_ball.h"
#include "gameplay/props/prop.h"
#include "platform/core/lifeline.h"
#include "platform/core/math.h"
#include "platform/core/observable.h"
#include "platform/core/random.h"
#include "platform/physics/collider2d.h"
#include "platform/time/routine.h"

namespace wex {

class GameManager : public SceneSingleton<GameManager> {
    WEX_COMPONENT(GameManager)

public:
    static constexpr double kStartDelay = 1.5;        // taps and the level timer wait this long
    static constexpr double kSpecialHitDelay = 0.25;  // touched special pieces are hit this late
    static constexpr double kSpecialDropGap = 0.2;    // special top-ups come one every 0.2 s
    static constexpr float kPickDistance = 10;        // the tap's point test
    static constexpr int kRedrawLimit = 64;           // random positions are drawn at most this often

    // ---- fields, in declaration order, with their values at creation ("scene": set on the
    // scene object; the values here are the ones the generated level templates assume)
    bool CanPop = true;
    bool CanReward = true;
    float ballSize = 0.5f;  // scene: piece scale
    int LevelStep = 0;
    int CurrentLevel = 0;  // scene
    float radius = 0.1f;   // scene: reach of group queries
    Ref<LevelSetting> level;
    float batchx = 1.2f, batchy = 0.4f;  // scene: half size of a drop cluster
    float willClickTimes = 4;            // scene: idle seconds before the hint
    bool IsMeteorBomb = false;
    bool isRewardTime = false;
    bool OverGame = true;
    TargetCounts nowConditionR;  // remaining target counts, in target order
    std::vector<Ref<Ball>> ClickSameBall, ClickSpecailBall;
    KeyedList<int> SpecailBallInfo;  // key -> index of its entry in level->ballWeights
    KeyedList<int> SpecailBallNum;
    std::vector<Ref<ColorBall>> colorBalls;
    std::vector<Ref<Prop>> propWillBomb;
    ObservableValue<int> RemainingSteps, EliminatPower, LevelScore, StarShineStarSub, LoveStar, DiamondSub;
    Ref<Component> gamePanel;  // the HUD (a BoardHud; see hud())
    Ref<Transform> allBallParent, allPlaneParent;
    std::string abFlag = "B";
    std::vector<Ref<Component>> magicBottles;  // the charged skill's bottles
    bool isCash = false;
    float levelTime = 0;
    int nowStep = 0;
    bool canShowCat = true;
    float noClickTime = 0;
    std::vector<Ref<Ball>> tempMaxNumberBall, CanClickSameBall;
    std::vector<WillDown> willDowns;
    int order = 0;
    int IceNum = 0;
    int NeedSpwanIce = 0;
    SortType DyeNeedColor = SortType::Default;
    int DyeNeedColorNum = 0;
    std::vector<Ref<ColorBall>> Dye;
    std::vector<Ref<Collider2D>> propRang2D;
    std::vector<Ref<Prop>> allProp;
    int lxClose = 0;
    Vec2 propOrgin{};
    std::vector<WillDown> batchDownList;  // the drop queue
    std::vector<Ref<Ball>> RangList, balls;
    std::vector<Ref<ColorBall>> nowNeedFP;
    std::vector<std::pair<SortType, std::vector<Ref<ColorBall>>>> dyBall;  // by colour, first seen first
    std::vector<Ref<ColorBall>> tempAdjBall;
    std::vector<std::pair<Ref<Ball>, Vec3>> FinalPos;
    std::vector<Ref<ColorBall>> temphh, tempzz;
    int nowIndex = 0;  // next record of the drop queue
    int RandColrNum = 0;
    std::vector<BallWeights> fixNumBallList;
    int weightsSum = 0;

    // ---- level (game_manager.cpp)
    // Binds the counters to the saved progress and asks the host for the A/B flag (start-up).
    void Init();
    void LoadLevel();
    void DestoryLevel();
    int GetRealLevel(int level) const;
    void SendLevel(int F);
    void InitWeights();
    void IsRedDown();
    void DownRedStart();
    void InitLevelByOverGame() {}
    void MoveDonPos(const ObjectArray&) {}

    // ---- targets
    void ReduceTarget(const std::string& name);
    bool IsPass() const;
    bool IsCondition(const std::string& s) const { return nowConditionR.contains(s); }
    int GetCondition(const std::string& s) const { return nowConditionR.indexOf(s); }
    // The remaining count of a target, 0 when the key is not one.
    int remainingOf(const std::string& key) const;

    // ---- the tap road (game_manager_tap.cpp)
    // A tap at a world point, as the frame reads it from the pointer.
    void TapAt(Vec2 worldPoint);
    void CollectSameRangBall(Ball& origin, bool can);
    void ElimintBall(Ball& nowBall);
    void OneByOneToEliminate(Ball& nowBall);
    void CanClickCollectSameRangBall(Ball& origin);
    void DelayedCreatePorp(Porp_Size porp_Size, Vec2 orgin, SortType sort, float time);
    // The idle hint: marks the first largest group of colourBalls.
    void RunIdleHint();

    // ---- special hits (game_manager_hits.cpp)
    // Hits every piece of ClickSpecailBall, in list order, the k-th with clear index k (k + 1 for
    // a piece outside the special drops), and empties the list: an ice ball or a sugar cube with
    // more than one layer loses a layer (index 1), a vortex is left alone, a cleared fixed piece is
    // refilled as itself, soda cans raise the water (riseNum x cans) and special drops that left
    // are topped up. From unlocked level 6 on every listed piece adds 1 to EliminatPower. A piece
    // that left the board since it was touched is skipped, and so is an inactive one outside the
    // special drops.
    void ElimintNoColorlBall();

    // ---- area clears (game_manager_area.cpp)
    static constexpr double kGravityOffSeconds = 0.25;  // gravity pause while an area settles
    static constexpr Vec2 kMeteorSize{3.5f, 4};         // the meteor's horizontal capsule
    // Clears every piece among the colliders (colour balls at once with clear index 1, special
    // pieces through ElimintNoColorlBall) and arms every idle prop among them; then the gravity
    // pause, the refill and the special top-up. Colliders that left the board read as missing.
    void RangeElimination(const std::vector<Ref<Collider2D>>& collider2Ds);
    // The HUD's meteor strike at `orgin`: an area clear of the capsule there; every collider the
    // capsule met adds 1 to EliminatPower, at any level; the camera then follows.
    void MeteorBombing(Vec2 orgin);
    // Adds the balls of `w` to an area's refill records: to the record of the same kind and colour
    // (BallTypeString), or as a new record at the end.
    static void tallyDrop(DropTally& temp, const WillDown& w);
    // Refill after an area clear (queueAreaRefill), then ClickSpecailBall is forgotten.
    void AddBatch(const DropTally& temp, int needSpswnNum);
    // The refill of an area of `needSpswnNum` cleared balls: the fixed colour-ball records of
    // `temp` come back as themselves, the board's deficit by weight, in the records of the drop
    // range chosen for `needSpswnNum`. A blast uses this alone: its touched special pieces are
    // still to be hit.
    void queueAreaRefill(const DropTally& temp, int needSpswnNum);
    // Unless the level is over, gravity off while the board settles, back to normal 0.25 s later.
    // The switch-back always runs, also when the level ended or another began meanwhile: the
    // gravity is shared by every level and must never stay off.
    void GravityDisappear();

    // ---- props on the board (game_manager_props.cpp)
    Prop* CreateProp(Porp_Size porp_Size, Vec2 orgin, SortType sort, int Gear, bool reward);
    // The pre-level boosters chosen in the level-start pop-up: booster i (flag i set, at most
    // three) spends one of GameData.BombProp[i] and places a horizontal prop of gear i + 1 at a
    // random drop point. A booster without stock is not placed. Below unlocked level 5 the placed
    // boosters are kept off the live prop list (the lessons of those levels point at the level's
    // own props, and the bonus phase does not fire them); they still take taps, chain and fuse,
    // and the sweep line and the level's end take them off the board.
    void BegInCreateProp(const std::vector<bool>& isUse);
    void PropBomb() {}

    // ---- the drop queue (drop_queue.cpp)
    // Index of the drop range for a count; -1 only when the level has no range at all.
    int JudgeBatch(int needJudgeNum) const;
    std::optional<WillDown> RomdWeights(int nim);
    void RomdbyWeights(int needNum, int batchNum);
    int ByFixAddBatch(const std::vector<WillDown>& wills, int needDownCount);
    void CreateBall(float downInterval, bool IsLimit);
    void StartLevelDownBall();
    void DownSpecailBall(bool isFrist);
    Vec2 RomdDownPos(float limintx = 0, float liminty = 0);
    Vec2 RomdRownPosLimit(Vec2 orgin);
    Vec2 SpecailRomdDownPos(const std::vector<Ref<Transform>>& all, float limintx = 0, float liminty = 0);
    void RomdIce();
    Vec3 RomdRangBallPos(const std::vector<Ref<Ball>>& balls = {});
    Transform* GetBestDownPos();
    template <class T>
    std::vector<T>& ListRandom(std::vector<T>& myList);
    // The pool template of a kind; empty for a kind without one.
    static std::string_view GetParfabName(BallType type);

    // ---- colour-wide effects (game_manager_skill.cpp): the charged skill, the dye, the regroup
    static constexpr float kRegroupReach = 10;           // circle that hands out a colour's positions
    static constexpr float kRegroupSeconds = 0.5f;       // every ball moves to its new place this long
    static constexpr std::string_view kSkillPropColour = "Red";  // the skill's shake: a large red gear 3
    static constexpr int kSkillShakeGear = 3;
    static constexpr int kDyePicks = 3;
    static constexpr float kDyeFlightSeconds = 1;
    static constexpr float kDyeBendAt = 0.5f;
    static constexpr float kDyeBendDegrees = 90;
    // The charged skill: clears every colour ball of the colour with the most balls (the later
    // colour of a tie), after stars flown from `orgin` to each of them; each cluster of 4 or more
    // touching balls of one piece key leaves a prop at its first ball (4-5 small, 6-7 medium, 8+
    // large, placed as the large horizontal prop). Pieces touching the cleared balls are hit.
    void EMostOfSameColor(Vec3 orgin);
    // Groups colorBalls by colour into dyBall (colours in order of first appearance); with
    // `change` the board is regrouped too: each colour in turn takes the positions the colour
    // balls held, those near one ball first, and every ball moves to its new place.
    void AdjacentPos(bool change);
    // Takes the first colour of dyBall out of it into nowNeedFP.
    void GetColorList();
    // Hands the free positions within kRegroupReach of `origin` to the balls of nowNeedFP, first
    // first, in the order the physics query returns them, then goes on from those balls.
    void CollectColorBall(Ball& origin);
    // Moves every ball of FinalPos to its position (kRegroupSeconds, InCirc) and empties it.
    void FenPwezhi();
    // A colour ball of the regroup whose position nobody has taken yet, drawn uniformly; none
    // when every position is taken.
    Ball* RomdBall();
    // What touches a ball the skill clears: a collectable cash bubble is collected, a sweet,
    // popcorn, sugar cube, hive or uncoated chocolate is listed (once) for the special pass.
    void EliminateGoal(ColorBall& origin, const std::vector<Ref<ColorBall>>& balls = {});
    // Appends the cluster of `colorBall` (touching balls of its piece key) to temphh and tempzz.
    void Get(ColorBall& colorBall);
    // The colour balls, in colorBalls order, not of colour `sort` and not yet chosen by a dye.
    std::vector<ColorBall*> AllSameColor(SortType sort);
    // One of AllSameColor(sort), drawn uniformly; none, and one ball of dye owed, when there is none.
    ColorBall* RandCanOperateBall(SortType sort);
    // A dye bottle's dye in `tagetType` from `orgin`: three picks, each recolouring one ball of
    // another colour when its drop lands (or owing one ball to the next drops).
    void DyeChangeColor(SortType tagetType, Vec3 orgin);
    // One drop of dye flying from `orgin` to the ball, carried by `Flyeffect` (handed back on
    // arrival). A ball whose clear began meanwhile still counts "ColorBall_<colour>" on arrival.
    void FlyDye(ColorBall& colorBall, SortType tagetType, Vec3 orgin, Transform& Flyeffect);
    // Tweens every colour ball to the origin in 0.5 s (linear).
    void FlyZeroPos();

    // ---- for the pieces and the layers above
    BoardHud* hud() const;
    void addColorBall(ColorBall& b);
    void removeColorBall(const ColorBall& b);
    // Alive while the level loaded now is the one running (see the header comment).
    Lifeline levelLife() const;
    // The drop range of a count, or null when the level has none.
    const DownRang* rangeFor(int needJudgeNum) const;

    // ---- the level's end (game_manager_end.cpp)
    // Win, bonus meteors, skip, the win envelope and its ad cadence, the ticket reward, focus.
    static constexpr double kPassHandOver = 1.0;     // the HUD's level-end sequence starts this late
    static constexpr double kMeteorGap = 0.2;        // one bonus meteor every 0.2 s
    static constexpr float kMeteorFlight = 0.38f;    // seconds a meteor flies
    static constexpr int kMeteorScore = 500;         // points per bonus meteor
    static constexpr int kSkipScorePerStep = 1000;   // points per step when the phase is skipped
    static constexpr int kPaced = 10;                // props fired with the shrinking waits
    static constexpr double kMaskRelease = 0.25;     // the win envelope releases the mask this late
    static constexpr int kCadenceFromLevel = 6;      // unlocked level from which a close runs the ad cadence
    int times = 0;  // RemainingSteps when the bonus meteors started
    // The level is won: CanPop off; unless the steps are below 0, play stops and, unless the cash
    // bubble's reward pop-up is open (CanReward false, its close starts the HUD's sequence), the
    // input mask goes up and the HUD's level-end sequence starts kPassHandOver later.
    void PassGame();
    // Starts the bonus meteors: isRewardTime, then the routine "StartFlyStep"; ignored while the
    // level's bonus phase already runs.
    void RewardTime();
    // The bonus meteors: every remaining step becomes a meteor (+500) whose landing places a
    // reward prop in allProp; those landed when the firing starts fire with camera shakes, then
    // the skip button hides and the sweep line leads into ShowGamePassStep1.
    Routine StartFlyStep();
    // The skip button: +1000 per remaining step, the meteors stop, the sweep line leads into
    // ShowGamePassStep1. Outside the bonus phase, or once the level has been handed over, a skip
    // does nothing (a second press must not pay twice or open a second envelope).
    void SkipRewardTime();
    // The win envelope (OpenRedPopup3 playing "win_hb_video"), its second step (RedTwoPopup) and
    // the hand-over to PassPop; a close of the first step without opening it runs the win-ad
    // cadence from unlocked level 6 on. Runs once per level: later calls are ignored.
    void ShowGamePassStep1();
    // On the main screen's show: a ticket level pays one lottery ticket, once.
    void GetTicket();
    // The app lost focus (the progress is saved) or came back (the "game_awaken" interstitial on
    // the main screen, unless the game itself sent the player away).
    void OnApplicationFocus(bool hasFocus);
    // The wake-up envelope ("game_awaken_video").
    void ComplwteAdGameAwakeCallBack();

    GameManager() = default;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    struct HitTally;
    void hitSpecial(Ball& p, int k, HitTally& tally);
    void refillFixedCleared(const KeyedList<WillDown>& cleared);
    void readTap();
    void runLevelClock(float dt);
    bool takesGroup(const Ball& O, const Ball& B) const;
    void fillGroup(Ball& origin, std::vector<Ref<Ball>>& into, bool forHint);
    void fillHintGroup(Ball& origin, std::vector<Ref<Ball>>& into, std::vector<const Ball*>& held);
    void refillAfterClear(const Ball& first, int started, int groupSize);
    void dropRecord(const WillDown& w, Vec2 centre, bool IsLimit);
    Routine CloneSpecail(int entryIndex, std::string ballname, bool isFrist, std::uint64_t serial);
    bool levelIsCurrent(std::uint64_t serial) const { return serial == levelSerial_; }
    Random& random() const;

    std::uint64_t levelSerial_ = 0;  // raised by every load and destroy
    std::uint64_t handedOverSerial_ = 0;  // the level whose win envelope has opened
    std::uint64_t skippedSerial_ = 0;     // the level whose bonus phase was skipped

    // The level's end (game_manager_end.cpp).
    void openWinStepTwo(bool handOver);
    void closeWinStepOne();
    void firePaced(Prop* p, float level, float seconds);
};

// Shuffles in place: for each index i, j is drawn from [0, n - 1) (0 for n of 1 or 2) and the two
// swap when they differ; so a list of two always comes out reversed.
template <class T>
std::vector<T>& GameManager::ListRandom(std::vector<T>& myList) {
    const int n = static_cast<int>(myList.size());
    for (int i = 0; i < n; ++i) {
        const int j = random().Range(0, n - 1);
        if (j != i) std::swap(myList[i], myList[j]);
    }
    return myList;
}

}  // namespace wex
