/*
 * Holds the single set of links and logs each missing one by name, once, so a call repeated often
 * does not flood the log.
 */
#include "gameplay/progress/progress_links.h"

#include <set>
#include <string>

#include "platform/core/log.h"

namespace wex {
namespace {

ProgressLinks& instance() {
    static ProgressLinks links;
    return links;
}

std::set<std::string, std::less<>>& reported() {
    static std::set<std::string, std::less<>> names;
    return names;
}

}  // namespace

ProgressLinks& ProgressLinks::Get() {
    return instance();
}

void ProgressLinks::Reset() {
    instance() = ProgressLinks{};
    // Forgetting the names lets the new, empty links give their warnings again.
    reported().clear();
}

void ProgressLinks::missing(std::string_view name) {
    if (reported().count(name)) return;
    reported().emplace(name);
    log::warning("{}: not built yet, nothing done", name);
}

}  // namespace wex
