// Ads through the host's replies: pacing, rewarded and interstitial slots, stray and duplicate
// replies, the awaken envelope, banner and feed-ad rules.
#include "bridge/ad_pacing.h"
#include "bridge_fixture.h"

namespace {
// One row of the pacing table: the host's answer text, the count it is judged against, and the
// verdict expected.
struct PacingCase {
    const char* answer;
    int count;
    PacingVerdict verdict;
};
}  // namespace

TEST(AdPacing, StartCountAndIntervalDecideTheAd) {
    // The answer reads start#interval. An ad is due at the start count and then at every interval
    // after it: "3#2" shows at 3, 5 and 7 but not at 4, since (4 - 3) % 2 is 1. An interval of 0
    // shows at the start count alone. Spaces, signs and a third part are accepted; a missing part,
    // a fraction or a number too big for an int is malformed.
    const PacingCase cases[] = {
        {"3#2", 0, PacingVerdict::NoAd},      {"3#2", 2, PacingVerdict::NoAd},   {"3#2", 3, PacingVerdict::ShowAd},
        {"3#2", 4, PacingVerdict::NoAd},      {"3#2", 5, PacingVerdict::ShowAd}, {"3#2", 7, PacingVerdict::ShowAd},
        {"0#1", 0, PacingVerdict::ShowAd},    {"0#1", 9, PacingVerdict::ShowAd}, {"2#0", 2, PacingVerdict::ShowAd},
        {"2#0", 3, PacingVerdict::NoAd},      {"2#0", 1, PacingVerdict::NoAd},   {"5#1", 4, PacingVerdict::NoAd},
        {"5#1", 5, PacingVerdict::ShowAd},    {"1#3#9", 4, PacingVerdict::ShowAd}, {" 1 # 3 ", 4, PacingVerdict::ShowAd},
        {"+1#-3", 4, PacingVerdict::ShowAd},  {"4", 4, PacingVerdict::Malformed}, {"x#2", 4, PacingVerdict::Malformed},
        {"1#", 4, PacingVerdict::Malformed},  {"#", 0, PacingVerdict::Malformed}, {"1.5#2", 4, PacingVerdict::Malformed},
        {"99999999999#1", 0, PacingVerdict::Malformed},
        {"-2147483648#-1", 2147483647, PacingVerdict::ShowAd},  // no overflow in the count or the remainder
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.answer) + " at " + std::to_string(c.count));
        EXPECT_EQ(decidePacing(c.answer, c.count), c.verdict);
    }
}

class AdRepliesTest : public BridgeTest {
protected:
    // Creating the receivers already makes a host call. It is counted first and the call list is
    // then cleared, so each test starts from an empty list and the last test can still check the
    // count.
    AdRepliesTest() {
        makeReceivers();
        tableRequests = host.callCount("GetDynStr");
        host.clearCalls();
    }
    std::size_t tableRequests = 0;
};

TEST_F(AdRepliesTest, PacedInterstitialFollowsTheHostsAnswer) {
    struct Case {
        std::optional<std::string> answer;  // nullopt: never answered
        int count;
        bool ad;
        bool result;
        bool errorLine;
    };
    // "3#2" at 5 gives an ad and holds the result back; at 4 no ad is due, so the result runs at
    // once. A malformed answer also runs the result, with an error line in the log. Without an
    // answer neither an ad nor a result comes.
    const Case cases[] = {
        {"3#2", 5, true, false, false}, {"3#2", 4, false, true, false}, {"", 0, true, false, false},
        {"4", 4, false, true, true},    {std::nullopt, 0, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer.value_or("(none)"));
        host.clearCalls();
        // This is the count that the host's answer is judged against.
        AdControl::Instance().JoinLevelNum = c.count;
        wex::log::Capture logs;
        int results = 0;
        AdControl::Instance().Parameter("win_hb_half", 0, [&] { ++results; });
        ASSERT_EQ(host.callsTo("GetExtraParams").size(), 1u);
        if (c.answer) replyAd("CallBackAdMessage", *c.answer);
        EXPECT_EQ(host.callCount("showIntAd"), c.ad ? 1u : 0u);
        EXPECT_EQ(results, c.result ? 1 : 0);
        EXPECT_EQ(logs.contains("胜利插屏异常"), c.errorLine);
        if (c.ad) {
            replyAd("AdIntCompleteCallback");
            EXPECT_EQ(results, 1);  // the result runs when the host reports the ad done
        }
    }
}

