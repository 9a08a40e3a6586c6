/*
 * Keeps the single link table in a function-local static, so it exists from the first Get,
 * whatever the order of static initialisation.
 */
#include "bridge/bridge_links.h"

#include <memory>
#include <string>

#include "platform/core/error.h"

namespace {
std::unique_ptr<BridgeLinks>& slot() {
    static std::unique_ptr<BridgeLinks> links = std::make_unique<BridgeLinks>();
    return links;
}
}  // namespace

BridgeLinks& BridgeLinks::Get() { return *slot(); }

// Destroys the old table, so a reference taken from Get earlier must not be used afterwards.
void BridgeLinks::Reset() { slot() = std::make_unique<BridgeLinks>(); }

void BridgeLinks::missing(const char* name) {
    throw wex::GameError(std::string("bridge link not installed: ") + name);
}
