// The pause, out-of-steps and level-failed pop-ups on the real engine: the pause's switches, feed
// ad and paced interstitials, its free restart; the out-of-steps grant, the ten-step video and
// the road to the fail pop-up; the fail report and both restarts, the interstitial one placing a
// large gear-3 prop two seconds into the new level.
#include "bridge/game_ad_control.h"
#include "foundation/audio/audio_mgr.h"
#include "gameplay/props/prop_manger.h"
#include "screens/popups/again_pop.h"
#include "screens/popups/in_game_pause.h"
#include "screens/popups/popup_fixture.h"

namespace {

using popup_test::PopupTest;

// ---------------------------------------------------------------- InGamePause

class PauseTest : public PopupTest {
protected:
    // Settings and switch states a test needs must be in place before this call, because the
    // pop-up reads them while it is being shown. The tick after the show lets the panel run its
    // first frame before a button is pressed.
    InGamePause& pause() {
        bootAt(3);
        world.tick();
        ui().Show<InGamePause>(UIType::PopUp);
        world.tick();
        return *ui().GetBase<InGamePause>();
    }
};

// Only the sound is on, so a panel that gave all three switches one common value would fail here.
// The music and vibrate fields are read again after the show because putting a switch into its
// starting position could itself fire the listener that writes the record.
TEST_F(PauseTest, ShowTakesTheSwitchesFromTheSettingsWithoutChangingThemAndShowsTheFeedAd) {
    AudioMgr::Instance().mdate.isMusic = false;
    AudioMgr::Instance().mdate.isSound = true;
    AudioMgr::Instance().mdate.isVibrate = false;
    InGamePause& p = pause();
    EXPECT_FALSE(p.musicTog->isOn());
    EXPECT_TRUE(p.soundTog->isOn());
    EXPECT_FALSE(p.shockTog->isOn());
    EXPECT_FALSE(AudioMgr::Instance().mdate.isMusic);
    EXPECT_FALSE(AudioMgr::Instance().mdate.isVibrate);
    EXPECT_FALSE(p.GoMainBtn->gameObject().activeSelf()) << "the main-screen button stays hidden";
    EXPECT_TRUE(GameADControl::Instance().isShowMsg);
}

TEST_F(PauseTest, TheSwitchesWriteTheSettingsRecord) {
    InGamePause& p = pause();
    // Each switch is flipped from whatever it holds, so the test does not depend on the default
    // settings. The record is then compared with the switch's new position.
    p.musicTog->setIsOn(!p.musicTog->isOn());
    p.shockTog->setIsOn(!p.shockTog->isOn());
    const FrontSetPopData& s = AudioMgr::Instance().mdate;
    EXPECT_EQ(s.isMusic, p.musicTog->isOn());
    EXPECT_EQ(s.isVibrate, p.shockTog->isOn());
    // Reading the record back from the store proves that the flip was saved at once and not only
    // kept in memory. The assert has to come first, since the next line dereferences the result.
    auto saved = wex::RecordStore::current().TryLoad<FrontSetPopData>(AudioMgr::Localkey);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->isMusic, s.isMusic);
}

TEST_F(PauseTest, ResumeHidesAsksForTheCloseInterstitialAndTakesTheFeedAdDown) {
    InGamePause& p = pause();
    // Kept for an identity comparison only and never dereferenced, so it does no harm if the level
    // were to go away.
    auto* level = gm->level.get();
    press(p.closeBtn.get());
    EXPECT_FALSE(shown<InGamePause>());
    EXPECT_EQ(pacedAsks(), (std::vector<std::string>{"pause_close_half"}));
    EXPECT_FALSE(GameADControl::Instance().isShowMsg);
    EXPECT_EQ(gm->level.get(), level) << "the level goes on";
}

TEST_F(PauseTest, RestartAsksForTwoInterstitialsAndReloadsTheUnlockedLevelWithoutAHeart) {
    InGamePause& p = pause();
    const int hearts = gm->LoveStar.value();
    // This reference turns false once the level it points to is destroyed, which is how the test
    // tells a real reload from a level that was merely reset.
    wex::Ref<wex::LevelSetting> before = gm->level;
    press(p.playAgainBtn.get());
    world.tick();
    // The order counts: the restart's own request comes first, and the close request follows in
    // the same press.
    EXPECT_EQ(pacedAsks(), (std::vector<std::string>{"pause_restart_half", "pause_close_half"}));
    EXPECT_FALSE(before) << "the old level is gone";
    ASSERT_TRUE(gm->level);
    EXPECT_EQ(gm->CurrentLevel, 3);
    EXPECT_EQ(gm->LoveStar.value(), hearts);
    EXPECT_FALSE(shown<InGamePause>());
}

// ---------------------------------------------------------------- NoStepPop and AgainPop

