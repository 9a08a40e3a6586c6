/*
 * Plays sound effects and looping music through SDL_mixer from files in one directory.
 * createAudioPlayer chooses between this player and a silent one, so a missing device does not
 * stop the game. Sounds go through a cache of loaded chunks and are recorded by channel, which
 * lets them be stopped or queried by name. Music has one slot of its own, refilled by each
 * playMusic.
 */
#include "platform/sdl/mixer_audio_player.h"

#include <SDL.h>

#include <array>
#include <filesystem>
#include <system_error>

#include "platform/audio/sound_files.h"
#include "platform/core/error.h"
#include "platform/core/log.h"

namespace wex::sdl {

std::unique_ptr<AudioPlayer> createAudioPlayer(const std::string& audioDir) {
    if (!hasSoundFiles(audioDir)) return std::make_unique<SilentAudioPlayer>();
    try {
        return std::make_unique<MixerAudioPlayer>(audioDir);
    } catch (const GameError& e) {
        log::warning("{}; playing without sound", e.what());
        return std::make_unique<SilentAudioPlayer>(SilentAudioPlayer::Why::NoDevice);
    }
}

MixerAudioPlayer::MixerAudioPlayer(std::string audioDir) : dir_(std::move(audioDir)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        throw GameError(std::string("no audio subsystem: ") + SDL_GetError());
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        // Copies the message before the shutdown call can change it. The subsystem is released
        // here because the destructor does not run when a constructor throws.
        std::string why = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw GameError("no audio device: " + why);
    }
    Mix_AllocateChannels(16);
    channelNames_.assign(16, {});
}

MixerAudioPlayer::~MixerAudioPlayer() {
    // Playback stops before the music and chunks are freed, and both are freed while the mixer is
    // still open.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    music_.reset();
    chunks_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::optional<std::string> MixerAudioPlayer::fileFor(std::string_view name) const {
    return soundFileFor(dir_, name);
}

Mix_Chunk* MixerAudioPlayer::chunk(std::string_view name) {
    if (auto it = chunks_.find(name); it != chunks_.end()) return it->second.get();
    ChunkPtr c;
    if (auto file = fileFor(name)) {
        c.reset(Mix_LoadWAV(file->c_str()));
        if (!c) log::error("sound {} could not be read: {}", *file, Mix_GetError());
    }
    // A missing or unreadable sound is stored as null, so its file is looked for only once per
    // name.
    return chunks_.emplace(std::string(name), std::move(c)).first->second.get();
}

void MixerAudioPlayer::playSound(std::string_view name) {
    Mix_Chunk* c = chunk(name);
    if (!c) {
        missing_.report(name);
        return;
    }
    int channel = Mix_PlayChannel(-1, c, 0);
    if (channel < 0) return;  // every channel busy: this sound is dropped, as mixers do
    if (static_cast<std::size_t>(channel) >= channelNames_.size()) channelNames_.resize(channel + 1);
    // The index is the mixer channel, and a new sound on a reused channel overwrites the old name.
    channelNames_[channel] = std::string(name);
}

void MixerAudioPlayer::stopSound(std::string_view name) {
    for (std::size_t ch = 0; ch < channelNames_.size(); ++ch)
        if (channelNames_[ch] == name) {
            Mix_HaltChannel(static_cast<int>(ch));
            channelNames_[ch].clear();
        }
}

bool MixerAudioPlayer::isPlaying(std::string_view name) const {
    // A name stays recorded after its sound ends, so the mixer is also asked whether the channel
    // is still playing.
    for (std::size_t ch = 0; ch < channelNames_.size(); ++ch)
        if (channelNames_[ch] == name && Mix_Playing(static_cast<int>(ch))) return true;
    return false;
}

void MixerAudioPlayer::playMusic(std::string_view name) {
    // The old track goes first, so a name that cannot be found or read leaves silence.
    Mix_HaltMusic();
    music_.reset();
    auto file = fileFor(name);
    if (!file) {
        missing_.report(name);
        return;
    }
    music_.reset(Mix_LoadMUS(file->c_str()));
    if (!music_) {
        log::error("music {} could not be read: {}", *file, Mix_GetError());
        return;
    }
    Mix_VolumeMusic(MIX_MAX_VOLUME);
    // The -1 repeats the track until it is halted.
    Mix_PlayMusic(music_.get(), -1);
}

void MixerAudioPlayer::stopMusic() { Mix_HaltMusic(); }

bool MixerAudioPlayer::isMusicPlaying() const { return music_ && Mix_PlayingMusic(); }

}  // namespace wex::sdl
