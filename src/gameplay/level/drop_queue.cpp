// The drop queue of the level engine: drop ranges, weighted and fixed records, the drop itself
// in chained batches, the first fill, special top-ups, owed sugar coats and the position queries.
//
// Guards the authored data cannot be trusted with at run time (the validator rejects such
// templates; the engine still never divides by zero or reads out of range): no drop range means
// no refill (logged); a batch below 1 drops everything as one record; a missing drop stage drops
// scattered instead of clustered; random positions are redrawn a bounded number of times and then
// fall back to a valid spot.
#include <algorithm>
#include <string>

#include "foundation/core/xdebug.h"
#include "gameplay/camera/camera_manager.h"
#include "gameplay/level/board_links.h"
#include "gameplay/level/board_pool.h"
#include "gameplay/level/drop_records.h"
#include "gameplay/level/game_manager.h"
#include "platform/camera/camera.h"
#include "platform/input/screen.h"
#include "platform/physics/physics_world.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/time/routine_service.h"
#include "platform/time/timer_service.h"

namespace wex {

namespace {

// The bounds of an object's sprite in world units: its authored size times the object's scale.
Vec2 spriteExtent(const Transform& t) {
    // An object without a sprite renderer gets a zero extent, so random ranges built on it shrink
    // to the object's own position.
    const auto* r = t.GetComponent<SpriteRenderer>();
    const Vec2 size = r ? r->size() : Vec2{};
    const Vec3 s = t.lossyScale();
    return {size.x * s.x, size.y * s.y};
}

bool onTerrain(Vec2 p) {
    // A zero direction makes the ray a test of the point itself. The terrain is recognised by its
    // object name, so renaming that object would let pieces drop inside it.
    const RaycastHit2D hit = PhysicsWorld::of(World::current()).raycast(p, Vec2{}, GameManager::kPickDistance);
    return hit && hit.collider->gameObject().name() == level_paths::kTerrainName;
}

// Counting also removes dead handles from the caller's vector, so code that runs right after it
// may dereference the handles that remain.
int liveCount(std::vector<Ref<ColorBall>>& balls) {
    std::erase_if(balls, [](const Ref<ColorBall>& r) { return !r; });
    return static_cast<int>(balls.size());
}

}  // namespace

// ---------------------------------------------------------------- ranges and records

int GameManager::JudgeBatch(int needJudgeNum) const {
    return level ? judgeBatch(level->downRangs, needJudgeNum) : -1;
}

const DownRang* GameManager::rangeFor(int needJudgeNum) const {
    const int i = JudgeBatch(needJudgeNum);
    if (i < 0) {
        log::error("the level has no drop range; nothing refills");
        return nullptr;
    }
    // The pointer refers into the level's own data and must not be kept beyond the current level.
    return &level->downRangs[static_cast<std::size_t>(i)];
}

std::optional<WillDown> GameManager::RomdWeights(int nim) {
    if (!level) return std::nullopt;
    // Integer Range excludes its upper bound, so weights summing to 100 draw 0 to 99. A sum of
    // zero skips the random call and draws 0.
    const int r = weightsSum > 0 ? random().Range(0, weightsSum) : 0;
    const int i = entryForDraw(level->ballWeights, r);
    if (i < 0) {
        XDebug::LogError("随机生成空");
        return std::nullopt;
    }
    const BallWeights& e = level->ballWeights[static_cast<std::size_t>(i)];
    WillDown w(e.ballType, e.colorType, e.isFixNum, nim);
    if (e.ballType == BallType::SugarCube) w.Gern = e.Gern;
    return w;
}

void GameManager::RomdbyWeights(int /*needNum*/, int b) {
    if (!level) return;
    // The shortfall counts live colour balls, not records still waiting: a target of 60 with 45
    // alive asks for 15 more.
    const int d = level->fallAllBall - liveCount(colorBalls);
    if (d < 0) {
        // The board is over-full: the weighted records still waiting are surplus, but the fixed
        // ones are the refill of a fixed supply and must still come.
        std::vector<WillDown> keep;
        // Records before nowIndex have already dropped, so the copy starts there. The rebuilt list
        // starts with its next record, hence the index returns to 0.
        for (std::size_t i = static_cast<std::size_t>(std::max(nowIndex, 0)); i < batchDownList.size(); ++i)
            if (batchDownList[i].isFix) keep.push_back(batchDownList[i]);
        batchDownList = std::move(keep);
        nowIndex = 0;
        return;
    }
    for (int n : splitIntoRecords(d, b)) {
        std::optional<WillDown> w = RomdWeights(n);
        if (!w) continue;
        // A whole record takes the dye colour, so the debt may be overshot: 3 owed against a
        // record of 5 leaves -2, which ends the recolouring. The type string depends on the colour
        // and has to be rebuilt with it.
        if (DyeNeedColorNum > 0) {
            w->color = DyeNeedColor;
            w->BallTypeString = ballTypeString(w->type, w->color);
            DyeNeedColorNum -= w->num;
        }
        batchDownList.push_back(*w);
    }
}

int GameManager::ByFixAddBatch(const std::vector<WillDown>& wills, int /*needDownCount*/) {
    if (wills.empty() || !level) return 0;
    // The batch size comes from the range matching the current shortfall. The returned total
    // counts the pieces queued here, and is 0 when there is no range.
    const DownRang* r = rangeFor(level->fallAllBall - liveCount(colorBalls));
    if (!r) return 0;
    int total = 0;
    auto queue = [&](const WillDown& w, int n) {
        WillDown rec(w.type, w.color, w.isFix, n);
        rec.Gern = w.Gern;
        batchDownList.push_back(rec);
        total += n;
    };
    for (const WillDown& w : wills) {
        XDebug::Log("item.num" + std::to_string(w.num));
        // These two kinds are queued as one-piece records, so a count of 3 becomes three separate
        // steps of the drop, whatever the batch size.
        if (w.type == BallType::Arrive || w.type == BallType::Soda) {
            for (int i = 0; i < w.num; ++i) queue(w, 1);
            break;
        }
        for (int n : splitIntoRecords(w.num, r->batch)) queue(w, n);
    }
    return total;
}

// ---------------------------------------------------------------- the drop

void GameManager::CreateBall(float downInterval, bool IsLimit) {
    BoardLinks::call(BoardLinks::Get().catCreateCat, "CatManager.CreatCat");
    // One call drops one record and books a timer for the next, so three records at an interval of
    // 0.5 fall at 0, 0.5 and 1 second. The list and nowIndex carry the progress between calls, and
    // other methods may change both while a timer is pending.
    if (batchDownList.empty()) return;
    if (isRewardTime) {
        nowIndex = 0;
        batchDownList.clear();
        return;
    }
    // One centre is drawn per record, so a limited drop gathers all its pieces around the same
    // point.
    const Vec2 centre = RomdDownPos();
    // The list may have been rebuilt since the timer was booked, so the index is checked again
    // before use.
    if (nowIndex < 0 || nowIndex >= static_cast<int>(batchDownList.size())) {
        nowIndex = 0;
        batchDownList.clear();
        return;
    }
    // This is a copy, so a change to the list during the drop cannot invalidate the record in use.
    const WillDown w = batchDownList[static_cast<std::size_t>(nowIndex)];
    dropRecord(w, centre, IsLimit);
    // The size is read after the drop, so records appended meanwhile keep the chain going.
    if (nowIndex < static_cast<int>(batchDownList.size()) - 1) {
        nowIndex += 1;
        timers(World::current())
            .after(downInterval, [this, downInterval, IsLimit] { CreateBall(downInterval, IsLimit); }, levelLife());
    } else {
        nowIndex = 0;
        batchDownList.clear();
    }
    // Owed coats are handed out after the record has dropped, so the new balls can receive them
    // too.
    if (NeedSpwanIce >= 1) RomdIce();
}

void GameManager::dropRecord(const WillDown& w, Vec2 centre, bool IsLimit) {
    Transform* parent = level ? level->AllBallParent.get() : nullptr;
    const std::string_view prefab = GetParfabName(w.type);
    // A parent is found only through a level, so passing this test also proves that level is set
    // for the code below.
    if (!parent || prefab.empty()) {
        log::error("no drop for {}: {}", w.BallTypeString, parent ? "the kind has no template" : "no level");
        return;
    }
    // A clustered drop needs the current stage's drop positions; without them it drops scattered.
    const bool stageKnown = LevelStep >= 0 && LevelStep < static_cast<int>(level->downPos.size()) &&
                            !level->downPos[static_cast<std::size_t>(LevelStep)].nowPos.empty();
    if (IsLimit && !stageKnown) log::error("the level has no drop positions for stage {}; dropping scattered", LevelStep);
    const bool clustered = IsLimit && stageKnown;
    for (int i = 0; i < w.num; ++i) {
        Transform& t = BoardPool::Spawn(BoardPool::Ball_PoolName, prefab);
        t.setParent(parent);
        t.gameObject().SetActive(true);
        Ball* b = t.GetComponent<Ball>();
        if (!b) throw GameError("pool template " + std::string(prefab) + " carries no Ball");
        b->Init(w.color, w.isFix, w.Gern);
        // Colour balls are registered here because the shortfall is measured from that list; other
        // pieces do not count towards it.
        if (auto* cb = dynamic_cast<ColorBall*>(b)) addColorBall(*cb);
        // A clustered piece lands near the shared centre, while a scattered one draws its own
        // point from the drop line.
        t.setPosition(clustered ? RomdRownPosLimit(centre) : RomdDownPos());
    }
}

void GameManager::StartLevelDownBall() {
    if (!level) return;
    // The first fill picks its range for the full target, as if the board were empty.
    const DownRang* r = rangeFor(level->fallAllBall);
    if (!r) return;
    const int b = r->batch;
    const float t = r->downInterval;
    for (const BallWeights& e : fixNumBallList) {
        if (!e.isFixNum) continue;
        for (int n : splitIntoRecords(e.fixNum, b)) {
            WillDown w(e.ballType, e.colorType, e.isFixNum, n);
            if (e.ballType == BallType::SugarCube) w.Gern = e.Gern;
            batchDownList.push_back(w);
        }
    }
    // The first argument is ignored: the method works out the shortfall from live balls, so the
    // fixed records queued above do not lower it.
    RomdbyWeights(0, b);
    // Shuffling mixes the fixed records with the weighted ones, and has to happen before
    // CreateBall takes the first record.
    ListRandom(batchDownList);
    CreateBall(t, false);
    BoardLinks::call(BoardLinks::Get().catCreateCat, "CatManager.CreatCat");
}

// ---------------------------------------------------------------- special pieces

void GameManager::DownSpecailBall(bool isFrist) {
    // The first special drop goes ahead even with OverGame set; later top-ups stop there.
    if (OverGame && !isFrist) return;
    LevelSetting* l = level.get();
    if (!l) return;
    // Each entry gets its own routine, so the kinds drop side by side. The prefab name is passed
    // as an owned string because the routine outlives this call.
    for (const auto& [key, index] : SpecailBallInfo) {
        const BallType kind = l->ballWeights[static_cast<std::size_t>(index)].ballType;
        startRoutine(*l, CloneSpecail(index, std::string(GetParfabName(kind)), isFrist, levelSerial_));
    }
}

// The parameters are values because the coroutine keeps running after its caller returns. The
// entry is looked up again by index through the lambda, so no reference into the level's data is
// held across a wait.
Routine GameManager::CloneSpecail(int entryIndex, std::string ballname, bool isFrist, std::uint64_t serial) {
    const auto entry = [this, entryIndex]() -> BallWeights& {
        return level->ballWeights[static_cast<std::size_t>(entryIndex)];
    };
    const std::string key = entry().key();
    const int* counted = SpecailBallNum.find(key);
    const int c = counted ? *counted : 0;
    // The first drop delivers the number already counted, while a top-up fills the gap to viewNum:
    // 3 wanted with 1 counted gives 2. A negative need skips the loop.
    const int need = isFrist ? c : entry().viewNum - c;
    XDebug::Log(ballname + std::to_string(c));
    for (int i = 0; i < need; ++i) {
        // Supply and count are booked before the wait, so another top-up started during the gap
        // already sees this piece as coming. The first drop leaves the count alone, since it
        // already includes these pieces.
        entry().fixNum -= 1;
        if (!isFrist)
            if (int* n = SpecailBallNum.find(key)) *n += 1;
        if (entry().fixNum < 0) co_return;
        co_await waitSeconds(kSpecialDropGap);
        // The level may have been replaced or unloaded during the wait. Without this test the
        // piece would land in the wrong level, or the lookup below would read a null one.
        if (!levelIsCurrent(serial) || !level) co_return;
        const BallWeights& e = entry();
        Transform& t = BoardPool::Spawn(BoardPool::Ball_PoolName, ballname);
        t.gameObject().SetActive(true);
        if (Ball* b = t.GetComponent<Ball>()) b->Init(e.colorType, e.isFixNum, e.Gern);
        t.setParent(level->AllBallParent.get());
        t.setLocalPosition(SpecailRomdDownPos(e.specialDown));
    }
}

// ---------------------------------------------------------------- positions

Vec2 GameManager::RomdDownPos(float, float) {
    GameObject* line = level ? level->gameObject().find(level_paths::kDownLine) : nullptr;
    if (!line) {
        log::error("RomdDownPos: no drop line");
        return {};
    }
    const Vec3 at = line->transform().position();
    const Vec2 size = spriteExtent(line->transform());
    float y0 = at.y;
    // While the camera is towing, the drop height follows the camera instead of the line; the
    // horizontal range stays with the line.
    if (CameraManager::Instance().tow) {
        const Camera* cam = Camera::main();
        const float camY = cam ? cam->viewPosition().y : 0.0f;
        // Integer division drops the fraction: a height of 1334 gives 6, so the centre sits 6.5
        // above the camera.
        y0 = camY + static_cast<float>(static_cast<int>(Screen::get().height()) / 200) + 0.5f;
    }
    Random& rng = random();
    for (int attempt = 0; attempt < kRedrawLimit; ++attempt) {
        const Vec2 p{rng.Range(at.x - size.x / 2, at.x + size.x / 2), rng.Range(y0 - size.y / 2, y0 + size.y / 2)};
        if (!onTerrain(p)) return p;
    }
    // The area is (almost) all terrain: take the first free spot of a fixed grid over it.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 9; ++col) {
            // The candidates are the centres of 9 by 3 equal cells. With a width of 9 the first
            // column lies 4 left of the centre, at -4.5 + 0.5.
            const Vec2 p{at.x - size.x / 2 + size.x * (col + 0.5f) / 9, y0 - size.y / 2 + size.y * (row + 0.5f) / 3};
            if (!onTerrain(p)) return p;
        }
    log::error("RomdDownPos: the drop area is covered by terrain");
    // The centre is returned even though it is covered, so the caller still gets a position.
    return {at.x, y0};
}