// With ads off the two calls differ: the paced one drops its callback, so a caller must not wait
// for it, while the direct one runs its success callback at once. Neither reaches the host.
TEST_F(AdRepliesTest, PacedInterstitialDoesNothingWithAdsOffWhileDirectOneSucceedsAtOnce) {
    AdControl::Instance().isShowAd = false;
    int paced = 0, direct = 0;
    AdControl::Instance().Parameter("tx_half", 0, [&] { ++paced; });
    AdControl::Instance().ShowIntAd("exit_game", [&] { ++direct; });
    EXPECT_EQ(paced, 0);
    EXPECT_EQ(direct, 1);
    EXPECT_TRUE(host.calls().empty());
}

// Requests share one completion slot and one close slot, so the second request replaces both
// callbacks of the first, and "a" never runs.
TEST_F(AdRepliesTest, RewardedCompletionRunsTheLatestRequestOnceAndRefreshesFigures) {
    std::vector<std::string> ran;
    auto& ad = AdControl::Instance();
    ad.ShowRwAd("a_video", [&] { ran.push_back("a"); }, [&] { ran.push_back("a close"); });
    ad.ShowRwAd("b_video", [&] { ran.push_back("b"); }, [&] { ran.push_back("b close"); });
    replyAd("AdCompleteCallback");
    EXPECT_EQ(ran, std::vector<std::string>{"b"});
    // The figures are refreshed along with the completion, once per paid video, which is why the
    // duplicate reply below must leave these counts alone.
    EXPECT_EQ(userValueUpdates, 1);
    EXPECT_EQ(fills.size(), 1u);

    // A duplicate completion, and one with nothing requested, change nothing.
    replyAd("AdCompleteCallback");
    EXPECT_EQ(ran.size(), 1u);
    EXPECT_EQ(userValueUpdates, 1);
    EXPECT_EQ(fills.size(), 1u);

    // The close slot keeps its callback.
    replyAd("AdCloseCallback");
    replyAd("AdCloseCallback");
    EXPECT_EQ(ran, (std::vector<std::string>{"b", "b close", "b close"}));
}

// The slot has to be emptied before its callback runs. If it were emptied afterwards, the callback
// stored by the inner request would be wiped and the second completion would find nothing, leaving
// second at 0.
TEST_F(AdRepliesTest, CompletionThatAsksForAnotherVideoKeepsTheNewCallback) {
    int second = 0;
    auto& ad = AdControl::Instance();
    ad.ShowRwAd("first_video", [&] { ad.ShowRwAd("second_video", [&] { ++second; }); });
    replyAd("AdCompleteCallback");
    EXPECT_EQ(host.callCount("showRwAd"), 2u);
    replyAd("AdCompleteCallback");
    EXPECT_EQ(second, 1);
    EXPECT_EQ(fills.size(), 2u);
}

// Rewarded and interstitial requests share a single failure slot, so the later interstitial
// request takes it over from the video. GetEdition empties that slot as well, so the second error
// reply runs nothing.
TEST_F(AdRepliesTest, ErrorReplyRunsTheLatestFailureCallbackUntilADeviceQueryEmptiesIt) {
    std::vector<std::string> ran;
    auto& ad = AdControl::Instance();
    ad.ShowRwAd("v", nullptr, nullptr, [&] { ran.push_back("video fail"); });
    ad.ShowIntAd("i", nullptr, [&] { ran.push_back("int fail"); });
    replyAd("AdErrorCallback");
    EXPECT_EQ(ran, std::vector<std::string>{"int fail"});
    ad.GetEdition([](const std::string&) {});
    replyAd("AdErrorCallback");
    EXPECT_EQ(ran.size(), 1u);
}

// Four text requests wait side by side, and each reply must find its own callback by message name.
// The extra parameters asked for here come back under another name than the paced interstitial's
// answer.
TEST_F(AdRepliesTest, TextRepliesReachTheirSlots) {
    std::vector<std::string> got;
    auto& ad = AdControl::Instance();
    ad.GetEdition([&](const std::string& t) { got.push_back("edition " + t); });
    ad.GetAndroidID([&](const std::string& t) { got.push_back("id " + t); });
    AndroidControl::Instance().CallAndroidABFlag([&](const std::string& t) { got.push_back("ab " + t); });
    ad.GetAdIntExtraParams("p", [&](const std::string& t) { got.push_back("extra " + t); });
    replyAd("GetEdition", "1.0.3");
    replyAd("GetAndroidId", "device-7");
    replyAd("ABFlagCallback", "A");
    replyAd("IntAdExtraParamsCallback", "2#1");
    EXPECT_EQ(got, (std::vector<std::string>{"edition 1.0.3", "id device-7", "ab A", "extra 2#1"}));
}

