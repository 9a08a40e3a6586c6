#include "gameplay/pieces/size_ball.h"

#include <any>

#include "foundation/audio/audio_mgr.h"
#include "foundation/core/event_manager.h"
#include "foundation/pool/pool.h"
#include "gameplay/level/game_manager.h"
#include "gameplay/pieces/special_steps.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/tween/tweens.h"
#include "platform/ui/particle_effect.h"

namespace wex {

void SizeBall::Start() {
    Ball::Init(sort, isFix, 0);
}

int SizeBall::afterHit(int left) {
    const int next = left - 1;
    return next == 2 ? 0 : next;
}

int SizeBall::Eliminat(int /*k*/, bool /*flag*/) {
    // Only the finished candy ignores hits: it is leaving and has counted its target.
    if (isEliminat) return 0;
    AudioMgr::Instance().PlaySFX("特殊方块--硬糖");
    // A shake still playing ends first (where it started), so quick hits never leave the candy tilted.
    shake_.complete();
    shake_ = tween::rotate(transform(), kShakeDegrees, kShakeSeconds).setRelative().setLoops(4, LoopType::Yoyo);
    ReduceTimes = afterHit(ReduceTimes);
    // The burst spreads as wide as the candy still is.
    Transform& fx = special::burst(*this, Pool::SizeBallBomb);
    if (auto* particles = fx.GetComponent<ParticleEffect>()) particles->shapeRadius = burstRadiusAt(ReduceTimes);
    if (ReduceTimes < 1) {
        finish();
        return 0;
    }
    if (ReduceTimes % 2 == 1) {
        showSprite(splitSprite);
    } else {
        showSprite(mySelf);
        tween::scale(transform(), scaleAt(ReduceTimes), kShrinkSeconds).setEase(Ease::InOutBack);
    }
    return 0;
}

void SizeBall::finish() {
    isEliminat = true;
    special::countAndFly(*this);
    if (NextStep) {
        GameManager& gm = GameManager::Instance();
        gm.LevelStep += 1;
        EventManager::Instance().ExecuteEvent(MEventType::LevelNextStep, {std::any(gm.LevelStep)});
    }
    gameObject().SetActive(false);
    destroy(&gameObject());
}

void SizeBall::showSprite(const std::string& name) {
    if (auto* r = GetComponent<SpriteRenderer>(); r && !name.empty()) r->setSprite(name);
}

}  // namespace wex
