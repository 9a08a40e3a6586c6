/*
 * Looks up each played item in the sound folder and remembers by name whether it has a file. Later
 * plays of the same name skip the disk, so a file added during the run goes unnoticed.
 */
#include "platform/audio/headless_audio_player.h"

#include "platform/audio/sound_files.h"
#include "platform/core/log.h"

namespace wex {

void HeadlessAudioPlayer::check(std::string_view name) {
    auto it = checked_.find(name);
    if (it == checked_.end()) {
        std::optional<std::string> file = soundFileFor(dir_, name);
        if (file)
            if (std::optional<std::string> fault = soundFileFault(*file))
                log::error("sound {} could not be read: {}", *file, *fault);
        // An unreadable or mismatched file still counts as present: it gets the error line above,
        // not the missing-item warning.
        it = checked_.emplace(std::string(name), file.has_value()).first;
    }
    if (!it->second) missing_.report(name);
}

std::unique_ptr<AudioPlayer> createHeadlessAudioPlayer(const std::string& audioDir) {
    if (!hasSoundFiles(audioDir)) return std::make_unique<SilentAudioPlayer>();
    return std::make_unique<HeadlessAudioPlayer>(audioDir);
}

}  // namespace wex
