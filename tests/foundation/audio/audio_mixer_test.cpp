// The sound switches and the music track on the real SDL_mixer player (SDL's dummy device: timed
// as a sound card, never heard): what the switches let through is what the player plays, the track
// loops, and the last track asked for is the one that plays.
#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "foundation/audio/audio_mgr.h"
#include "foundation/ui/foundation_fixture.h"
#include "platform/audio/audio_service.h"
#include "platform/core/log.h"
#include "platform/sdl/dummy_drivers.h"
#include "platform/sdl/mixer_audio_player.h"

namespace {

namespace fs = std::filesystem;
using Tog = AudioMgr::ToggleType;

// A mono 16-bit file of `seconds` of a quiet square wave.
void writeWav(const fs::path& path, double seconds) {
    const std::uint32_t rate = 22050, samples = static_cast<std::uint32_t>(rate * seconds), bytes = samples * 2;
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4), u32(36 + bytes), out.write("WAVEfmt ", 8), u32(16), u16(1), u16(1), u32(rate),
        u32(rate * 2), u16(2), u16(16), out.write("data", 4), u32(bytes);
    for (std::uint32_t i = 0; i < samples; ++i) u16(static_cast<std::uint16_t>((i / 50) % 2 ? 2000 : -2000));
}

class AudioMixerTest : public foundation_test::FoundationFixture {
protected:
    AudioMixerTest() {
        wex::test::useDummySdlDrivers();
        writeWav(audioDir.path() / "消除方块.wav", 1.0);
        writeWav(audioDir.path() / "首页BGM.wav", 0.1);
        writeWav(audioDir.path() / "战斗界面BGM.wav", 0.25);
        auto made = wex::sdl::createAudioPlayer(audioDir.path().string());
        player = dynamic_cast<wex::sdl::MixerAudioPlayer*>(made.get());
        world->service<wex::Audio>().setPlayer(std::move(made));
    }
    AudioMgr& audio() { return AudioMgr::Instance(); }

    wex::test::TempDir audioDir;
    wex::sdl::MixerAudioPlayer* player = nullptr;
};

TEST_F(AudioMixerTest, TheSwitchesDecideWhatThePlayerPlays) {
    ASSERT_NE(player, nullptr) << "the dummy audio device did not open";
    // First start: music off, sound on.
    audio().PlayMusic("首页BGM");
    EXPECT_FALSE(player->isMusicPlaying());
    audio().PlaySFX("消除方块");
    EXPECT_TRUE(player->isPlaying("消除方块"));
    audio().StopPlaySFX("消除方块");
    EXPECT_FALSE(player->isPlaying("消除方块"));

    audio().SetTog(Tog::SoundTog, false);
    audio().PlaySFX("消除方块");
    EXPECT_FALSE(player->isPlaying("消除方块"));
    audio().SetTog(Tog::SoundTog, true);
    audio().PlaySFX("消除方块");
    EXPECT_TRUE(player->isPlaying("消除方块"));

    audio().SetTog(Tog::MusicTog, true);
    audio().PlayMusic("首页BGM");
    EXPECT_TRUE(player->isMusicPlaying());
    // Switching music off is the switch plus the player's stop, as the settings pop-ups do it.
    audio().SetTog(Tog::MusicTog, false);
    player->stopMusic();
    EXPECT_FALSE(player->isMusicPlaying());
    audio().PlayMusic("战斗界面BGM");
    EXPECT_FALSE(player->isMusicPlaying()) << "a screen's music stays silent while the switch is off";
}

TEST_F(AudioMixerTest, TheTrackLoopsAndTheLastOneAskedForPlays) {
    ASSERT_NE(player, nullptr) << "the dummy audio device did not open";
    wex::log::Capture capture;
    audio().SetTog(Tog::MusicTog, true);
    audio().PlayMusic("首页BGM");
    EXPECT_NEAR(Mix_MusicDuration(nullptr), 0.1, 0.01);
    // Three times the track's length, on a device that plays in real time.
    SDL_Delay(300);
    EXPECT_TRUE(player->isMusicPlaying()) << "the track loops";

    audio().PlayMusic("战斗界面BGM");  // into the level
    EXPECT_TRUE(player->isMusicPlaying());
    EXPECT_NEAR(Mix_MusicDuration(nullptr), 0.25, 0.01);
    audio().PlayMusic("首页BGM");  // and back to the main screen
    EXPECT_NEAR(Mix_MusicDuration(nullptr), 0.1, 0.01);
    EXPECT_TRUE(capture.lines().empty()) << capture.lines().front().text;
}

}  // namespace
