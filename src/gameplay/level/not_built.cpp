#include "gameplay/level/not_built.h"

#include <set>
#include <string>

#include "platform/core/log.h"

namespace wex {

void notBuiltYet(std::string_view operation) {
    static std::set<std::string, std::less<>> told;
    if (told.count(operation)) return;
    told.emplace(operation);
    log::warning("{}: its subsystem is not built yet; nothing happens", operation);
}

void linkNotInstalled(std::string_view link) {
    static std::set<std::string, std::less<>> told;
    if (told.count(link)) return;
    told.emplace(link);
    log::warning("{}: the link is not installed; nothing happens", link);
}

}  // namespace wex
