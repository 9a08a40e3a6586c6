/*
 * Owns the world's audio player and puts a silent one in place of null, so player() can
 * dereference without a check.
 */
#include "platform/audio/audio_service.h"

#include "platform/audio/silent_audio_player.h"

namespace wex {

Audio::Audio(World&) : player_(std::make_unique<SilentAudioPlayer>()) {}

void Audio::setPlayer(std::unique_ptr<AudioPlayer> player) {
    player_ = player ? std::move(player) : std::make_unique<SilentAudioPlayer>();
}

std::unique_ptr<AudioPlayer> Audio::replacePlayer(std::unique_ptr<AudioPlayer> player) {
    // Taken out first, because setPlayer's assignment would destroy it.
    std::unique_ptr<AudioPlayer> old = std::move(player_);
    setPlayer(std::move(player));
    return old;
}

}  // namespace wex
