/*
 * Sets a level up, tears it down, and keeps its target counts and list of colour balls. LoadLevel,
 * hooked to the UI root's start, raises the level serial, empties the earlier level's lists,
 * instantiates the template and fills the targets and weights from its LevelSetting before the
 * first balls drop. ReduceTarget then counts the targets down and calls PassGame once all are at
 * zero. Delayed work is bound to levelLife(), which compares the serial that LoadLevel and
 * DestoryLevel both raise.
 */
#include "gameplay/level/game_manager.h"

#include <algorithm>
#include <any>
#include <string>

#include "bridge/ad_control.h"
#include "bridge/umeng_dis_mgr.h"
#include "foundation/core/xdebug.h"
#include "foundation/pool/pool.h"
#include "foundation/ui/ui_root.h"
#include "gameplay/camera/camera_manager.h"
#include "gameplay/level/board_links.h"
#include "gameplay/level/not_built.h"
#include "gameplay/pieces/money_ball.h"
#include "gameplay/progress/data_manager.h"
#include "platform/assets/template_library.h"
#include "platform/core/random.h"
#include "platform/scene/game_object.h"
#include "platform/time/timer_service.h"

namespace wex {

// ---------------------------------------------------------------- level

void GameManager::Awake() {
    // The app opens straight into the highest unlocked level once the UI root is set up.
    UIRoot::onStarted = [] { GameManager::Instance().LoadLevel(); };
}

void GameManager::Start() {
    EventManager::Instance().AddEvent(MEventType::WaterMove,
                                      EventManager::EventDelegate(this, &GameManager::MoveDonPos));
}

// Does not destroy the objects of a level already loaded; DestoryLevel does that and has to run
// first when one is present.
void GameManager::LoadLevel() {
    ++levelSerial_;  // from here on, work of any earlier level does nothing
    BoardLinks& links = BoardLinks::Get();
    const int unlock = DataManager::Instance().data.UnlockLevel;

    // 1-3
    CanPop = true;
    // A cash-bubble flow of an earlier level holds no win of this one (its pop-up may have been
    // put away without its close, e.g. by a restart from the out-of-steps pop-up).
    CanReward = true;
    BoardLinks::call(links.catInitLevel, "CatManager.InitLevel");
    UmengDisMgr::Instance().CountOnPeoples("level_startp", std::to_string(unlock));
    UmengDisMgr::Instance().CountOnNumber("level_startu", std::to_string(unlock));
    SendLevel(1);  // still the previous level's number and time
    // 4-6
    nowStep = 0;
    CurrentLevel = unlock;
    CameraManager::Instance().RecoverPos();
    PropManger::Instance().allProp.clear();
    LevelScore.set(0);
    // levelTime keeps the earlier level's value until this fires, and OverGame stays true after
    // DestoryLevel. The lifeline is taken after the serial was raised, so it belongs to this
    // level, and another load or a destroy within the delay cancels the callback.
    timers(World::current())
        .after(
            kStartDelay,
            [this] {
                OverGame = false;
                noClickTime = 0;
                levelTime = 0;
            },
            levelLife());
    // 7-9
    isRewardTime = false;
    // InitWeights only appends to fixNumBallList and SpecailBallNum, so both must be empty before
    // it runs or the earlier level's entries would carry over.
    fixNumBallList.clear();
    batchDownList.clear();
    colorBalls.clear();
    SpecailBallNum.clear();
    BoardLinks::call(links.scoreTable, "TableMgr.GetScoreTable", GetRealLevel(CurrentLevel));
    nowIndex = 0;
    NeedSpwanIce = 0;
    LevelStep = 0;
    // 10-11
    const std::string path = "Level/Level" + std::to_string(GetRealLevel(CurrentLevel));
    GameObject* host = alive() ? &gameObject() : nullptr;
    TemplateLibrary& templates = World::current().service<TemplateLibrary>();
    GameObject* root = templates.instantiate(path, host);
    // A won level opens the next one; its board parses on a worker meanwhile, not in that frame.
    templates.prefetch("Level/Level" + std::to_string(GetRealLevel(CurrentLevel + 1)));
    // Must be set before InitWeights, which leaves its tables empty and its sums at 0 without a
    // level.
    level = &root->RequireComponent<LevelSetting>();
    CameraManager::Instance().tow = false;
    GameObject* plane = root->find(level_paths::kTilemap);
    GameObject* all = root->find(level_paths::kAllBall);
    allPlaneParent = plane ? &plane->transform() : nullptr;
    allBallParent = all ? &all->transform() : nullptr;
    // 12-14
    RemainingSteps.set(level->RemainingSteps);
    nowConditionR.clear();
    // Each key may have one count only, because ReduceTarget finds a target by key; a repeated key
    // stops the load.
    for (const ClearanceCondition& c : level->cc)
        if (!nowConditionR.add(c.key(), c.num))
            throw GameError(path + ": target " + c.key() + " is listed twice");
    InitWeights();
    // 15-19
    if (level->startDownBall) {
        StartLevelDownBall();
        DownSpecailBall(true);
    }
    if (links.showGamePanel) {
        BoardHud* h = links.showGamePanel();
        gamePanel = h ? &h->hudPanel() : nullptr;
    } else {
        linkNotInstalled("BoardLinks.showGamePanel (UIManager.Show<GamePanel>)");
    }
    EventManager::Instance().ExecuteEvent(MEventType::LevelNextStep, {std::any(LevelStep)});
    CameraManager::Instance().StartLevelMove();
    // The bubble is parented to allBallParent, so this has to follow the template setup.
    IsRedDown();
}

// Raising the serial first ends the level's pending work before its objects go. Calling this with
// no level loaded is harmless to the object step, which is then skipped.
void GameManager::DestoryLevel() {
    ++levelSerial_;
    magicBottles.clear();
    noClickTime = 0;
    OverGame = true;
    CameraManager::Instance().CanMoveCamera = false;
    if (LevelSetting* l = level.get()) destroy(&l->gameObject());
    level.reset();
}

int GameManager::GetRealLevel(int lv) const {
    const int fold = DataManager::Instance().LevelFoldNum;
    // With a fold of 100, level 100 stays 100 and level 101 uses template 67.
    return lv <= fold ? lv : lv % fold + 66;
}

void GameManager::SendLevel(int F) {
    // The time is cut to whole seconds: 12.9 is sent as 12.
    AdControl::Instance().MySendEvent(std::to_string(CurrentLevel), F, static_cast<int>(levelTime));
}

// Sorts the level's entries into fixed ones, which have a set count, and weighted ones, which
// share weightsSum. An entry that is both fixed and special goes to the weighted side, so its
// fixNum is not taken from the random total.
void GameManager::InitWeights() {
    RandColrNum = 0;
    weightsSum = 0;
    SpecailBallInfo.clear();
    if (!level) return;
    const std::vector<BallWeights>& entries = level->ballWeights;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const BallWeights& e = entries[i];
        if (e.isFixNum && !e.isSpecialDown) {
            RandColrNum += e.fixNum;
            const bool listed =
                std::any_of(fixNumBallList.begin(), fixNumBallList.end(), [&](const BallWeights& f) {
                    return f.key() == e.key() && f.fixNum == e.fixNum && f.Gern == e.Gern;
                });
            if (!listed) fixNumBallList.push_back(e);
        } else {
            weightsSum += e.weights;
        }
        if (e.isSpecialDown) {
            // The stored index points into this level's ballWeights, so it is valid only while
            // that list stays unchanged.
            if (!SpecailBallInfo.add(e.key(), static_cast<int>(i)))
                throw GameError("special drop " + e.key() + " is listed twice");
            SpecailBallNum.add(e.key(), e.viewNum);
        }
    }
    // Up to here RandColrNum held the fixed total; now it becomes the remainder. With fallAllBall
    // 60 and fixed counts of 10 and 5, 45 balls are left to random colours.
    RandColrNum = level->fallAllBall - RandColrNum;
    XDebug::Log("随机颜色数量" + std::to_string(RandColrNum));
}

