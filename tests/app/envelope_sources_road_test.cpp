// The red envelopes outside the level's win, through the real boot and played by taps: the flying
// envelope over the HUD, the HUD's floating bubbles with their refills and multipliers, the main
// screen's bubble and online-timer icon, and the HUD's daily shortcut. Each envelope is credited
// once, when its step-2 pop-up closes; on a present scripted host a video that fails, comes twice
// or comes after the step-1 pop-up closed credits nothing more.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "bridge/android_helper.h"
#include "foundation/config/config_mgr.h"
#include "platform/ui/canvas_group.h"
#include "gameplay/progress/on_line_cut_time_control.h"
#include "real_boot_fixture.h"
#include "screens/hud/envelope_source_links.h"
#include "screens/hud/hud_sign_links.h"
#include "screens/main/main_panel.h"
#include "screens/popups/reward_pop.h"
#include "wallet/envelope/open_red_popup3.h"
#include "wallet/envelope/red_two_popup.h"
#include "wallet/sources/magic_fly.h"
#include "wallet/sources/q_ipao_hb.h"

namespace {

// The tests share one path: tap a source, press open on the step-1 pop-up with openStep1, then
// close the step-2 pop-up with takeStep2, and compare the balance with the reward shown. On a
// present host the video stands between the two steps, and it ends only when the test calls
// replyAd.
class EnvelopeSourcesRoadTest : public RealBootTest {
protected:
    // The tests put lambdas that capture their own local variables into these static links, so
    // leaving them set would let a later test call into a dead stack frame. The cooldown is
    // dropped too, so one test's countdown does not reach the next.
    ~EnvelopeSourcesRoadTest() override {
        HudSignLinks::Reset();
        MainPanelLinks::dailyShowSignPanel = nullptr;
        wex::OnLineCutTimeControl::Depose();
    }

    RedWithdrawData& wallet() { return RedWithdrawData::Instance(); }
    double balance() { return wallet().RedCoin.value(); }
    GamePanel& hud() { return *UIManager::Instance().GetBase<GamePanel>(); }

    void bootOnHost(int level) {
        // The host is made present before the boot, so the start-up already runs with it.
        host.setPresent(true);
        boot({.level = level, .waitForTaps = false});
        runFor(0.5);
        waitForTaps();
        // With the flag still set, the first envelope would open without a video and the replies
        // under test would have nothing to answer.
        wallet().redData.isFirstBag = false;  // every envelope through its video
    }
    // Plays the host's answer by its callback name, then ticks once so that the game can act on it
    // before the test goes on.
    void replyAd(const std::string& method) {
        host.reply(AndroidHelper::kObjectName, method);
        world.tick();
    }
    // The first argument of the latest showRwAd call, or an empty string when no video has been
    // asked for.
    std::string lastVideo() {
        const auto calls = host.callsTo("showRwAd");
        return calls.empty() ? "" : std::get<std::string>(calls.back().args.at(0));
    }

    // Null while the HUD has no flight, which waitForHudFlight relies on as it polls.
    MagicFly* hudFly() { return dynamic_cast<MagicFly*>(hud().magicFly()); }

    // Waits for the HUD's flight and lets the envelope get into the screen.
    void waitForHudFlight() {
        // The envelope object may exist before it flies, so the wait is for Magic to become
        // active. A failure here leaves only this helper, and the test carries on.
        ASSERT_TRUE(runUntil([this] { return hudFly() && hudFly()->Magic->gameObject().activeSelf(); }, 5));
        runFor(hudFly()->Delay + 8);
    }

    // The step-1 pop-up's open button, then (on the desktop) the step-2 pop-up is up.
    void openStep1() {
        ASSERT_TRUE(shown<OpenRedPopup3>());
        // On a present host the tap below only requests the video, so the test has to reply before
        // it calls takeStep2.
        runFor(0.3);
        tapUi<OpenRedPopup3>("P/Background/Defult/Open");
    }
    // The step-2 pop-up's take button; the coins it shows.
    float takeStep2() {
        // EXPECT and not ASSERT, because the function returns a value.
        EXPECT_TRUE(runUntil([this] { return shown<RedTwoPopup>(); }, 2));
        runFor(2.5);
        // Read before the tap, since the tap closes the pop-up. The credit comes with that
        // closing, so a caller must take its starting balance before this call.
        const float reward = UIManager::Instance().GetBase<RedTwoPopup>()->reward;
        tapUi<RedTwoPopup>("Window/Take");
        return reward;
    }

