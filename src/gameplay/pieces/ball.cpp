#include "gameplay/pieces/ball.h"

#include <any>

#include "foundation/audio/audio_mgr.h"
#include "foundation/core/event_manager.h"
#include "foundation/pool/pool.h"
#include "gameplay/effects/dynamic_mgr.h"
#include "gameplay/level/board_hud.h"
#include "gameplay/level/game_manager.h"
#include "gameplay/pieces/piece_rules.h"
#include "gameplay/pieces/special_steps.h"
#include "gameplay/progress/data_manager.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/scene/game_object.h"
#include "platform/time/timer_service.h"
#include "platform/tween/tweens.h"

namespace wex {

bool carriesCanClick(const GameObject& go) {
    for (const auto& c : go.components())
        if (c->alive() && dynamic_cast<const CanClick*>(c.get())) return true;
    return false;
}

// Components are only ever appended to an object, so a body that was the first live one when found
// stays the first while it lives: the handle answers as GetComponent would.
Rigidbody2D* Ball::body() const {
    if (Rigidbody2D* b = body_.get()) return b;
    Rigidbody2D* b = GetComponent<Rigidbody2D>();
    body_ = b;
    return b;
}

void Ball::Start() {
    if (!NeedInit) return;
    Init(sort, false, 0);
    isPut = true;
}

void Ball::Init(SortType s, bool ISFix, int /*Gear*/) {
    NeedInit = false;
    isEliminat = false;
    sort = s;
    isFix = ISFix;
    typeKey = pieceKey(ballType, s);
}

int Ball::Eliminat(int k, bool /*needAddPower*/) {
    if (isEliminat) return 0;
    isEliminat = true;
    waitTime = eliminationDelay(k);
    GameManager& gm = GameManager::Instance();
    TimerService& t = timers(world());
    const Ref<Ball> self = thisSpawn();

    if (gm.IsCondition(typeKey)) {
        const int before = gm.remainingOf(typeKey);
        gm.ReduceTarget(typeKey);
        if (before > 0) {
            const std::string key = typeKey;
            t.after(
                waitTime,
                [self, key] {
                    GameManager& g = GameManager::Instance();
                    self->Fly(g.GetCondition(key), [] {
                        GameManager& g2 = GameManager::Instance();
                        EventManager::Instance().ExecuteEvent(MEventType::PassConditon,
                                                              {std::any(g2.nowConditionR)});
                    });
                },
                self);
        }
    }

    t.after(
        waitTime, [self] { self->clearNow(); }, self);

    if (DataManager::Instance().data.UnlockLevel > 5 && !gm.OverGame) {
        Vec3 to{};
        if (BoardHud* hud = gm.hud(); hud && hud->energybtn()) to = hud->energybtn()->position();
        DynamicMgr::Instance().FlyEffectLine(transform().position(), to, std::string(Pool::StarFM), 1, nullptr, 2);
    }

    returnScore = clearScore(k);
    gm.LevelScore.set(gm.LevelScore.value() + returnScore);
    return 1;
}

void Ball::clearNow() {
    Pool::Instance().SpawnEffect(Pool::Effect_PoolName, Pool::BallEnimlit, transform().position(), 1, 3);
    const float full = GameManager::Instance().ballSize;
    Ref<Transform> tr(&transform());
    tween::scale(transform(), full * kShrinkFactor, kShrinkSeconds)
        .setEase(Ease::Linear)
        .onComplete([tr, full] {
            if (tr) tr->setLocalScale(full);
        });
    if (ballType == BallType::ColorBall) AudioMgr::Instance().PlaySFX("消除方块");
    const Ref<Ball> self = thisSpawn();
    timers(world()).after(
        kLeaveDelay,
        [self, full] {
            Ball& b = *self.get();
            if (!special::fromPool(b)) {
                destroy(&b.gameObject());
                return;
            }
            // The shrink would otherwise finish on the pooled piece, or on its next use.
            tween::killTweensOf(b.transform());
            b.transform().setLocalScale(full);
            Pool::Instance().Despawn(Pool::Ball_PoolName, &b.transform());
        },
        self);
}

void Ball::Fly(int index, std::function<void()> action) {
    GameManager& gm = GameManager::Instance();
    Vec2 slot{};
    if (BoardHud* hud = gm.hud(); hud && hud->PassParent()) {
        Transform* row = hud->PassParent();
        if (index >= 0 && index < row->childCount()) slot = row->child(index)->position().xy();
    }
    DynamicMgr::Instance().WordPosFlyUI(typeKey, transform().position(), slot, std::move(action));
}

void Ball::SetHight() {
    Pool::Instance().SpawnEffectByParent(Pool::Effect_PoolName, Pool::HightL, transform(), Vec3{}, 1, 3);
}

}  // namespace wex
