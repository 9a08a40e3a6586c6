/*
 * Checks which audio player createAudioPlayer picks for a folder and how that player treats names.
 * Sound files together with a working device give MixerAudioPlayer; without files or without a
 * device the result is SilentAudioPlayer. A name is the path below the folder without its
 * extension, such as music/bgm for music/bgm.wav. Files are written before the player is created,
 * into a folder that belongs to the running test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/core/log.h"
#include "platform/sdl/mixer_audio_player.h"
#include "platform/sdl/dummy_drivers.h"

using namespace wex;
using namespace wex::sdl;
namespace fs = std::filesystem;

namespace {

// A mono 16-bit PCM file of `seconds` of silence.
void writeWav(const fs::path& path, double seconds) {
    // A sample takes two bytes, so 2.0 seconds give 44100 samples and 88200 bytes of data.
    const std::uint32_t rate = 22050, samples = static_cast<std::uint32_t>(rate * seconds), bytes = samples * 2;
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    // The header takes 44 bytes and the RIFF size leaves out the first 8, hence 36 + bytes. The
    // comma operator keeps the writes in order. Numbers go out in host byte order, which has to be
    // little-endian for a WAV file.
    out.write("RIFF", 4), u32(36 + bytes), out.write("WAVEfmt ", 8), u32(16), u16(1), u16(1), u32(rate),
        u32(rate * 2), u16(2), u16(16), out.write("data", 4), u32(bytes);
    std::vector<char> silence(bytes, 0);
    out.write(silence.data(), static_cast<std::streamsize>(silence.size()));
}

class MixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::useDummySdlDrivers();
        dir = fs::temp_directory_path() / (std::string("wex_audio_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    // Runs after the test body's locals are gone, so the player is released before its files are
    // deleted.
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(MixerTest, NoSoundFilesMeansTheSilentPlayer) {
    auto player = createAudioPlayer(dir.string());
    EXPECT_NE(dynamic_cast<SilentAudioPlayer*>(player.get()), nullptr);
    EXPECT_NE(dynamic_cast<SilentAudioPlayer*>(createAudioPlayer("/nonexistent/audio").get()), nullptr);
}

TEST_F(MixerTest, PlaysStopsAndReportsNamedItems) {
    writeWav(dir / "onClick.wav", 2.0);
    fs::create_directories(dir / "music");
    writeWav(dir / "music" / "bgm.wav", 2.0);
    auto player = createAudioPlayer(dir.string());
    ASSERT_NE(dynamic_cast<MixerAudioPlayer*>(player.get()), nullptr) << "dummy audio device did not open";

    player->playSound("onClick");
    EXPECT_TRUE(player->isPlaying("onClick"));
    EXPECT_FALSE(player->isPlaying("other"));
    player->stopSound("onClick");
    EXPECT_FALSE(player->isPlaying("onClick"));

    player->playMusic("music/bgm");
    EXPECT_TRUE(player->isMusicPlaying());
    player->stopMusic();
    EXPECT_FALSE(player->isMusicPlaying());

    log::Capture capture;
    // A missing name is logged the first time only, so this pair and the refused music path
    // account for the 2 lines.
    player->playSound("弹出弹窗");
    player->playSound("弹出弹窗");
    player->playMusic("../onClick");  // never leaves the audio folder
    EXPECT_FALSE(player->isMusicPlaying());
    ASSERT_EQ(capture.lines().size(), 2u);
    EXPECT_TRUE(capture.contains("弹出弹窗"));
}

TEST_F(MixerTest, WithoutADeviceTheFilesAreThereSoNoNameIsReportedMissing) {
    writeWav(dir / "onClick.wav", 0.1);
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    log::Capture capture;
    auto player = createAudioPlayer(dir.string());
    // The environment belongs to the whole process, so the dummy driver is put back as soon as the
    // player has been made.
    test::useDummySdlDrivers();
    EXPECT_NE(dynamic_cast<SilentAudioPlayer*>(player.get()), nullptr);
    player->playSound("onClick");
    player->playMusic("onClick");
    EXPECT_FALSE(player->isMusicPlaying());
    ASSERT_EQ(capture.lines().size(), 1u) << "one warning about the device, none per name";
    EXPECT_TRUE(capture.contains("playing without sound"));
}

}  // namespace
