#include "wallet/fly/flyer_place.h"

#include "foundation/ui/ui_manager.h"
#include "foundation/ui/ui_root.h"
#include "platform/assets/template_library.h"
#include "platform/core/log.h"

namespace flyer_place {

wex::GameObject* Make(std::string_view kind) {
    UIRoot* root = UIManager::Instance().root.get();
    if (!root) {
        wex::log::warning("no UI root for the flyer {}", kind);
        return nullptr;
    }
    return root->world().service<wex::TemplateLibrary>().instantiate(std::string(kFolder) + std::string(kind),
                                                                     &root->gameObject());
}

}  // namespace flyer_place
