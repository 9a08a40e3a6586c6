#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/audio/headless_audio_player.h"
#include "platform/audio/silent_audio_player.h"
#include "platform/core/log.h"
#include "platform/storage/temp_dir.h"

using namespace wex;

namespace {

int errorLines(const log::Capture& c) {
    int n = 0;
    for (const auto& l : c.lines()) n += l.level == log::Level::Error ? 1 : 0;
    return n;
}

TEST(HeadlessAudioPlayer, EveryShippedSoundIsFoundAndLooksLikeItsKind) {
    const std::string dir = std::string(WEX_ASSETS_DIR) + "/audio";
    auto player = createHeadlessAudioPlayer(dir);
    ASSERT_NE(dynamic_cast<HeadlessAudioPlayer*>(player.get()), nullptr);
    log::Capture capture;
    int played = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (!entry.is_regular_file()) continue;
        player->playSound(entry.path().stem().string());
        ++played;
    }
    EXPECT_GT(played, 10);
    EXPECT_TRUE(capture.lines().empty()) << capture.lines().front().text;
    EXPECT_FALSE(player->isPlaying("onClick"));
    EXPECT_FALSE(player->isMusicPlaying());
}

// What the window's player reports, the headless one reports: a missing item once (a warning),
// a file that is not a sound file of its kind once (an error), and nothing for a good one.
TEST(HeadlessAudioPlayer, ReportsMissingAndBrokenItemsOncePerItem) {
    test::TempDir dir;
    struct Case {
        const char* file;  // written under the folder; null: no file for the item
        std::string bytes;
        const char* item;
        bool error;
    };
    const Case cases[] = {
        {"good.wav", std::string("RIFF\x24\0\0\0WAVEfmt ", 16), "good", false},
        {"song.ogg", "OggS\0\x02 and the rest", "song", false},
        {"drum.flac", "fLaC and the rest", "drum", false},
        {"tag.mp3", "ID3\x04 and the rest", "tag", false},
        {"frame.mp3", "\xFF\xFB\x90\x64 and the rest", "frame", false},
        {"text.wav", "this is no sound", "text", true},
        {"short.wav", "RIF", "short", true},
        {"empty.ogg", "", "empty", true},
        {"riff_not_wave.wav", std::string("RIFF\x24\0\0\0AVI LIST", 16), "riff_not_wave", true},
        {"png.mp3", "\x89PNG\r\n\x1a\n", "png", true},
        {nullptr, "", "absent", false},
    };
    for (const Case& c : cases)
        if (c.file) dir.write(c.file, c.bytes);
    HeadlessAudioPlayer player(dir.path().string());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        log::Capture capture;
        player.playMusic(c.item);  // music and sounds are looked up alike
        for (int i = 0; i < 2; ++i) player.playSound(c.item);
        EXPECT_EQ(errorLines(capture), c.error ? 1 : 0);
        EXPECT_EQ(capture.lines().size(), c.error || !c.file ? 1u : 0u);
        if (!c.file) {
            EXPECT_TRUE(capture.contains("\"absent\" has no file"));
        }
    }
    log::Capture capture;
    player.playSound("../good");  // not an asset name: missing, never a path outside the folder
    EXPECT_TRUE(capture.contains("has no file"));
}

TEST(HeadlessAudioPlayer, WithoutSoundFilesEveryItemIsMissing) {
    test::TempDir dir;
    dir.write("readme.txt", "no sounds here");
    auto player = createHeadlessAudioPlayer(dir.path().string());
    EXPECT_NE(dynamic_cast<SilentAudioPlayer*>(player.get()), nullptr);
    log::Capture capture;
    player->playSound("onClick");
    EXPECT_TRUE(capture.contains("\"onClick\" has no file"));
}

}  // namespace
