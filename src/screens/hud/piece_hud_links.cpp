/*
 * Installs a lookup that finds the cat button's transform anew on each call, giving null when
 * panel or button is absent.
 */
#include "screens/hud/piece_hud_links.h"

#include "foundation/ui/ui_manager.h"
#include "gameplay/pieces/piece_links.h"
#include "screens/hud/game_panel.h"

void InstallPieceHudLinks() {
    wex::PieceLinks::Get().catButton = []() -> wex::Transform* {
        GamePanel* hud = UIManager::Instance().GetBase<GamePanel>();
        wex::Button* button = hud ? hud->CatBtn.get() : nullptr;
        return button ? &button->transform() : nullptr;
    };
}
