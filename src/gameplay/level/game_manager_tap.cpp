// The tap road of the level engine: reading a tap, finding the touching group, clearing it
// nearest first, spending the step, and the idle hint.
#include <algorithm>
#include <unordered_set>

#include "foundation/pool/pool.h"
#include "gameplay/camera/camera_manager.h"
#include "gameplay/level/game_manager.h"
#include "gameplay/pieces/money_ball.h"
#include "gameplay/props/green_elimiat.h"
#include "gameplay/progress/data_manager.h"
#include "platform/camera/camera.h"
#include "platform/input/input.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/game_object.h"
#include "platform/time/timer_service.h"
#include "platform/ui/event_system.h"

namespace wex {

namespace {

constexpr std::string_view kPropTag = "Prop";
constexpr double kEffectSeconds = 3;

// The special kinds a clear's touch hits (0.25 s later).
bool isHitByTouch(BallType t) {
    switch (t) {
        case BallType::SizeBall:
        case BallType::Chocolate:
        case BallType::CornKernel:
        case BallType::PopCorn:
        case BallType::SugarCube:
        case BallType::Hive:
            return true;
        default:
            return false;
    }
}

bool holds(const std::vector<Ref<Ball>>& list, const Ball* b) {
    return std::any_of(list.begin(), list.end(), [&](const Ref<Ball>& r) { return r.get() == b; });
}


float colliderRadiusOf(const Ball& b) {
    auto* c = b.GetComponent<CircleCollider2D>();
    return c ? c->radius() : 0.0f;
}

}  // namespace

void GameManager::Update() {
    readTap();
    runLevelClock(World::current().clock().deltaTime());
}

void GameManager::readTap() {
    World& world = World::current();
    Input& in = world.service<Input>();
    if (in.keyDown(Key::Q)) CameraManager::Instance().SetShake(3, 0.1f);
    if (!in.pointerPressed()) return;

    if (BoardHud* h = hud(); h && h->isOpenPropBubble()) h->ClickPropBtn();
    const Vec2 screen = in.pointerPosition();
    const Camera* cam = Camera::main(world);
    const Vec2 point = cam ? cam->screenToWorldPoint(Vec3{screen, 0}).xy() : screen;

    if (in.touchCount() == 1) {
        const Vec2 touch = in.touch(0).position;
        // Placed at the touch's screen coordinates taken as a world position, as the effect expects.
        Pool::Instance().SpawnEffect(Pool::Effect_PoolName, Pool::FingerPoint, Vec3{touch, 0}, 1,
                                     kEffectSeconds);
        const EventSystem* ui = world.findService<EventSystem>();
        if (ui && ui->isPointerOverUI(touch)) return;
    }
    TapAt(point);
}

void GameManager::TapAt(Vec2 worldPoint) {
    World& world = World::current();
    const RaycastHit2D hit = PhysicsWorld::of(world).raycast(worldPoint, Vec2{}, kPickDistance);
    if (!hit) return;
    GameObject& go = hit.collider->gameObject();
    if (go.layer() == kUILayer || RemainingSteps.value() <= 0 || !carriesCanClick(go) || OverGame) return;

    if (auto* money = go.GetComponent<MoneyBall>()) {
        money->Eliminat();
        return;
    }
    if (auto* ticket = go.GetComponent<TicketBall>()) {
        ticket->Elimnt();
        return;
    }
    if (go.tag() == kPieceTag) {
        noClickTime = 0;
        Ball* tapped = go.GetComponent<Ball>();
        if (!tapped) return;
        CollectSameRangBall(*tapped, false);
        // Fewer than two pieces is no group; neither is one the tapped piece is not part of.
        if (ClickSameBall.size() < 2 || !holds(ClickSameBall, tapped) || tapped->isEliminat) {
            ClickSameBall.clear();
            ClickSpecailBall.clear();
            return;
        }
        ElimintBall(*tapped);
        DownSpecailBall(false);
        timers(world).after(
            kSpecialHitDelay, [this] { ElimintNoColorlBall(); }, levelLife());
        RemainingSteps.set(RemainingSteps.value() - 1);
        const int left = RemainingSteps.value();
        if (left == 5 || left == 10) {
            if (BoardHud* h = hud())
                Pool::Instance().SpawnEffectByParent(Pool::Effect_PoolName,
                                                     left == 5 ? Pool::BuShu5 : Pool::BuShu10,
                                                     h->hudPanel().transform(), Vec3{}, 1, kEffectSeconds);
        }
        return;
    }
    if (go.tag() == kPropTag) {
        noClickTime = 0;
        PropManger::Instance().BeginOnCilck();
        if (auto* prop = go.GetComponent<Prop>()) prop->OnClick();
        RemainingSteps.set(RemainingSteps.value() - 1);
    }
}

void GameManager::runLevelClock(float dt) {
    if (OverGame) return;
    levelTime += dt;
    if (noClickTime <= willClickTimes + 1)
        noClickTime += dt;
    else
        RunIdleHint();
}

// ---------------------------------------------------------------- group finding

bool GameManager::takesGroup(const Ball& O, const Ball& B) const {
    return (B.ballType == BallType::FreezeBall || B.ballType == O.ballType) && B.sort == O.sort &&
           !B.isEliminat;
}

void GameManager::fillGroup(Ball& O, std::vector<Ref<Ball>>& into, bool forHint) {
    if (forHint) {
        std::vector<const Ball*> held;
        held.reserve(into.size() + 16);
        for (const Ref<Ball>& r : into)
            if (const Ball* b = r.get()) held.push_back(b);
        return fillHintGroup(O, into, held);
    }
    // A piece reached again from another neighbour after its own visit finds nothing new (the
    // board does not move within a tap, its member neighbours were queued then, touched pieces
    // are listed once and a collected cash bubble is no longer collectable), so it is passed over.
    if (holds(into, &O)) return;
    const Vec2 at = O.transform().position().xy();
    const float reach = radius + 0.5f * colliderRadiusOf(O);
    std::vector<Ref<Ball>> toVisit;
    for (Collider2D* c : PhysicsWorld::of(World::current()).overlapCircle(at, reach)) {
        GameObject& g = c->gameObject();
        if (!forHint) {
            if (auto* money = g.GetComponent<MoneyBall>(); money && money->can) {
                money->Eliminat();
                continue;
            }
        }
        if (g.tag() == kPieceTag) {
            Ball* B = g.GetComponent<Ball>();
            if (!B) continue;
            const bool member =
                forHint ? (B->ballType == O.ballType && B->sort == O.sort) : takesGroup(O, *B);
            if (member) {
                if (holds(into, B)) continue;
                if (B == &O)
                    into.push_back(B->thisSpawn());
                else
                    toVisit.push_back(B->thisSpawn());
            } else if (!forHint && isHitByTouch(B->ballType) && !holds(ClickSpecailBall, B)) {
                ClickSpecailBall.push_back(B->thisSpawn());
            }
        } else if (!forHint && g.tag() == kPropTag) {
            // The old green circle bomb goes off when a tapped group reaches it (no other prop does).
            if (auto* green = g.GetComponent<GreenElimiat>()) green->OnClick();
        }
    }
    for (const Ref<Ball>& next : toVisit)
        if (Ball* b = next.get()) fillGroup(*b, into, forHint);
}

// The hint's fill (the idle hint, the bot's choice) as fillGroup fills it, without its side
// effects: no piece is collected or set off, so nothing leaves, changes or respawns during the fill
// and each handle in `into` stays the piece it was taken from. `held` lists them by address, so
// "already in the group?" is a search over pointers in place of a handle read per member, asked
// for every piece visited and every neighbour found.
void GameManager::fillHintGroup(Ball& O, std::vector<Ref<Ball>>& into, std::vector<const Ball*>& held) {
    const auto isHeld = [&held](const Ball* b) { return std::find(held.begin(), held.end(), b) != held.end(); };
    if (isHeld(&O)) return;
    const Vec2 at = O.transform().position().xy();
    const float reach = radius + 0.5f * colliderRadiusOf(O);
    std::vector<Ball*> toVisit;
    for (Collider2D* c : PhysicsWorld::of(World::current()).overlapCircle(at, reach)) {
        GameObject& g = c->gameObject();
        if (g.tag() != kPieceTag) continue;
        Ball* B = g.GetComponent<Ball>();
        if (!B || B->ballType != O.ballType || B->sort != O.sort || isHeld(B)) continue;
        if (B == &O) {
            into.push_back(B->thisSpawn());
            held.push_back(B);
        } else {
            toVisit.push_back(B);
        }
    }
    for (Ball* b : toVisit) fillHintGroup(*b, into, held);
}

void GameManager::CollectSameRangBall(Ball& origin, bool /*can*/) {
    fillGroup(origin, ClickSameBall, false);
}

void GameManager::CanClickCollectSameRangBall(Ball& origin) {
    fillGroup(origin, CanClickSameBall, true);
}

// ---------------------------------------------------------------- the clear

void GameManager::ElimintBall(Ball& nowBall) {
    willDowns.clear();
    if (ClickSameBall.empty()) return;
    OneByOneToEliminate(nowBall);
}

void GameManager::OneByOneToEliminate(Ball& nowBall) {
    propOrgin = nowBall.transform().position().xy();
    std::erase_if(ClickSameBall, [](const Ref<Ball>& r) { return !r; });
    const Vec2 o = propOrgin;
    std::stable_sort(ClickSameBall.begin(), ClickSameBall.end(), [o](const Ref<Ball>& a, const Ref<Ball>& b) {
        return (a->transform().position().xy() - o).length() < (b->transform().position().xy() - o).length();
    });
    const std::vector<Ref<Ball>> group = ClickSameBall;
    if (group.empty()) return;
    const BallType firstType = group.front()->ballType;
    const SortType firstSort = group.front()->sort;
    const bool firstFixed = group.front()->isFix;
    const SortType tappedColour = nowBall.sort;

    int m = 0;
    for (std::size_t k = 0; k < group.size(); ++k)
        if (Ball* b = group[k].get()) m += b->Eliminat(static_cast<int>(k) + 1, true);

    // Refill: a fixed group comes back as itself; any other group by weight for the board's deficit.
    int judged = 0;
    if (firstFixed) {
        willDowns.emplace_back(firstType, firstSort, true, m);
        ByFixAddBatch(willDowns, 0);
        judged = level ? level->fallAllBall : 0;
    } else if (const DownRang* r = rangeFor(level ? level->fallAllBall : 0)) {
        RomdbyWeights(0, r->batch);
        judged = static_cast<int>(group.size());
    }
    if (const DownRang* r = rangeFor(judged)) CreateBall(r->downInterval, true);

    if (m >= 8)
        DelayedCreatePorp(Porp_Size::大, propOrgin, tappedColour, 0.59f);
    else if (m >= 6)
        DelayedCreatePorp(Porp_Size::中, propOrgin, tappedColour, 0.5f);
    else if (m >= 4)
        DelayedCreatePorp(Porp_Size::小, propOrgin, tappedColour, 0.34f);

    if (DataManager::Instance().data.UnlockLevel > 5) EliminatPower.set(EliminatPower.value() + m);
    ClickSameBall.clear();
    CameraManager::Instance().BeginMove();
}

void GameManager::DelayedCreatePorp(Porp_Size porp_Size, Vec2 orgin, SortType sort, float time) {
    timers(World::current())
        .after(
            time, [this, porp_Size, orgin, sort] { CreateProp(porp_Size, orgin, sort, 1, false); },
            levelLife());
}

// ---------------------------------------------------------------- the idle hint

void GameManager::RunIdleHint() {
    CanClickSameBall.clear();
    tempMaxNumberBall.clear();
    noClickTime = 0;
    // A ball of a group already found in this pass finds that same group again, which can never
    // be larger than itself, so each group is filled once.
    std::unordered_set<const Ball*> grouped;
    const std::vector<Ref<ColorBall>> board = colorBalls;
    for (const Ref<ColorBall>& ref : board) {
        ColorBall* b = ref.get();
        if (!b || grouped.count(b)) continue;
        if (OverGame) return;
        CanClickCollectSameRangBall(*b);
        for (const Ref<Ball>& m : CanClickSameBall) grouped.insert(m.get());
        if (CanClickSameBall.size() > tempMaxNumberBall.size()) tempMaxNumberBall = CanClickSameBall;
        CanClickSameBall.clear();
    }
    for (const Ref<Ball>& b : tempMaxNumberBall)
        if (Ball* piece = b.get()) piece->SetHight();
    ClickSpecailBall.clear();
}

}  // namespace wex