class OutOfStepsTest : public PopupTest {
protected:
    // Reaches the pop-up by the player's road instead of showing it directly: the level gets past
    // its start delay, the steps drop to zero, and the HUD opens the pop-up after its own delay.
    // The extra 0.05 s on both waits carries the clock past the exact moment the timer is due.
    NoStepPop& outOfSteps(int unlocked = 6) {
        bootAt(unlocked);
        world.runFor(wex::GameManager::kStartDelay + 0.05);
        gm->RemainingSteps.set(0);
        world.runFor(GamePanel::kNoStepDelay + 0.05);
        NoStepPop* pop = ui().GetBase<NoStepPop>();
        // A gtest ASSERT returns without a value, so it cannot be used in a function that returns
        // a reference. The exception ends the test with a clear reason instead of dereferencing
        // null.
        if (!pop) throw wex::GameError("the HUD opened no NoStepPop");
        return *pop;
    }
    // The sum shows that exactly one prop was added without knowing which of the three was drawn.
    static int inLevelProps() { return data().addStepN + data().addBombN + data().addRefreshN; }
};

TEST_F(OutOfStepsTest, EveryShowGrantsOneInLevelPropWithItsPictureAndDoesNotSave) {
    const int before = inLevelProps();
    NoStepPop& pop = outOfSteps();
    EXPECT_TRUE(shown<NoStepPop>());
    EXPECT_EQ(inLevelProps(), before + 1);
    // The order must match the numbering of propR, because the drawn number indexes this array as
    // well as the picture names. The expected 2 is a starting stock of one plus the single grant.
    const std::array<int*, 3> stocks{&data().addStepN, &data().addBombN, &data().addRefreshN};
    EXPECT_EQ(*stocks[static_cast<std::size_t>(pop.propR)], 2) << "the drawn prop is the granted one";
    EXPECT_EQ(pop.imgName, NoStepPop::kPropSprites[static_cast<std::size_t>(pop.propR)]);
    EXPECT_EQ(pop.Img->sprite(), "UI/Texture/" + pop.imgName);
    // The stored record still adds up to the count taken before the pop-up, so the grant lives in
    // memory until something else saves.
    EXPECT_EQ(savedProgress().addStepN + savedProgress().addBombN + savedProgress().addRefreshN, before);
    EXPECT_TRUE(told("bs_lack_showp6"));
    EXPECT_EQ(counted("bs_lack_showu"), 1);
}

TEST_F(OutOfStepsTest, TheDrawnPropIsUniform) {
    NoStepPop& pop = outOfSteps();
    std::array<int, 3> drawn{};
    for (int i = 0; i < 900; ++i) {
        // Show is called again without hiding the pop-up, since each call makes a fresh draw. With
        // 900 draws over three props each should come up about 300 times with a standard deviation
        // near 14, so the margin of 60 is more than four deviations wide.
        pop.Show();
        ++drawn[static_cast<std::size_t>(pop.propR)];
    }
    for (int n : drawn) EXPECT_NEAR(n, 300, 60);
}

TEST_F(OutOfStepsTest, AWatchedVideoAddsTenStepsAndPlayGoesOn) {
    NoStepPop& pop = outOfSteps();
    adsOff();  // a rewarded request completes at once
    // Starting from -1 separates adding from setting: -1 + 10 gives 9, while a plain assignment
    // would give 10.
    gm->RemainingSteps.set(-1);
    press(pop.ContinueBtn.get());
    EXPECT_EQ(gm->RemainingSteps.value(), 9) << "added to whatever the steps hold";
    EXPECT_FALSE(shown<NoStepPop>());
    EXPECT_EQ(counted("bs_addu"), 1);
}

TEST_F(OutOfStepsTest, AVideoThatIsNotCompletedLeavesThePopUpOpenWithNothingAdded) {
    NoStepPop& pop = outOfSteps();
    // Ads stay on here and the scripted host sends no reply, so the request remains pending. A
    // full second passes to show that waiting alone is not taken for a completed video.
    press(pop.ContinueBtn.get());
    EXPECT_EQ(host.callCount("showRwAd"), 1u);
    world.runFor(1.0);
    EXPECT_EQ(gm->RemainingSteps.value(), 0);
    EXPECT_TRUE(shown<NoStepPop>());
}

TEST_F(OutOfStepsTest, AVideoCompletedAfterThePlayerGaveUpAddsNothing) {
    NoStepPop& pop = outOfSteps();
    // The order is the point: the video is requested, the pop-up is closed while the request is
    // pending, and only then does the completion arrive. The late reply must find nobody waiting
    // for the reward.
    press(pop.ContinueBtn.get());
    press(pop.closeBtn.get());
    host.reply("AndroidHelper", "AdCompleteCallback");
    world.tick();
    EXPECT_EQ(gm->RemainingSteps.value(), 0);
    EXPECT_EQ(counted("bs_addu"), 0);
}

