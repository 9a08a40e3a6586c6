#pragma once
// Gem: a dividend gem on the board. Collecting it (once) takes it off the board, adds one gem of
// its kind to the dividend-gem record and shows the reward pop-up with the gem's picture.
// Nothing in the game places a gem or collects one yet; the operations are ready for the event
// that will.
//
// The kinds are the dividend gems' (DiamondsType): cyan 1, purple 2, yellow 3, red 4, blue 5, and
// colorful 6, which has no picture.
#include <string>

#include "foundation/config/table_mgr.h"
#include "platform/scene/component.h"

namespace wex {

inline constexpr DiamondsType kColorfulGem = static_cast<DiamondsType>(6);

class Gem : public Component {
    WEX_COMPONENT(Gem)
public:
    static constexpr std::string_view kSpriteFolder = "UI/Texture/Gem/";

    bool canGet = true;
    DiamondsType GemType = DiamondsType::cyan;

    // Kind and picture ("UI/Texture/Gem/" + GetGemName; a colourful gem's path names no picture).
    void Init(DiamondsType type);
    // "img_baoshi_1" to "img_baoshi_5" for cyan to blue, "" for any other kind.
    static std::string GetGemName(DiamondsType type);
    // Collects the gem; nothing once it has been collected.
    void Elimnt();

protected:
    bool wantsUpdate() const override { return false; }
};

}  // namespace wex