Vec2 GameManager::RomdRownPosLimit(Vec2 o) {
    Random& rng = random();
    // batchx and batchy are half extents, so the box is twice as wide and high. The result is not
    // tested against the terrain.
    return {rng.Range(o.x - batchx, o.x + batchx), rng.Range(o.y - batchy, o.y + batchy)};
}

Vec2 GameManager::SpecailRomdDownPos(const std::vector<Ref<Transform>>& all, float, float) {
    // Dead handles are left out first, so the draw below picks evenly among live areas, whatever
    // their size.
    std::vector<Transform*> areas;
    for (const Ref<Transform>& r : all)
        if (Transform* t = r.get()) areas.push_back(t);
    if (areas.empty()) {
        log::error("SpecailRomdDownPos: the special entry has no drop area; using the drop line");
        return RomdDownPos();
    }
    Random& rng = random();
    const Transform& t = *areas[static_cast<std::size_t>(rng.Range(0, static_cast<int>(areas.size())))];
    const Vec3 at = t.position();
    const Vec2 size = spriteExtent(t);
    return {rng.Range(at.x - size.x / 2, at.x + size.x / 2), rng.Range(at.y - size.y / 2, at.y + size.y / 2)};
}

void GameManager::RomdIce() {
    for (int i = 0; i < NeedSpwanIce; ++i) {
        // The candidates are gathered anew for each coat, so a ball that has become iced in the
        // meantime is not drawn again.
        std::vector<ColorBall*> bare;
        for (const Ref<ColorBall>& r : colorBalls)
            if (ColorBall* b = r.get(); b && !b->IsIce) bare.push_back(b);
        if (bare.empty()) break;
        bare[static_cast<std::size_t>(random().Range(0, static_cast<int>(bare.size())))]->SetSubger();
    }
    // The debt is cleared even when bare balls run out, so the unpaid rest is not carried to a
    // later drop.
    NeedSpwanIce = 0;
}