// Unlike the close slot, this one is emptied by its first reply, so a repeated message does not
// run the handler again.
TEST_F(AdRepliesTest, DynamicInfoReplyRunsItsHandlerOnce) {
    int runs = 0;
    AdControl::Instance().GetAdIntDynamicParams([&](const std::string&) { ++runs; });
    replyAd("DynamicInfoCallback", "75.5:3.2:10");
    replyAd("DynamicInfoCallback", "75.5:3.2:10");
    EXPECT_EQ(runs, 1);
}

TEST_F(AdRepliesTest, AwakenEnvelopeOpensStepTwoNextFrameAndCreditsOnClose) {
    std::function<void()> open, closeOne, closeTwo;
    int defaultsHidden = 0, effectsHidden = 0;
    float progress = -1;
    // Stays at -1 until step two opens, which lets the test tell "not opened yet" from any real
    // amount.
    int amount = -1;
    auto& l = BridgeLinks::Get();
    l.openRedPopup3.open = [&](const std::string& video, int coins, std::function<void()> o, std::function<void()> c) {
        EXPECT_EQ(video, "game_awaken_video");
        EXPECT_EQ(coins, 0);
        open = o, closeOne = c;
    };
    l.openRedPopup3.hideDefault = [&] { ++defaultsHidden; };
    l.redTwoPopup.open = [&](float p, int a, const std::string& id, std::function<void()> c, bool addPig) {
        EXPECT_EQ(id, "双倍key");
        EXPECT_TRUE(addPig);
        progress = p, amount = a, closeTwo = c;
    };
    l.redTwoPopup.hideEffect = [&] { ++effectsHidden; };

    replyAd("AdCompleteGameAwake");
    ASSERT_TRUE(open);
    open();
    EXPECT_EQ(amount, -1);  // the amount is taken on the next frame
    world.tick();
    EXPECT_EQ(amount, 300);
    // The bar is the amount over 0.3 yuan at 10000 coins to the yuan: 300 / 3000 = 0.1.
    EXPECT_FLOAT_EQ(progress, 300.0f / (0.3f * 10000.0f));
    EXPECT_EQ(defaultsHidden, 1);
    closeTwo();
    EXPECT_EQ(credited, std::vector<int>{300});
    EXPECT_EQ(effectsHidden, 1);

    // The flag is read when the pop-up closes, not when it opens, so the same close callback
    // credits 300 the first time and nothing now.
    isCash = true;  // the withdraw button already credited it
    closeTwo();
    EXPECT_EQ(credited.size(), 1u);
    closeOne();
    EXPECT_EQ(defaultsHidden, 2);
}

// At level 1 banner requests, to show or to hide, never reach the host. At level 3 they do, but a
// feed ad takes precedence over the banner.
TEST_F(AdRepliesTest, BannerAndFeedAdRules) {
    auto& g = GameADControl::Instance();
    g.Reload();
    level = 1;
    g.Banner(true);
    g.Banner(false);
    EXPECT_TRUE(host.calls().empty());

    level = 3;
    g.ShowMsg(true, "msg");
    EXPECT_EQ(host.callCount("hideBanner"), 1u);
    EXPECT_EQ(host.callsTo("showMessageAd")[0].args, (wex::HostArgs{"msg", std::int32_t{-1}, std::int32_t{-1}}));
    g.Banner(true);  // hidden again rather than shown while the feed ad is up
    EXPECT_EQ(host.callCount("showBanner"), 0u);
    EXPECT_EQ(host.callCount("hideBanner"), 2u);
    // Taking the feed ad down does not bring the banner back by itself; it shows only after the
    // next Banner(true).
    g.ShowMsg(false, "msg");
    EXPECT_EQ(host.callCount("hideMessageAd"), 1u);
    EXPECT_EQ(host.callCount("showBanner"), 0u);
    g.Banner(true);
    EXPECT_EQ(host.callCount("showBanner"), 1u);
}

// Reload alone is enough to leave a record in the store. The splash has no once-only gate, so two
// requests make two host calls.
TEST_F(AdRepliesTest, SplashIsAskedForAtEveryStartAndTheRecordExists) {
    auto& g = GameADControl::Instance();
    g.Reload();
    EXPECT_TRUE(store_.Has("GameADControl"));
    g.ShowSplash();
    g.ShowSplash();
    EXPECT_EQ(host.callCount("showSplash"), 2u);
}

// Uses the count taken in the fixture's constructor, because the call itself was cleared from the
// list there.
TEST_F(AdRepliesTest, ReceiverAsksForTheCoefficientTableWhenCreated) {
    EXPECT_EQ(tableRequests, 1u);
}
