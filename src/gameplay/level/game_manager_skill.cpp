// Colour-wide effects of the level engine: the charged skill's clear of the most common colour,
// the dye of the dye bottles, and the regroup booster that gathers the colour balls colour by
// colour on the positions they already hold.
#include <algorithm>
#include <string>
#include <unordered_set>
#include <utility>

#include "foundation/audio/audio_mgr.h"
#include "foundation/core/xdebug.h"
#include "foundation/pool/pool.h"
#include "gameplay/camera/camera_manager.h"
#include "gameplay/effects/dynamic_mgr.h"
#include "gameplay/level/game_manager.h"
#include "gameplay/pieces/money_ball.h"
#include "gameplay/props/prop_manger.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/game_object.h"
#include "platform/time/timer_service.h"
#include "platform/tween/tweens.h"

namespace wex {

namespace {

constexpr std::string_view kSkillPieceTag = "Ball";

template <class T, class U>
bool holds(const std::vector<Ref<T>>& list, const U* p) {
    return std::any_of(list.begin(), list.end(), [&](const Ref<T>& r) { return r.get() == p; });
}

float colliderRadiusOf(const Ball& b) {
    auto* c = b.GetComponent<CircleCollider2D>();
    return c ? c->radius() : 0.0f;
}

// The special pieces the skill's clear hits: the ones a tapped group hits, except a chocolate
// still under its coat.
bool hitBySkill(const Ball& b) {
    switch (b.ballType) {
        case BallType::SizeBall:
        case BallType::CornKernel:
        case BallType::PopCorn:
        case BallType::SugarCube:
        case BallType::Hive:
            return true;
        case BallType::Chocolate:
            return b.sort == SortType::Default;
        default:
            return false;
    }
}

Porp_Size clusterPropSize(int n) {
    if (n >= 8) return Porp_Size::大;
    if (n >= 6) return Porp_Size::中;
    return Porp_Size::小;
}

bool positionTaken(const std::vector<std::pair<Ref<Ball>, Vec3>>& finalPos, Vec3 at) {
    return std::any_of(finalPos.begin(), finalPos.end(), [&](const auto& e) { return e.second == at; });
}

}  // namespace

// ---------------------------------------------------------------- the charged skill

void GameManager::EMostOfSameColor(Vec3 orgin) {
    AdjacentPos(false);
    const std::vector<Ref<ColorBall>>* chosen = nullptr;
    std::size_t best = 0;
    for (const auto& [colour, list] : dyBall) {
        if (list.size() < best) continue;
        best = list.size();
        chosen = &list;
        XDebug::Log("蓄力技能颜色数量: " + std::to_string(best));
    }
    if (!chosen || chosen->empty()) return;
    const std::vector<Ref<ColorBall>> targets = *chosen;

    std::vector<Ref<Collider2D>> L;
    float d = 0;
    for (const Ref<ColorBall>& ref : targets) {
        ColorBall* b = ref.get();
        if (!b) continue;
        if (auto* c = b->GetComponent<Collider2D>()) L.push_back(Ref<Collider2D>::pinned(c));
        EliminateGoal(*b);
        d = DynamicMgr::Instance().StarFlyBoom(orgin, b->transform(), std::string(Pool::StarFly));
    }

    // Clusters: the prop a cluster earns stands where its first ball stood.
    temphh.clear();
    tempzz.clear();
    std::vector<std::pair<Vec2, int>> clusters;
    for (const Ref<ColorBall>& ref : targets) {
        ColorBall* b = ref.get();
        if (!b || holds(tempzz, b)) continue;
        Get(*b);
        clusters.emplace_back(b->transform().position().xy(), static_cast<int>(temphh.size()));
        temphh.clear();
    }

    timers(World::current())
        .after(
            d,
            [this, L = std::move(L), clusters = std::move(clusters)] {
                for (const auto& [at, n] : clusters)
                    if (n >= 4) DelayedCreatePorp(clusterPropSize(n), at, SortType::Red, 0);
                AudioMgr::Instance().PlaySFX("蓄力技能消除方块");
                RangeElimination(L);
                if (!OverGame) {
                    PropManger& data = PropManger::Instance();
                    CameraManager::Instance().SetShake(
                        data.GetShackLevel(kSkillPropColour, kSkillShakeGear, Porp_Size::大),
                        data.GetShackTime(kSkillPropColour, kSkillShakeGear, Porp_Size::大));
                }
                ElimintNoColorlBall();
            },
            levelLife());
}

void GameManager::EliminateGoal(ColorBall& origin, const std::vector<Ref<ColorBall>>& /*balls*/) {
    const Vec2 at = origin.transform().position().xy();
    const float reach = radius + 0.5f * colliderRadiusOf(origin);
    for (Collider2D* c : PhysicsWorld::of(World::current()).overlapCircle(at, reach)) {
        GameObject& g = c->gameObject();
        if (auto* money = g.GetComponent<MoneyBall>()) {
            if (money->can) {
                money->Eliminat();
                continue;
            }
        }
        if (g.tag() != kSkillPieceTag) continue;
        Ball* b = g.GetComponent<Ball>();
        if (b && hitBySkill(*b) && !holds(ClickSpecailBall, b)) ClickSpecailBall.push_back(b->thisSpawn());
    }
}

void GameManager::Get(ColorBall& colorBall) {
    // A ball already measured was queried then, and every neighbour it found was queued: querying
    // it again finds nothing new (and a ball that misses itself could otherwise loop for ever).
    if (holds(temphh, &colorBall)) return;
    const Vec2 at = colorBall.transform().position().xy();
    const float reach = radius + 0.5f * colliderRadiusOf(colorBall);
    std::vector<Ref<ColorBall>> next;
    bool foundSelf = false;
    for (Collider2D* c : PhysicsWorld::of(World::current()).overlapCircle(at, reach)) {
        auto* C = c->gameObject().GetComponent<ColorBall>();
        if (!C || C->typeKey != colorBall.typeKey || holds(temphh, C)) continue;
        if (C == &colorBall) {
            temphh.push_back(Ref<ColorBall>::pinned(C));
            tempzz.push_back(Ref<ColorBall>::pinned(C));
            foundSelf = true;
        } else {
            next.push_back(Ref<ColorBall>::pinned(C));
        }
    }
    if (!foundSelf) return;
    for (const Ref<ColorBall>& ref : next)
        if (ColorBall* C = ref.get()) Get(*C);
}

// ---------------------------------------------------------------- grouping and the regroup

void GameManager::AdjacentPos(bool change) {
    dyBall.clear();
    nowNeedFP.clear();
    FinalPos.clear();
    tempAdjBall = colorBalls;
    for (const Ref<ColorBall>& ref : colorBalls) {
        ColorBall* b = ref.get();
        if (!b) continue;
        auto it = std::find_if(dyBall.begin(), dyBall.end(), [&](const auto& e) { return e.first == b->sort; });
        if (it == dyBall.end())
            dyBall.emplace_back(b->sort, std::vector<Ref<ColorBall>>{ref});
        else
            it->second.push_back(ref);
    }
    if (!change || dyBall.empty()) return;

    GetColorList();
    Ball* origin = nullptr;
    for (const Ref<ColorBall>& ref : colorBalls)
        if ((origin = ref.get())) break;
    // Each pass places what the circle around `origin` (and around the balls it reached) can
    // give; a colour is finished from a new free ball when that was not enough, and the next
    // colour starts from one. Positions running out (two balls on one spot) end the placing: the
    // balls left over keep their place.
    while (origin) {
        const std::size_t placed = FinalPos.size(), waiting = nowNeedFP.size();
        CollectColorBall(*origin);
        // A ball the query cannot see (its collider off) hands out nothing: stop rather than
        // draw it again and again.
        if (FinalPos.size() == placed && nowNeedFP.size() == waiting) break;
        if (nowNeedFP.empty()) {
            if (dyBall.empty()) break;
            GetColorList();
        }
        origin = RomdBall();
    }
    nowNeedFP.clear();
    dyBall.clear();
    FenPwezhi();
}

void GameManager::GetColorList() {
    if (dyBall.empty()) return;
    nowNeedFP = std::move(dyBall.front().second);
    dyBall.erase(dyBall.begin());
}

void GameManager::CollectColorBall(Ball& origin) {
    if (nowNeedFP.empty()) return;
    const Vec2 at = origin.transform().position().xy();
    std::vector<Ref<ColorBall>> near;
    for (Collider2D* c : PhysicsWorld::of(World::current()).overlapCircle(at, kRegroupReach)) {
        auto* C = c->gameObject().GetComponent<ColorBall>();
        // Only balls of this regroup hand out their place: a ball that is not one of them (one
        // already leaving) would give a place that is about to be empty.
        if (!C || !holds(tempAdjBall, C)) continue;
        const Vec3 place = C->transform().position();
        if (positionTaken(FinalPos, place)) continue;
        if (C != &origin) near.push_back(Ref<ColorBall>::pinned(C));
        if (nowNeedFP.empty()) continue;
        if (ColorBall* first = nowNeedFP.front().get()) FinalPos.emplace_back(first->thisSpawn(), place);
        nowNeedFP.erase(nowNeedFP.begin());
    }
    for (const Ref<ColorBall>& ref : near) {
        if (nowNeedFP.empty()) break;
        if (ColorBall* C = ref.get()) CollectColorBall(*C);
    }
}

void GameManager::FenPwezhi() {
    for (const auto& [ref, place] : FinalPos)
        if (Ball* b = ref.get()) tween::move(b->transform(), place, kRegroupSeconds).setEase(Ease::InCirc);
    FinalPos.clear();
}

Ball* GameManager::RomdBall() {
    std::vector<ColorBall*> free;
    for (const Ref<ColorBall>& ref : colorBalls)
        if (ColorBall* b = ref.get(); b && !positionTaken(FinalPos, b->transform().position())) free.push_back(b);
    if (free.empty()) return nullptr;
    return free[static_cast<std::size_t>(random().Range(0, static_cast<int>(free.size())))];
}

void GameManager::FlyZeroPos() {
    for (const Ref<ColorBall>& ref : colorBalls)
        if (ColorBall* b = ref.get()) tween::move(b->transform(), Vec3{0, 0, 0}, 0.5f).setEase(Ease::Linear);
}

// ---------------------------------------------------------------- the dye

std::vector<ColorBall*> GameManager::AllSameColor(SortType sort) {
    std::vector<ColorBall*> out;
    for (const Ref<ColorBall>& r : colorBalls) {
        ColorBall* b = r.get();
        if (b && b->sort != sort && !holds(Dye, b)) out.push_back(b);
    }
    return out;
}

ColorBall* GameManager::RandCanOperateBall(SortType sort) {
    const std::vector<ColorBall*> free = AllSameColor(sort);
    if (free.empty()) {
        DyeNeedColor = sort;
        // The drops pay owed dye a whole record at a time and may overpay into a negative count;
        // the balls dyed beyond what was owed count as paid ahead.
        DyeNeedColorNum += 1;
        return nullptr;
    }
    return free[static_cast<std::size_t>(random().Range(0, static_cast<int>(free.size())))];
}

void GameManager::DyeChangeColor(SortType tagetType, Vec3 orgin) {
    for (int pick = 0; pick < kDyePicks; ++pick) {
        ColorBall* c = RandCanOperateBall(tagetType);
        if (!c) continue;
        const std::string effect = std::string(Pool::DyeFlyEffect) + std::string(sortTypeName(tagetType));
        Transform& drop = Pool::Instance().Spawn(Pool::Effect_PoolName, effect);
        Dye.push_back(Ref<ColorBall>::pinned(c));
        c->willColorBall = tagetType;
        XDebug::Log("染色瓶染色");
        FlyDye(*c, tagetType, orgin, drop);
    }
}

void GameManager::FlyDye(ColorBall& colorBall, SortType tagetType, Vec3 orgin, Transform& Flyeffect) {
    const Ref<ColorBall> ball = Ref<ColorBall>::pinned(&colorBall);
    // The flight has no owner of its own; the level's lifeline keeps it from touching the next level.
    const Lifeline life = levelLife();
    const Ref<Transform> drop(&Flyeffect);
    DynamicMgr::Instance().FlyEffectCurveByGG(
        orgin, colorBall.transform().position(), Flyeffect, 0, kDyeFlightSeconds, kDyeBendAt, kDyeBendDegrees,
        [ball, tagetType, life, drop] {
            if (Transform* d = drop.get()) Pool::Instance().Despawn(Pool::Effect_PoolName, d);
            if (!life.alive()) return;
            GameManager& g = GameManager::Instance();
            ColorBall* c = ball.get();
            // A ball whose clear began while the dye flew (leaving, or already gone) still pays
            // the target of the dye's colour.
            if (!c || c->isEliminat) g.ReduceTarget(pieceKey(BallType::ColorBall, tagetType));
            if (!c) return;
            const bool leaving = c->isEliminat;
            c->ChangeColor(tagetType, 2);
            // The recolour sets the ball up afresh; a ball that is leaving stays leaving, or a new
            // group could take (and score and count) it a second time in its last moments.
            if (leaving) c->isEliminat = true;
        });
}

}  // namespace wex