    // Child order, which need not be slot order once a slot has been refilled. Use bubbleAt to get
    // the bubble of a certain slot.
    std::vector<wex::Transform*> bubbles() {
        std::vector<wex::Transform*> out;
        wex::Transform* parent = hud().floatParent.get();
        for (int i = 0; parent && i < parent->childCount(); ++i) out.push_back(parent->child(i));
        return out;
    }
    // Finds a slot's bubble by its x: slot i sits at 150 * i - 150, which gives -150, 0 and 150.
    // The result is null when the slot has no bubble.
    wex::Transform* bubbleAt(float x) {
        for (wex::Transform* b : bubbles())
            if (std::abs(b->localPosition().x - x) < 1e-3f) return b;
        return nullptr;
    }
    void tapBubble(wex::Transform& b) {
        const std::optional<wex::Vec2> at = screenCentre(b.gameObject());
        ASSERT_TRUE(at);
        tapScreen(*at);
    }
};

// ---------------------------------------------------------------- the flying envelope

TEST_F(EnvelopeSourcesRoadTest, TheHudsFlyingEnvelopeIsClaimedOnceAndParkedHidden) {
    boot({.level = 3});
    waitForHudFlight();
    MagicFly& fly = *hudFly();
    EXPECT_EQ(fly.willForm, "Game");
    const wex::Vec2 at = fly.Magic->gameObject().rectTransform()->anchoredPosition();
    EXPECT_NE(at.x, fly.defaultVct.x) << "it is on its way";

    tapUi<GamePanel>("EnvelopeSources/Magic");
    EXPECT_FALSE(fly.Magic->gameObject().activeSelf()) << "a claimed envelope hides";
    // Taken after the tap on the envelope and before the pop-ups, so the difference is what the
    // pop-ups paid.
    const double before = balance();
    openStep1();  // the first envelope of an install opens without a video
    const float reward = takeStep2();
    EXPECT_GT(reward, 0);
    EXPECT_DOUBLE_EQ(balance(), before + reward) << "credited once, in whole coins";
    EXPECT_EQ(reward, std::floor(reward));
    EXPECT_EQ(fly.Magic->gameObject().rectTransform()->anchoredPosition().x, fly.defaultVct.x) << "parked";
    runFor(35);
    EXPECT_FALSE(fly.Magic->gameObject().activeSelf()) << "hidden until the next flight";
    EXPECT_DOUBLE_EQ(balance(), before + reward);
}

TEST_F(EnvelopeSourcesRoadTest, AFlyingEnvelopesVideoThatComesTwiceOrLatePaysOnce) {
    bootOnHost(3);
    waitForHudFlight();
    tapUi<GamePanel>("EnvelopeSources/Magic");
    openStep1();
    EXPECT_EQ(lastVideo(), MagicFly::kVideo);
    replyAd("AdErrorCallback");
    EXPECT_TRUE(shown<OpenRedPopup3>()) << "a failed video leaves the envelope closed";
    runFor(0.2);
    tapUi<OpenRedPopup3>("P/Background/Defult/Open");
    // The second reply arrives while the step-2 pop-up from the first is still waiting to be
    // taken; a third follows after the payout.
    replyAd("AdCompleteCallback");
    replyAd("AdCompleteCallback");
    const double before = balance();
    const float reward = takeStep2();
    EXPECT_DOUBLE_EQ(balance(), before + reward);
    replyAd("AdCompleteCallback");
    runFor(1);
    EXPECT_FALSE(shown<RedTwoPopup>()) << "a late reply opens nothing";
    EXPECT_DOUBLE_EQ(balance(), before + reward);

    // The next level's flight: the step-1 pop-up closed before its video came back pays nothing.
    hud().Hide();
    // Hiding and showing the HUD stands in for going to the next level and brings a new flight.
    UIManager::Instance().Show<GamePanel>(UIType::Fixed);
    waitForHudFlight();
    tapUi<GamePanel>("EnvelopeSources/Magic");
    openStep1();
    runFor(2.2);
    tapUi<OpenRedPopup3>("P/Background/Close");
    replyAd("AdCompleteCallback");
    runFor(1);
    EXPECT_FALSE(shown<RedTwoPopup>());
    // Still the balance after the first payout: the second envelope added nothing.
    EXPECT_DOUBLE_EQ(balance(), before + reward);
}

TEST_F(EnvelopeSourcesRoadTest, TheMainScreenFliesItsEnvelopeAndCarriesABubbleAndTheOnlineIcon) {
    boot({.level = 3});
    tapUi<GamePanel>("nextBtn");
    ASSERT_TRUE(runUntil([this] { return shown<MainPanel>(); }, 3));
    // The reward pop-up comes up only on some levels, so it is closed if present and not required.
    if (shown<RewardPop>()) tapUi<RewardPop>("Window/Get");  // a ticket level's ticket
    MainPanel& main = *UIManager::Instance().GetBase<MainPanel>();
    auto* fly = dynamic_cast<MagicFly*>(main.magicFly1());
    ASSERT_NE(fly, nullptr);
    ASSERT_TRUE(runUntil([fly] { return fly->Magic->gameObject().activeSelf(); }, 1)) << "0.5 s after creation";
    EXPECT_EQ(fly->willForm, "Main");

    // The bubble: it goes while its envelope is open and floats back 2 s after the payout.
    wex::GameObject* bubble = ui<MainPanel>("EnvelopeSources/Bubbles/Bubble0");
    ASSERT_NE(bubble, nullptr);
    ASSERT_TRUE(bubble->activeInHierarchy());
    tapUi<MainPanel>("EnvelopeSources/Bubbles/Bubble0");
    const double before = balance();
    openStep1();
    EXPECT_FALSE(bubble->activeSelf());
    const float reward = takeStep2();
    EXPECT_DOUBLE_EQ(balance(), before + reward);
    // Just past the two seconds after which the bubble returns.
    runFor(2.1);
    EXPECT_TRUE(bubble->activeSelf());

    // The online icon: claimable at start, then 60 s of countdown.
    auto& cooldown = wex::OnLineCutTimeControl::Instance();
    ASSERT_TRUE(cooldown.canGet.value());
    tapUi<MainPanel>("EnvelopeSources/Online");
    openStep1();
    const float online = takeStep2();
    EXPECT_DOUBLE_EQ(balance(), before + reward + online);
    EXPECT_FALSE(cooldown.canGet.value()) << "the payout restarts the cooldown";
    // Lets the countdown move on, so that the label is compared with a running time.
    runFor(1.5);
    auto* time = ui<MainPanel>("EnvelopeSources/Online/Time");
    EXPECT_EQ(time->GetComponent<wex::Text>()->text(), cooldown.cutTime.value());
    EXPECT_FLOAT_EQ(time->GetComponent<wex::CanvasGroup>()->alpha(), 1.0f) << "the countdown shows";
    tapUi<MainPanel>("EnvelopeSources/Online");
    EXPECT_FALSE(shown<OpenRedPopup3>()) << "no envelope during the countdown";
    // With the 1.5 s already run, this goes past the full 60 s whatever the taps took.
    runFor(60);
    EXPECT_TRUE(cooldown.canGet.value());
    EXPECT_FLOAT_EQ(time->GetComponent<wex::CanvasGroup>()->alpha(), 0.0f);
}

// ---------------------------------------------------------------- the HUD's bubbles

TEST_F(EnvelopeSourcesRoadTest, AHudBubblePaysOnceAndItsSlotRefillsAMinuteLater) {
    boot({.level = 3});
    runFor(2);
    ASSERT_EQ(bubbles().size(), 3u) << "one bubble per slot, 0.5 s apart";
    // A 1 marks a slot as taken and a 0 as free. The entries are flags kept beside the bubbles,
    // not a count of them.
    EXPECT_EQ(hud().mFloatHbList, (std::vector<int>{1, 1, 1}));
    wex::Transform* left = bubbleAt(-150);
    ASSERT_NE(left, nullptr);
    ASSERT_NE(bubbleAt(0), nullptr);
    ASSERT_NE(bubbleAt(150), nullptr);

    tapBubble(*left);
    EXPECT_EQ(hud().mFloatHbList[0], 0) << "the slot frees at the tap";
    const double before = balance();
    openStep1();
    // The refill minute is measured from the opening, but takeStep2 runs for a varying time, so
    // the moment is noted here.
    const wex::Micros opened = world.clock().now();
    const float reward = takeStep2();
    EXPECT_DOUBLE_EQ(balance(), before + reward);
    EXPECT_FALSE(wex::OnLineCutTimeControl::Instance().canGet.value()) << "the shared cooldown restarts";
    runFor(1);
    EXPECT_EQ(bubbles().size(), 2u) << "the opened bubble is gone";
    // Runs up to 59 s after the opening: if 4 s have gone by, 55 remain. The 1.5 s below then
    // crosses the 60 s mark, so the refill is pinned between the two checks.
    runFor(59 - wex::microsToSeconds(world.clock().now() - opened));
    EXPECT_EQ(bubbles().size(), 2u);
    runFor(1.5);
    EXPECT_EQ(bubbles().size(), 3u) << "its slot refilled 60 s after the opening";
    EXPECT_NE(bubbleAt(-150), nullptr);
    EXPECT_DOUBLE_EQ(balance(), before + reward);
}

TEST_F(EnvelopeSourcesRoadTest, TheLastHudBubbleOpenedRefillsEverySlotAtOnce) {
    boot({.level = 3});
    runFor(2);
    // Each bubble is opened well within a minute of the one before, so no slot has refilled by its
    // own timer when the last one goes.
    for (float x : {-150.0f, 0.0f, 150.0f}) {
        SCOPED_TRACE(x);
        wex::Transform* b = bubbleAt(x);
        ASSERT_NE(b, nullptr);
        tapBubble(*b);
        openStep1();
        takeStep2();
        runFor(1);
    }
    ASSERT_TRUE(runUntil([this] { return bubbles().size() == 3; }, 2)) << "0.5, 1 and 1.5 s after the last";
}

TEST_F(EnvelopeSourcesRoadTest, AHudBubbleClosedUnopenedStaysAndPaysNothing) {
    bootOnHost(3);
    runFor(2);
    wex::Transform* mid = bubbleAt(0);
    ASSERT_NE(mid, nullptr);
    const double before = balance();
    tapBubble(*mid);
    ASSERT_TRUE(shown<OpenRedPopup3>());
    runFor(0.3);
    tapUi<OpenRedPopup3>("P/Background/Defult/Open");
    EXPECT_EQ(lastVideo(), "bubble_hb_video");
    runFor(2);
    tapUi<OpenRedPopup3>("P/Background/Close");
    // The video completes after its pop-up was closed, so the reply has no envelope left to open.
    replyAd("AdCompleteCallback");
    runFor(1);
    EXPECT_FALSE(shown<RedTwoPopup>());
    EXPECT_DOUBLE_EQ(balance(), before);
    EXPECT_EQ(bubbles().size(), 3u) << "the bubble stays";
    // The tap freed the slot and closing did not take it again, so here the flag and the visible
    // bubble disagree.
    EXPECT_EQ(hud().mFloatHbList[1], 0) << "with its slot free";
}

TEST_F(EnvelopeSourcesRoadTest, MultipliersAppearOnlyFromAnEcpmOfOneHundredAndPayWithinTheirRow) {
    boot({.level = 3});
    runFor(2);
    auto badge = [](wex::Transform* b) { return b->find("frame")->gameObject().activeSelf(); };
    // Puts a new bubble into slot i. The old one is destroyed and a tick run so that it is really
    // gone, or bubbleAt could find it in place of the new one. The flag is set to 0 because
    // AddFloatHb is to fill a free slot. bubbles() returns a copy of the list, so destroying
    // inside the loop does not disturb it.
    auto refillSlot = [this](int i) {
        for (wex::Transform* b : bubbles())
            if (std::abs(b->localPosition().x - (150.0f * i - 150)) < 1e-3f) wex::destroy(&b->gameObject());
        world.tick();
        hud().mFloatHbList[static_cast<std::size_t>(i)] = 0;
        hud().AddFloatHb(i);
        return bubbleAt(150.0f * i - 150);
    };
    // Just under the threshold, then exactly on it below, so both sides of the limit are tried.
    ConfigMgr::Instance().ecpm = 99.9f;
    for (int n = 0; n < 30; ++n) EXPECT_FALSE(badge(refillSlot(n % 3))) << "no multiplier below 100";

    ConfigMgr::Instance().ecpm = 100;
    int badged = 0;
    wex::Transform* withBadge = nullptr;
    for (int n = 0; n < 60; ++n) {
        wex::Transform* b = refillSlot(0);
        if (badge(b)) ++badged, withBadge = b;
    }
    // At three in ten, 60 bubbles give about 18 badges. The wide bounds of 5 and 35 leave room for
    // chance.
    EXPECT_GT(badged, 5);
    EXPECT_LT(badged, 35) << "about three in ten";
    ASSERT_NE(withBadge, nullptr);
    // The remembered bubble may have been destroyed by a later refill, so the slot is looked up
    // afresh. If its present bubble has no badge, up to 60 more refills look for one.
    withBadge = bubbleAt(-150);
    if (!badge(withBadge)) {
        for (int n = 0; n < 60 && !badge(withBadge); ++n) withBadge = refillSlot(0);
        ASSERT_TRUE(badge(withBadge));
    }
    runFor(0.5);
    tapBubble(*withBadge);
    OpenRedPopup3& first = *UIManager::Instance().GetBase<OpenRedPopup3>();
    const int base = wallet().GetRedIcon();
    EXPECT_EQ(first.videoReward, base) << "step 1 shows the row's range over one envelope";
    openStep1();
    ASSERT_TRUE(runUntil([this] { return shown<RedTwoPopup>(); }, 2));
    const float paid = UIManager::Instance().GetBase<RedTwoPopup>()->reward;
    float lo = 1e9f, hi = 0;
    // The row drawn is not known here, so the payout is held against the lowest MIN and highest
    // MAX of the whole table. If the rows ran from 1.2 to 3 and the base were 100, it would have
    // to lie between 120 and 300.
    for (const auto& row : ConfigMgr::Instance().hbMult) lo = std::min(lo, row->MIN()), hi = std::max(hi, row->MAX());
    // The lower bound is rounded down because the payout itself is in whole coins.
    EXPECT_GE(paid, std::floor(lo * static_cast<float>(base)));
    EXPECT_LE(paid, hi * static_cast<float>(base));
    EXPECT_EQ(paid, std::floor(paid));
}

// ---------------------------------------------------------------- the daily shortcut

TEST_F(EnvelopeSourcesRoadTest, TheDailyPopUpsComeOnceThreeSecondsAfterTheFirstLevelFromLevelSixOn) {
    int daily = 0;
    // Booting without waiting for taps keeps extra time from passing before the checks at 2.9 s
    // and 3.2 s, which close in on the three-second mark.
    boot({.level = 6, .waitForTaps = false});
    // The link is replaced by a counter after the boot, before the three seconds can run out.
    MainPanelLinks::dailyShowSignPanel = [&daily] { ++daily; };
    HudSignLinks::isShowGuide = [] { return false; };
    runFor(2.9);
    EXPECT_EQ(daily, 0);
    runFor(0.3);
    EXPECT_EQ(daily, 1);
    runFor(10);
    EXPECT_EQ(daily, 1) << "once per run";
}

TEST_F(EnvelopeSourcesRoadTest, TheDailyPopUpsWaitBelowLevelSix) {
    int daily = 0;
    // One level below the limit. The tutorial check is answered with false, so the level alone
    // holds the pop-ups back.
    boot({.level = 5, .waitForTaps = false});
    MainPanelLinks::dailyShowSignPanel = [&daily] { ++daily; };
    HudSignLinks::isShowGuide = [] { return false; };
    runFor(5);
    EXPECT_EQ(daily, 0);
}

TEST_F(EnvelopeSourcesRoadTest, TheDailyPopUpsWaitWhileATutorialStepShows) {
    int daily = 0;
    // Level 8 is past the level limit and 5 s is past the delay, which leaves the tutorial step as
    // the reason to wait.
    boot({.level = 8, .waitForTaps = false});
    MainPanelLinks::dailyShowSignPanel = [&daily] { ++daily; };
    HudSignLinks::isShowGuide = [] { return true; };
    runFor(5);
    EXPECT_EQ(daily, 0);
}

TEST_F(EnvelopeSourcesRoadTest, TheHudsSignButtonOpensTheSignInPanel) {
    boot({.level = 3});
    int opened = 0;
    // Counts the calls in place of opening a panel, so the test covers the way from the button to
    // the link.
    HudSignLinks::openSignPanel = [&opened] { ++opened; };
    runFor(0.6);  // the start banner fades out over the right column
    tapUi<GamePanel>("signBtn");
    EXPECT_EQ(opened, 1);
}

}  // namespace
