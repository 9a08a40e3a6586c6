#include "gameplay/pieces/color_ball.h"

#include <algorithm>
#include <any>

#include "foundation/core/event_manager.h"
#include "foundation/core/xdebug.h"
#include "gameplay/level/board_pool.h"
#include "gameplay/level/game_manager.h"
#include "gameplay/pieces/piece_rules.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/time/timer_service.h"
#include "platform/tween/tweens.h"

namespace wex {

namespace {
constexpr std::string_view kSugarKey = "SugarCube_Default";
constexpr double kEffectSeconds = 3;
}  // namespace

void ColorBall::Awake() { circle = GetComponent<CircleCollider2D>(); }

void ColorBall::Start() {
    Ball::Start();
    // Pooled balls are registered by the drop that places them.
    if (isPut) GameManager::Instance().addColorBall(*this);
}

void ColorBall::Init(SortType color, bool ISFix, int /*Gear*/) {
    NeedInit = false;
    Ball::Init(color, ISFix, 0);
    if (!circle) circle = GetComponent<CircleCollider2D>();
    const BallCollider shape = colliderFor(color);
    circleOff = shape.offset;
    if (shape.radius) RA = *shape.radius;
    if (CircleCollider2D* c = circle.get()) {
        c->setOffset(circleOff);
        c->setRadius(RA);
    }
    showSprite("BallSprite/" + typeKey);
}

void ColorBall::showSprite(const std::string& name) {
    if (auto* r = GetComponent<SpriteRenderer>()) r->setSprite(name);
}

int ColorBall::Eliminat(int k, bool needAddPower) {
    GameManager& gm = GameManager::Instance();
    // Chosen now when iced (the shell goes now); otherwise by the colour the ball has when the
    // splash shows, which a dye in between may change.
    std::string_view iceEffect;
    if (IsIce) {
        gm.IceNum -= 1;
        IsIce = false;
        iceEffect = BoardPool::SnowBallEnimlit;
    }
    // The splash belongs to the board, not to this use of the ball: it shows where the ball was
    // even when a large group's ball has already left, and never after the level has ended.
    const Vec3 at = transform().position();
    const Ref<ColorBall> self = Ref<ColorBall>::pinned(this);
    const SortType colourNow = sort;
    timers(world()).after(
        k * kEffectStagger,
        [self, at, colourNow, iceEffect] {
            std::string_view effect = iceEffect;
            if (effect.empty()) effect = clearEffectFor(self ? self->sort : colourNow);
            if (!effect.empty()) BoardPool::SpawnEffect(BoardPool::Effect_PoolName, effect, at, 1, kEffectSeconds);
        },
        gm.levelLife());

    EventManager::Instance().ExecuteEvent(MEventType::SortType, {std::any(sort)});
    gm.removeColorBall(*this);
    return Ball::Eliminat(k, needAddPower);
}

void ColorBall::Fly(int index, std::function<void()> action) {
    // The flying sprite of an iced ball is its iced picture.
    if (typeKey == kSugarKey) typeKey = "Ice_" + std::string(sortTypeName(sort));
    Ball::Fly(index, std::move(action));
}

void ColorBall::SetSubger() {
    IsIce = true;
    GameManager::Instance().IceNum += 1;
    typeKey = std::string(kSugarKey);
    showSprite("BallSprite/Ice_" + std::string(sortTypeName(sort)));
}

void ColorBall::ChangeColor(SortType tempSort, int i) {
    lsEffect.clear();
    const Vec3 at = transform().position();
    if (i == 2) {
        const std::string dye = std::string(BoardPool::DyeBall) + std::string(sortTypeName(tempSort));
        BoardPool::SpawnEffect(BoardPool::Effect_PoolName, dye, at, 1, kEffectSeconds);
    } else if (i == 1) {
        lsEffect = std::string(recolourAreaEffectFor(tempSort));
        if (!lsEffect.empty()) BoardPool::SpawnEffect(BoardPool::Effect_PoolName, lsEffect, at, 1, kEffectSeconds);
    }

    GameManager& gm = GameManager::Instance();
    if (tempSort == sort) {
        if (gm.IsCondition(typeKey) && gm.remainingOf(typeKey) > 0) {
            gm.ReduceTarget(typeKey);
            EventManager::Instance().ExecuteEvent(MEventType::PassConditon, {std::any(gm.nowConditionR)});
        }
        return;
    }
    Init(tempSort, isFix, 0);
    tween::rotate(transform(), kTiltDegrees, kTiltSeconds).setRelative().setLoops(2, LoopType::Yoyo);
    XDebug::Log("染色瓶" + typeKey);
    willColorBall = SortType::Default;
}

void ColorBall::OnClick() { throw GameError("ColorBall.OnClick is not implemented"); }

}  // namespace wex
