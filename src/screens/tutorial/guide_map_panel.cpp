/*
 * Fills the level's picture guide from the tables on each Show and, when its page button is
 * clicked, closes it and passes control to the HUD. IsShowGuide in GuideMgr is raised by Show and
 * lowered by that click.
 */
#include "screens/tutorial/guide_map_panel.h"

#include "foundation/ui/ui_manager.h"
#include "platform/assets/component_registry.h"
#include "screens/hud/game_panel.h"
#include "screens/screens_boot.h"
#include "screens/tutorial/guide_mgr.h"

void GuideMapPanel::Start() {
    if (wex::Button* b = pageBtn.get())
        b->onClick().addListener([this] {
            // Hiding and clearing the flag come before ShowHF, so the HUD continues with no guide
            // marked as showing.
            Hide();
            GuideMgr::Instance().IsShowGuide = false;
            if (GamePanel* hud = UIManager::Instance().GetBase<GamePanel>()) hud->ShowHF();
        });
}

void GuideMapPanel::Show() {
    UIBase::Show();
    GuideMgr::Instance().IsShowGuide = true;
    const wex::TableMgr& tables = world().service<LevelTables>().tables;
    // The table's name is appended to the folder, which already ends in a slash.
    if (wex::Image* i = image1.get()) i->setSprite(std::string(kPictureFolder) + tables.GuideImg1());
    if (wex::Image* i = image2.get()) i->setSprite(std::string(kPictureFolder) + tables.GuideImg2());
    if (wex::Text* t = des.get()) t->setText(tables.GuideDes());
}

void registerGuideMapPanel() {
    wex::ComponentRegistry::add<GuideMapPanel>([](GuideMapPanel& p, const wex::FieldReader& f) {
        f.read("type", p.type);
        f.read("pageBtn", p.pageBtn);
        f.read("image1", p.image1);
        f.read("image2", p.image2);
        f.read("des", p.des);
    });
}
