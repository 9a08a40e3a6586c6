/*
 * Shows a gem's picture by kind and pays the gem out when collected. Elimnt gathers what the
 * pop-up needs, destroys the object, then reports the gem through PieceLinks before showing the
 * reward.
 */
#include "gameplay/pieces/gem.h"

#include "gameplay/pieces/piece_links.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/game_object.h"

namespace wex {

void Gem::Init(DiamondsType type) {
    GemType = type;
    if (auto* r = GetComponent<SpriteRenderer>()) r->setSprite(std::string(kSpriteFolder) + GetGemName(type));
}

std::string Gem::GetGemName(DiamondsType type) {
    switch (type) {
        case DiamondsType::cyan: return "img_baoshi_1";
        case DiamondsType::purple: return "img_baoshi_2";
        case DiamondsType::yellow: return "img_baoshi_3";
        case DiamondsType::red: return "img_baoshi_4";
        case DiamondsType::blue: return "img_baoshi_5";
    }
    // Reached by kinds without a case, such as kColorfulGem; Init then sets the bare folder path.
    return {};
}

void Gem::Elimnt() {
    if (!canGet) return;
    const auto* r = GetComponent<SpriteRenderer>();
    // The picture name is taken before destroy; without a renderer it is empty.
    PieceReward reward{PieceReward::kNull, 1, false, r ? r->sprite() : std::string{}};
    destroy(&gameObject());
    PieceLinks::call(PieceLinks::Get().addDiamonds, "ShareRedDataManger.AddDiamonds (the dividend gems)",
                     static_cast<int>(GemType), 1);
    canGet = false;
    PieceLinks::call(PieceLinks::Get().showReward, "UIManager.Show<RewardPop> (the reward pop-up)", reward);
}

}  // namespace wex
