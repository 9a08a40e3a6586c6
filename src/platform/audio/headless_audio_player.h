#pragma once
// The player of a headless run (bots, benchmarks, scripted plays): nothing sounds and nothing
// counts as playing, but every item played is looked up as the window's player looks it up, so
// a missing item is reported once as there, and a file that is not the sound file its name says
// is an error line (once per item), which the monkey and the smoke runs count.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/audio_player.h"
#include "platform/audio/silent_audio_player.h"

namespace wex {

class HeadlessAudioPlayer : public AudioPlayer {
public:
    explicit HeadlessAudioPlayer(std::string audioDir) : dir_(std::move(audioDir)) {}

    void playSound(std::string_view name) override { check(name); }
    void stopSound(std::string_view) override {}
    bool isPlaying(std::string_view) const override { return false; }
    void playMusic(std::string_view name) override { check(name); }
    void stopMusic() override {}
    bool isMusicPlaying() const override { return false; }

private:
    void check(std::string_view name);

    std::string dir_;
    std::map<std::string, bool, std::less<>> checked_;  // name -> it has a file
    MissingItemLog missing_{"sound item"};
};

// The headless player when `audioDir` holds sound files; the silent one (every item missing) when not.
std::unique_ptr<AudioPlayer> createHeadlessAudioPlayer(const std::string& audioDir);

}  // namespace wex
