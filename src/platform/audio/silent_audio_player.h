#pragma once
// The player used when there are no sound files (or no audio device): every item is missing,
// so each name is logged once and nothing ever plays.
#include <set>
#include <string>
#include <string_view>

#include "platform/audio/audio_player.h"

namespace wex {

// Remembers which names were already reported, so a sound played every frame logs one line.
class MissingItemLog {
public:
    explicit MissingItemLog(std::string_view what) : what_(what) {}
    void report(std::string_view name);

private:
    std::string what_;
    std::set<std::string, std::less<>> reported_;
};

class SilentAudioPlayer : public AudioPlayer {
public:
    void playSound(std::string_view name) override { missing_.report(name); }
    void stopSound(std::string_view) override {}
    bool isPlaying(std::string_view) const override { return false; }
    void playMusic(std::string_view name) override { missing_.report(name); }
    void stopMusic() override {}
    bool isMusicPlaying() const override { return false; }

private:
    MissingItemLog missing_{"sound item"};
};

}  // namespace wex
