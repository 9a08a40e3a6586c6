#pragma once
// The player used when there are no sound files or no audio device: nothing ever plays. Without
// files every item is missing, so each name is logged once; without a device the files are there
// and the one warning about the device says it all, so names are not reported.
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
    enum class Why { NoFiles, NoDevice };
    explicit SilentAudioPlayer(Why why = Why::NoFiles) : reportNames_(why == Why::NoFiles) {}

    void playSound(std::string_view name) override { report(name); }
    void stopSound(std::string_view) override {}
    bool isPlaying(std::string_view) const override { return false; }
    void playMusic(std::string_view name) override { report(name); }
    void stopMusic() override {}
    bool isMusicPlaying() const override { return false; }

private:
    void report(std::string_view name) {
        if (reportNames_) missing_.report(name);
    }

    bool reportNames_;
    MissingItemLog missing_{"sound item"};
};

}  // namespace wex
