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

private:
    std::unique_ptr<AudioPlayer> player_;
};

}  // namespace wex