void GameManager::IsRedDown() {
    if (DataManager::Instance().data.UnlockLevel >= 2) DownRedStart();
}

void GameManager::DownRedStart() {
    Transform* parent = allBallParent.get();
    if (!parent) {
        log::warning("GameManager.DownRedStart: no level is loaded; no cash bubble");
        return;
    }
    Transform& t = Pool::Instance().Spawn(Pool::Ball_PoolName, Pool::MoneyBall);
    if (auto* m = t.GetComponent<MoneyBall>()) m->can = true;
    t.setParent(parent);
    t.setPosition(RomdDownPos());
}

// ---------------------------------------------------------------- targets

void GameManager::ReduceTarget(const std::string& name) {
    int* left = nowConditionR.find(name);
    // Clears beyond the target stop here, so a count never drops below zero and a finished target
    // cannot trigger PassGame again.
    if (!left || *left <= 0) return;
    *left -= 1;
    if (*left == 0 && IsPass()) PassGame();
}

// An empty target list counts as passed, but ReduceTarget asks only after it has found a target.
bool GameManager::IsPass() const {
    return std::all_of(nowConditionR.begin(), nowConditionR.end(),
                       [](const auto& e) { return e.second == 0; });
}

int GameManager::remainingOf(const std::string& key) const {
    const int* n = nowConditionR.find(key);
    return n ? *n : 0;
}

// ---------------------------------------------------------------- shared

BoardHud* GameManager::hud() const {
    return dynamic_cast<BoardHud*>(gamePanel.get());
}

// A ball already listed is not added twice, so repeated calls leave one entry.
void GameManager::addColorBall(ColorBall& b) {
    const Ref<ColorBall> r = Ref<ColorBall>::pinned(&b);
    if (std::find(colorBalls.begin(), colorBalls.end(), r) == colorBalls.end()) colorBalls.push_back(r);
}

void GameManager::removeColorBall(const ColorBall& b) {
    // Expired references are swept out in the same pass.
    std::erase_if(colorBalls, [&](const Ref<ColorBall>& r) { return !r || r.get() == &b; });
}

// The weak pointer does not keep the manager alive; once it is gone the lifeline reads as ended.
// Serials only rise, so a lifeline that ended with its level does not revive when another loads.
Lifeline GameManager::levelLife() const {
    std::weak_ptr<const Component> self = weak_from_this();
    const std::uint64_t serial = levelSerial_;
    return Lifeline::when([self, serial] {
        auto s = self.lock();
        return s && static_cast<const GameManager&>(*s).levelSerial_ == serial;
    });
}

Random& GameManager::random() const {
    return World::current().service<Random>();
}

}  // namespace wex
