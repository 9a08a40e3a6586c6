#pragma once
// The player of named sound items and one music track. Names are the game's own sound ids
// ("onClick", "弹出弹窗", ...). A name without a sound file is skipped and logged once.
#include <memory>
#include <string_view>

namespace wex {

class AudioPlayer {
public:
    virtual ~AudioPlayer() = default;
    // Plays the sound item once; several items may sound at the same time.
    virtual void playSound(std::string_view name) = 0;
    // Stops every playing instance of the item; nothing when it is not playing.
    virtual void stopSound(std::string_view name) = 0;
    virtual bool isPlaying(std::string_view name) const = 0;
    // Replaces the music track and plays it from its start, looping, at full volume.
    virtual void playMusic(std::string_view name) = 0;
    virtual void stopMusic() = 0;
    virtual bool isMusicPlaying() const = 0;
};

}  // namespace wex
