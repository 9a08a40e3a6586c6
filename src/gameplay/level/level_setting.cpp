#include "gameplay/level/level_setting.h"

#include <fmt/format.h>

#include "platform/assets/component_registry.h"
#include "platform/scene/game_object.h"

namespace wex {

WillDown::WillDown(BallType ballType, SortType colorS, bool isFxsS, int y)
    : num(y), type(ballType), color(colorS), isFix(isFxsS), BallTypeString(ballTypeString(ballType, colorS)) {}

void LevelSetting::Awake() {
    // The engine reaches the piece parent and the camera anchor through the definition, so they
    // are bound as soon as the level object exists, before anything drops.
    if (GameObject* all = gameObject().find(level_paths::kAllBall)) AllBallParent = &all->transform();
    if (GameObject* cam = gameObject().find(level_paths::kCameraPoint)) CameraParent = &cam->transform();
}

namespace {

void readDownRang(DownRang& d, const FieldReader& f) {
    f.read("minRang", d.minRang);
    f.read("maxRang", d.maxRang);
    f.read("batch", d.batch);
    f.read("downInterval", d.downInterval);
}

void readDowPos(DowPos& d, const FieldReader& f) { f.read("nowPos", d.nowPos); }

void readCondition(ClearanceCondition& c, const FieldReader& f) {
    f.read("ballType", c.ballType);
    f.read("colorType", c.colorType);
    f.read("num", c.num);
}

void readWeights(BallWeights& w, const FieldReader& f) {
    f.read("ballType", w.ballType);
    f.read("colorType", w.colorType);
    f.read("isFixNum", w.isFixNum);
    f.read("fixNum", w.fixNum);
    f.read("weights", w.weights);
    f.read("isSpecialDown", w.isSpecialDown);
    f.read("specialDown", w.specialDown);
    f.read("viewNum", w.viewNum);
    f.read("Gern", w.Gern);
}

void readLevelSetting(LevelSetting& s, const FieldReader& f) {
    f.read("needMoveCamera", s.needMoveCamera);
    f.read("startDownBall", s.startDownBall);
    f.read("propModel", s.propModel);
    f.read("riseNum", s.riseNum);
    f.read("haveWater", s.haveWater);
    f.read("water", s.water);
    f.read("downRangs", s.downRangs);
    f.read("fallAllBall", s.fallAllBall);
    // The number of balls a level drops in all; a huge one would keep the drop loop going for ever.
    if (s.fallAllBall < 0 || s.fallAllBall > kMaxFallAllBall)
        f.fail("fallAllBall", fmt::format("{} is outside 0 to {}", s.fallAllBall, kMaxFallAllBall));
    f.read("passLine", s.passLine);
    f.read("specialPoint", s.specialPoint);
    f.read("dowPosCount", s.dowPosCount);
    f.read("downPos", s.downPos);
    f.read("RemainingSteps", s.RemainingSteps);
    f.read("winType", s.winType);
    f.read("winNum", s.winNum);
    f.read("cc", s.cc);
    f.read("ballWeights", s.ballWeights);
    // AllBallParent and CameraParent are not authored: Awake takes them from the children.
}

}  // namespace

void registerLevelSetting() {
    registerBallKinds();
    ComponentRegistry::addEnum<WinType>({{"NULL", WinType::Null}, {"数量通关", WinType::数量通关}, {"通关线", WinType::通关线}});
    ComponentRegistry::addStruct<DownRang>(readDownRang);
    ComponentRegistry::addStruct<DowPos>(readDowPos);
    ComponentRegistry::addStruct<ClearanceCondition>(readCondition);
    ComponentRegistry::addStruct<BallWeights>(readWeights);
    ComponentRegistry::add<LevelSetting>(readLevelSetting);
}

}  // namespace wex
