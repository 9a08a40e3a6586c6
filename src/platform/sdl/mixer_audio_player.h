#pragma once
// The audio player on SDL_mixer: sound item "name" is the file assets/audio/name.(ogg|wav|mp3|flac)
// (tools/gen_sounds.py writes the shipped ones). With no sound files at all or no audio device,
// the silent player is used instead.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_player.h"
#include "platform/audio/silent_audio_player.h"
#include "platform/sdl/sdl_handles.h"

namespace wex::sdl {

// The mixer player when `audioDir` holds sound files and the device opens; else a silent one.
std::unique_ptr<AudioPlayer> createAudioPlayer(const std::string& audioDir);

class MixerAudioPlayer : public AudioPlayer {
public:
    // Opens the audio device; throws GameError when it cannot.
    explicit MixerAudioPlayer(std::string audioDir);
    ~MixerAudioPlayer() override;
    MixerAudioPlayer(const MixerAudioPlayer&) = delete;
    MixerAudioPlayer& operator=(const MixerAudioPlayer&) = delete;

    void playSound(std::string_view name) override;
    void stopSound(std::string_view name) override;
    bool isPlaying(std::string_view name) const override;
    void playMusic(std::string_view name) override;
    void stopMusic() override;
    bool isMusicPlaying() const override;

private:
    std::optional<std::string> fileFor(std::string_view name) const;
    Mix_Chunk* chunk(std::string_view name);

    std::string dir_;
    std::map<std::string, ChunkPtr, std::less<>> chunks_;  // null entry: missing or unreadable
    std::vector<std::string> channelNames_;                 // item last started on each channel
    MusicPtr music_;
    MissingItemLog missing_{"sound item"};
};

}  // namespace wex::sdl
