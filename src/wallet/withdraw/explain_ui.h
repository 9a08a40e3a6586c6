#pragma once
// ExplainUI: the help pop-up, a list of rich-text paragraphs under `Content`.
//
//   UIManager::Instance().ShowPopUp<ExplainUI>().EnterPanelUpdate({"...", "..."});
//
// Content's children are the paragraphs (each a Text); the template holds at least one. A list
// longer than the children adds paragraphs made from `paragraphTemplate`, and later lists reuse
// them; children beyond the list stay hidden.
#include <string>
#include <vector>

#include "foundation/ui/ui_base.h"
#include "platform/ui/button.h"

class ExplainUI : public UIBase {
    WEX_COMPONENT(ExplainUI)
public:
    wex::Ref<wex::Button> btnSure;
    wex::Ref<wex::Transform> Content;
    std::string paragraphTemplate = "Prefabs/UI/ExplainParagraph";

    void EnterPanelUpdate(const std::vector<std::string>& mlist);

protected:
    void Start() override;
};
