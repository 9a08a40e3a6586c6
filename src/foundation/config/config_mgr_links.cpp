/*
 * Holds the one shared set of links in a function-local slot. Reset() swaps in an empty set, so
 * owners must install again and references from Get() must be taken anew.
 */
#include "foundation/config/config_mgr_links.h"

#include <memory>

#include "platform/core/error.h"

namespace {
std::unique_ptr<ConfigMgrLinks>& slot() {
    static std::unique_ptr<ConfigMgrLinks> links = std::make_unique<ConfigMgrLinks>();
    return links;
}
}  // namespace

ConfigMgrLinks& ConfigMgrLinks::Get() { return *slot(); }

void ConfigMgrLinks::Reset() { slot() = std::make_unique<ConfigMgrLinks>(); }

void ConfigMgrLinks::missing(const char* name) {
    throw wex::GameError(std::string("configuration manager link not installed: ") + name);
}
