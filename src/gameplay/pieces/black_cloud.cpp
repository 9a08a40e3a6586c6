#include "gameplay/pieces/black_cloud.h"

#include <algorithm>
#include <any>
#include <string>

#include "foundation/audio/audio_mgr.h"
#include "foundation/core/event_manager.h"
#include "foundation/pool/pool.h"
#include "gameplay/effects/dynamic_mgr.h"
#include "gameplay/level/game_manager.h"
#include "gameplay/pieces/special_piece.h"
#include "platform/physics/collider2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/game_object.h"

namespace wex {

namespace {
constexpr std::string_view kGoneEffect = "effect_heiyun02";
}  // namespace

void BlackCloud::Start() {
    Ball::Start();
    if (auto* r = GetComponent<SpriteRenderer>()) r->setSprite("");
}

int BlackCloud::Eliminat(int k, bool needAddPower) {
    return Ball::Eliminat(k, needAddPower);
}

BlackCloud::Covered* BlackCloud::find(const Ball& b) {
    for (Covered& c : covered_)
        if (c.ball.get() == &b) return &c;
    return nullptr;
}

void BlackCloud::OnTriggerStay2D(Collider2D& other) {
    Ball* b = other.gameObject().GetComponent<Ball>();
    if (!b || b == this) return;
    if (Covered* c = find(*b))
        c->leaving = b->isEliminat;
    else
        covered_.push_back({b->thisSpawn(), b->isEliminat});
}

void BlackCloud::OnTriggerExit2D(Collider2D& other) {
    Ball* b = other.gameObject().GetComponent<Ball>();
    if (!b || b == this) return;
    std::erase_if(covered_, [&](const Covered& c) { return !c.ball || c.ball.get() == b; });
    if (b->isEliminat && !isEliminat) clearedBeneath();
}

void BlackCloud::Update() {
    if (isEliminat) return;
    const bool leftUnseen = std::any_of(covered_.begin(), covered_.end(),
                                        [](const Covered& c) { return !c.ball && c.leaving; });
    std::erase_if(covered_, [](const Covered& c) { return !c.ball; });
    if (leftUnseen) clearedBeneath();
}

void BlackCloud::clearedBeneath() {
    isEliminat = true;
    covered_.clear();
    const Vec3 at = transform().position();
    AudioMgr::Instance().PlaySFX("特殊方块--黑云");
    special_piece::spawnEffect(kGoneEffect, at);
    GameManager& gm = GameManager::Instance();
    if (gm.IsCondition(typeKey)) {
        const std::string key = typeKey;
        const Lifeline level = gm.levelLife();
        DynamicMgr::Instance().WordPosFlyUIEffect(
            key, std::string(Pool::effect_heiyunFly), at, special_piece::targetSlot(gm.GetCondition(key)), kFlySize,
            [key, level] {
                // A flight that lands after its level was left counts nothing in the next one.
                if (!level.alive()) return;
                GameManager& g = GameManager::Instance();
                g.ReduceTarget(key);
                EventManager::Instance().ExecuteEvent(MEventType::PassConditon, {std::any(g.nowConditionR)});
            });
    }
    destroy(&gameObject());
}

}  // namespace wex
