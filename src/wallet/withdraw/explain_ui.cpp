/*
 * Fills the help pop-up by reusing the paragraphs under Content and adding new ones when the list
 * is longer.
 */
#include "wallet/withdraw/explain_ui.h"

#include "foundation/ui/ui_manager.h"
#include "platform/assets/template_library.h"
#include "platform/core/error.h"
#include "platform/ui/text.h"

namespace {
// A new paragraph goes `index` paragraph heights below the first one.
void placeBelowFirst(wex::Transform& content, wex::GameObject& para, int index) {
    auto* first = content.child(0)->gameObject().rectTransform();
    auto* rt = para.rectTransform();
    if (!first || !rt) return;
    wex::Vec2 at = first->anchoredPosition();
    // With the first paragraph at y -20 and 100 high, index 3 lands at -320. The step is the first
    // paragraph's height, whatever the length of the others.
    rt->setAnchoredPosition({at.x, at.y - first->sizeDelta().y * static_cast<float>(index)});
}
}  // namespace

void ExplainUI::Start() {
    if (auto* b = btnSure.get()) b->onClick().addListener([] { UIManager::Instance().Hide<ExplainUI>(); });
}

void ExplainUI::EnterPanelUpdate(const std::vector<std::string>& mlist) {
    wex::Transform* content = Content.get();
    if (!content) throw wex::GameError("ExplainUI: no Content");
    // Hiding them all first keeps leftovers of a longer earlier list from showing; an empty list
    // leaves the pop-up blank.
    for (int i = 0; i < content->childCount(); ++i) content->child(i)->gameObject().SetActive(false);
    for (std::size_t i = 0; i < mlist.size(); ++i) {
        wex::GameObject* used = nullptr;
        // The count is read afresh because new paragraphs become children of Content. With 2
        // children and 4 texts, indexes 2 and 3 are created, and the next list of 4 finds all its
        // paragraphs there.
        if (static_cast<int>(i) < content->childCount()) {
            used = &content->child(static_cast<int>(i))->gameObject();
            used->SetActive(true);
        } else {
            used = world().service<wex::TemplateLibrary>().instantiate(paragraphTemplate, &content->gameObject());
            placeBelowFirst(*content, *used, static_cast<int>(i));
        }
        if (auto* t = used->GetComponent<wex::Text>()) t->setText(mlist[i]);
    }
}
