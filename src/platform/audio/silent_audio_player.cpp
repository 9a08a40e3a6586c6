/*
 * Warns once per name, since emplace reports an insertion only for a name the set does not hold
 * yet.
 */
#include "platform/audio/silent_audio_player.h"

#include "platform/core/log.h"

namespace wex {

void MissingItemLog::report(std::string_view name) {
    if (reported_.emplace(name).second) log::warning("{} \"{}\" has no file; skipped", what_, name);
}

}  // namespace wex