Vec3 GameManager::RomdRangBallPos(const std::vector<Ref<Ball>>&) {
    Transform* plane = allPlaneParent.get();
    Transform* pieces = allBallParent.get();
    const int P = plane ? plane->childCount() : 0;
    const int B = pieces ? pieces->childCount() : 0;
    if (P + B == 0) {
        XDebug::LogError("场景无物体");
        return {};
    }
    // Tiles and pieces share one index range, tiles first: with 4 tiles and 6 pieces, index 7 is
    // piece 3.
    auto childAt = [&](int i) { return i < P ? plane->child(i) : pieces->child(i - P); };
    CameraManager& cam = CameraManager::Instance();
    Random& rng = random();
    for (int attempt = 0; attempt < kRedrawLimit; ++attempt) {
        const Vec3 p = childAt(rng.Range(0, P + B))->position();
        if (cam.IsInScerrn(p.y)) return p;
    }
    // When the random draws miss, a scan in index order finds a visible object if there is one,
    // preferring tiles.
    for (int i = 0; i < P + B; ++i)
        if (const Vec3 p = childAt(i)->position(); cam.IsInScerrn(p.y)) return p;
    log::error("RomdRangBallPos: no tile or piece lies inside the camera's band");
    return {};
}

Transform* GameManager::GetBestDownPos() {
    // The count also prunes dead handles, which the comparator below relies on when it
    // dereferences them. The sort reorders colorBalls itself by height, lowest first, so indices
    // into it do not survive this call.
    if (liveCount(colorBalls) == 0) return nullptr;
    std::stable_sort(colorBalls.begin(), colorBalls.end(), [](const Ref<ColorBall>& a, const Ref<ColorBall>& b) {
        return a->transform().position().y < b->transform().position().y;
    });
    return &colorBalls.front()->transform();
}

std::string_view GameManager::GetParfabName(BallType type) {
    // Kinds outside the list give an empty name, which dropRecord reports as having no template.
    // The returned views point at constants, so they stay valid.
    switch (type) {
        case BallType::ColorBall: return BoardPool::Ball_Color;
        case BallType::SizeBall: return BoardPool::Ball_SizeBall;
        case BallType::Arrive: return BoardPool::Ball_Arrive;
        case BallType::Soda: return BoardPool::Ball_Soda;
        case BallType::Chocolate: return BoardPool::Ball_Chocolate;
        case BallType::CandyCoat: return BoardPool::Ball_CandyCoat;
        case BallType::CornKernel: return BoardPool::Ball_CornKernel;
        case BallType::PopCorn: return BoardPool::Ball_PopCorn;
        case BallType::SugarCube: return BoardPool::Ball_SuberCube;
        case BallType::Dye: return BoardPool::Ball_Dye;
        case BallType::FreezeBall: return BoardPool::Ball_FreezeBall;
        default: return {};
    }
}

}  // namespace wex
