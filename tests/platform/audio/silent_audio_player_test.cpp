/*
 * Checks that the silent player reports a missing item once by name, however often it is asked
 * for, and that the audio service always has some player to hand out. Requests go through the
 * service to whichever player was last installed, and log::Capture shows when they ended in
 * silence.
 */
#include <gtest/gtest.h>

#include "platform/audio/audio_service.h"
#include "platform/audio/silent_audio_player.h"
#include "platform/core/log.h"

using namespace wex;

namespace {

TEST(SilentAudioPlayer, NothingPlaysAndEachMissingItemLogsOnce) {
    SilentAudioPlayer player;
    log::Capture capture;
    for (int i = 0; i < 3; ++i) {
        player.playSound("onClick");
        player.playSound("弹出弹窗");
        player.playMusic("bgm");
    }
    EXPECT_FALSE(player.isPlaying("onClick"));
    EXPECT_FALSE(player.isMusicPlaying());
    player.stopSound("onClick");
    player.stopMusic();
    // Nine requests over three names leave three lines; the queries and stops above add none.
    ASSERT_EQ(capture.lines().size(), 3u);
    EXPECT_TRUE(capture.contains("\"onClick\""));
    EXPECT_TRUE(capture.contains("\"弹出弹窗\""));
    EXPECT_TRUE(capture.contains("\"bgm\""));
}

class CountingPlayer : public SilentAudioPlayer {
public:
    explicit CountingPlayer(int* plays) : plays_(plays) {}
    void playSound(std::string_view) override { ++*plays_; }

private:
    int* plays_;
};

TEST(AudioService, SilentUntilABackendIsInstalled) {
    World world;
    log::Capture capture;
    Audio& audio = world.service<Audio>();
    audio.player().playSound("onClick");
    EXPECT_TRUE(capture.contains("onClick"));
    int plays = 0;
    audio.setPlayer(std::make_unique<CountingPlayer>(&plays));
    audio.player().playSound("onClick");
    EXPECT_EQ(plays, 1);
    audio.setPlayer(nullptr);  // back to silence, never a null player
    audio.player().playSound("x");
    // Still 1: the last request went to the silent player.
    EXPECT_EQ(plays, 1);
}

}  // namespace
