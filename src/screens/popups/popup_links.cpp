/*
 * Forwards the pop-ups' analytics, sound and hiding requests to the singletons that serve them.
 */
#include "screens/popups/popup_links.h"

#include "bridge/umeng_dis_mgr.h"
#include "foundation/audio/audio_mgr.h"
#include "foundation/ui/ui_manager.h"

namespace popups {

void countPeople(const std::string& id, int label) {
    UmengDisMgr::Instance().CountOnPeoples(id, std::to_string(label));
}

void countNumber(const std::string& id, int label) {
    UmengDisMgr::Instance().CountOnNumber(id, std::to_string(label));
}

void playSound(std::string_view name) { AudioMgr::Instance().PlaySFX(name); }

void setShown(wex::Transform* t, bool on) {
    if (t) t->gameObject().SetActive(on);
}

void hidePanel(UIBase& panel) {
    UIManager& ui = UIManager::Instance();
    panel.Hide();
    // The address comparison keeps a second instance of the same class out of the reuse queue: it
    // is hidden, but not pushed.
    if (ui.find(panel.typeName()) == &panel) ui.Push(panel);
}

}  // namespace popups
