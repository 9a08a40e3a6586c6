/*
 * Holds one replaceable set of links, made on first use, and reads the game clock through it.
 */
#include "foundation/core/time_extension_links.h"

#include <memory>

#include "platform/core/error.h"

namespace {
std::unique_ptr<TimeExtensionLinks>& slot() {
    static std::unique_ptr<TimeExtensionLinks> links = std::make_unique<TimeExtensionLinks>();
    return links;
}
}  // namespace

TimeExtensionLinks& TimeExtensionLinks::Get() { return *slot(); }
// Destroys the old links, so references from Get() become invalid and NowTime throws until a clock
// is installed again.
void TimeExtensionLinks::Reset() { slot() = std::make_unique<TimeExtensionLinks>(); }

wex::DateTime TimeExtensionLinks::NowTime() {
    const auto& link = Get().nowTime;
    if (!link) throw wex::GameError("time helper link not installed: GameTime.GameClock.NowTime");
    return link();
}