TEST_F(OutOfStepsTest, CloseOpensTheFailPopUpWhichReportsTheFailAndTitlesTheLevel) {
    NoStepPop& pop = outOfSteps(4);
    host.clearCalls();
    press(pop.closeBtn.get());
    EXPECT_FALSE(shown<NoStepPop>());
    ASSERT_TRUE(shown<AgainPop>());
    AgainPop& again = *ui().GetBase<AgainPop>();
    // The level number 4 appears both in the title and at the end of the analytics label, while
    // the plain count is tallied without it.
    EXPECT_EQ(again.titleTexr->text(), "关卡4");
    EXPECT_EQ(counted("level_failu"), 1);
    EXPECT_TRUE(told("level_failp4"));
}

class FailTest : public OutOfStepsTest {
protected:
    // Boots a new level on each call and walks the whole road through the out-of-steps pop-up, so
    // a test may call it again to get a fresh failure.
    AgainPop& failed(int unlocked = 6) {
        press(outOfSteps(unlocked).closeBtn.get());
        return *ui().GetBase<AgainPop>();
    }
    // Both conditions are needed, gear 3 and the large size, so other props on the board do not
    // count. Empty entries in the list are skipped.
    static std::size_t gearThreeProps() {
        std::size_t n = 0;
        for (auto& p : wex::PropManger::Instance().allProp)
            if (p && p->Gear == 3 && p->SizeType == wex::Porp_Size::大) ++n;
        return n;
    }
};

TEST_F(FailTest, AgainAndCloseRestartTheUnlockedLevelAtOnceWithoutAHeartOrAProp) {
    // Both buttons go through the same checks, and the trace names the one that failed. The second
    // round calls failed() again, because the first has already restarted its level.
    for (bool viaClose : {false, true}) {
        SCOPED_TRACE(viaClose);
        AgainPop& pop = failed();
        const int hearts = gm->LoveStar.value();
        wex::Ref<wex::LevelSetting> before = gm->level;
        press(viaClose ? pop.closeBtn.get() : pop.again.get());
        world.tick();
        EXPECT_FALSE(before);
        ASSERT_TRUE(gm->level);
        EXPECT_EQ(gm->CurrentLevel, 6);
        // The counter was at zero when the level failed, so matching the new level's own figure
        // shows that it was refilled.
        EXPECT_EQ(gm->RemainingSteps.value(), gm->level->RemainingSteps);
        EXPECT_EQ(gm->LoveStar.value(), hearts);
        EXPECT_FALSE(shown<AgainPop>());
        // Waits beyond the moment at which the interstitial restart would place its prop, so a
        // free restart that armed the same timer would be caught.
        world.runFor(AgainPop::kPropDelay + 0.5);
        EXPECT_EQ(gearThreeProps(), 0u);
    }
}

TEST_F(FailTest, TheInterstitialRestartPlacesALargeGearThreePropTwoSecondsIn) {
    AgainPop& pop = failed();
    adsOff();  // the interstitial reports success at once
    press(pop.AdAgin.get());
    EXPECT_FALSE(shown<AgainPop>());
    ASSERT_TRUE(gm->level);
    EXPECT_EQ(counted("level_restart"), 1);
    // The two checks enclose the delay: about 1.9 s after the restart nothing has been placed, and
    // about 2.1 s after it there is exactly one prop.
    world.runFor(AgainPop::kPropDelay - 0.1);
    EXPECT_EQ(gearThreeProps(), 0u);
    world.runFor(0.2);
    EXPECT_EQ(gearThreeProps(), 1u);
}

TEST_F(FailTest, AFailedInterstitialLeavesThePopUpOpen) {
    AgainPop& pop = failed();
    wex::Ref<wex::LevelSetting> before = gm->level;
    press(pop.AdAgin.get());
    EXPECT_EQ(host.callCount("showIntAd"), 1u);
    // The host reports an error for the pending interstitial. The old level's reference staying
    // true shows that no reload took place behind the open pop-up.
    host.reply("AndroidHelper", "AdErrorCallback");
    world.runFor(0.5);
    EXPECT_TRUE(shown<AgainPop>());
    EXPECT_TRUE(before) << "the level was not restarted";
}

TEST_F(FailTest, ALateInterstitialSuccessAfterAFreeRestartDoesNotRestartAgain) {
    AgainPop& pop = failed();
    press(pop.AdAgin.get());
    press(pop.again.get());
    // Taken after the free restart, so it refers to the new level. If the late success replies
    // started another restart, this level would be destroyed and the reference would turn false.
    wex::Ref<wex::LevelSetting> restarted = gm->level;
    host.reply("AndroidHelper", "AdCompleteCallback");
    host.reply("AndroidHelper", "AdIntCompleteCallback");
    world.runFor(AgainPop::kPropDelay + 0.5);
    EXPECT_TRUE(restarted);
    EXPECT_EQ(gearThreeProps(), 0u);
}

TEST_F(FailTest, WithNoColourBallOnTheBoardNoPropIsPlaced) {
    failed();
    // The placement needs a colour ball to work on. It is called directly here, without the
    // restart and its delay, so the empty list is what it meets.
    gm->colorBalls.clear();
    AgainPop::PlaceRestartProp();
    EXPECT_EQ(gearThreeProps(), 0u);
}

}  // namespace
