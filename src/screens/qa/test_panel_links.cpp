#include "screens/qa/test_panel_links.h"

#include "platform/scene/game_object.h"
#include "platform/ui/button.h"

void TestPanelLinks::WireQaButton(wex::Button* button, bool withParent) {
    if (!button) return;
    wex::GameObject& go = button->gameObject();
    wex::Transform* parent = withParent ? go.transform().parent() : nullptr;
    if (!openTestPanel) {
        wex::destroy(parent ? &parent->gameObject() : &go);
        return;
    }
    go.SetActive(true);
    if (parent) parent->gameObject().SetActive(true);
    // The opener is read at the tap, so a later install (or reset) is followed.
    button->onClick().addListener([] {
        if (openTestPanel) openTestPanel();
    });
}
