#pragma once
// The world's audio player. It is silent until the app installs a real backend.
#include <memory>

#include "platform/audio/audio_player.h"
#include "platform/scene/world.h"

namespace wex {

class Audio : public Service {
public:
    explicit Audio(World& world);
    AudioPlayer& player() { return *player_; }
    void setPlayer(std::unique_ptr<AudioPlayer> player);
    // Installs `player` (silent when null) and hands back the one it replaces, undestroyed: a
    // forked copy of the game goes silent without closing the parent's audio device.
    std::unique_ptr<AudioPlayer> replacePlayer(std::unique_ptr<AudioPlayer> player);

private:
    std::unique_ptr<AudioPlayer> player_;
};

}  // namespace wex
