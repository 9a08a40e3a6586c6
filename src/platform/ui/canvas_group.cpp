#include "platform/ui/canvas_group.h"

namespace wex {

GroupState GroupState::under(const CanvasGroup& g) const {
    if (g.ignoreParentGroups()) return {g.alpha(), g.interactable(), g.blocksRaycasts()};
    return {alpha * g.alpha(), interactable && g.interactable(), blocksRaycasts && g.blocksRaycasts()};
}

GroupState effectiveGroupState(const GameObject& go) {
    // Collect the enabled groups from the object up, then combine from the top down.
    std::vector<const CanvasGroup*> chain;
    for (const GameObject* g = &go; g; g = g->parent()) {
        auto* cg = g->GetComponent<CanvasGroup>();
        if (cg && cg->enabled()) {
            chain.push_back(cg);
            if (cg->ignoreParentGroups()) break;
        }
    }
    GroupState s;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) s = s.under(**it);
    return s;
}

}  // namespace wex
