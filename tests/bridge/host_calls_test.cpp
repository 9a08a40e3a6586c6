// Every host call form: method name and argument shape on the host, nothing sent off it or with
// the switch off, and the fallbacks that run inside the request.
#include <functional>

#include "bridge_fixture.h"

using wex::HostArgs;
using wex::HostCall;

namespace {

// One row of the table that three tests share: a request, the exact call it must cause and whether
// the ad switch governs it. A new call form added here is checked on the host, with ads off and
// off the host.
struct CallCase {
    const char* name;
    std::function<void()> request;
    HostCall expected;
    bool switched;  // made only while ads are on
};

std::vector<CallCase> callCases() {
    // These name the Instance functions, not the objects, so each lambda fetches its singleton
    // when it runs and not when the table is built.
    auto& ad = AdControl::Instance;
    auto& ac = AndroidControl::Instance;
    // Argument types belong to the expected call, hence the explicit widths: a feed ad position is
    // 32 bits and a game time 64. An empty text is mostly left out, giving no arguments, but the
    // pacing query sends it as one empty string, which sets it apart from the extra params query
    // to the same method. PlayShock(300) becomes the list {0, 300} followed by -1.
    return {
        {"rewarded", [&] { ad().ShowRwAd("win_hb_video", nullptr); }, {"showRwAd", {"win_hb_video"}}, true},
        {"rewarded empty placement", [&] { ad().ShowRwAd("", nullptr); }, {"showRwAd", {}}, true},
        {"interstitial", [&] { ad().ShowIntAd("exit_game"); }, {"showIntAd", {"exit_game"}}, true},
        {"interstitial empty placement", [&] { ad().ShowIntAd(""); }, {"showIntAd", {}}, true},
        {"pacing query empty placement", [&] { ad().GetServerMessage("", nullptr, nullptr); },
         {"GetExtraParams", {std::string()}}, true},
        {"extra params", [&] { ad().GetAdIntExtraParams("", nullptr); }, {"GetExtraParams", {}}, false},
        {"splash", [&] { ad().ShowSplash(); }, {"showSplash", {}}, true},
        {"open or install", [&] { ad().ShowOpenOrInstallAppDialog(); }, {"showOpenOrInstallAppDialog", {}}, true},
        {"banner", [&] { ad().ShowBanner(); }, {"showBanner", {}}, true},
        {"hide banner", [&] { ad().HideBanner(); }, {"hideBanner", {}}, true},
        {"feed ad", [&] { ad().ShowMessageAd("msg", -1, -1); }, {"showMessageAd", {"msg", std::int32_t{-1}, std::int32_t{-1}}}, true},
        {"feed ad empty key", [&] { ad().ShowMessageAd("", 3, 4); }, {"showMessageAd", {}}, true},
        {"hide feed ad", [&] { ad().HideMessageAd(); }, {"hideMessageAd", {}}, true},
        {"feed ad size", [&] { ad().SetMessageAdWithDP(10, 20); }, {"setMessageAdSizeDP", {std::int32_t{10}, std::int32_t{20}}}, true},
        {"protocol", [&] { ad().ShowProtocol(); }, {"showProtocol", {}}, true},
        {"user", [&] { ad().ShowUser(); }, {"showUser", {}}, true},
        {"event", [&] { ad().SendEvent("level_win"); }, {"umengOnEvent", {"level_win"}}, true},
        {"event with label", [&] { ad().SendEvent("level_win", "7"); }, {"umengOnEvent", {"level_win", "7"}}, true},
        {"um statistics", [&] { ad().UMStatistics("x", std::string("3")); }, {"UMOnEvent", {"x", "3"}}, true},
        {"um statistics empty count", [&] { ad().UMStatistics("x", std::string()); }, {"UMOnEvent", {"x"}}, true},
        {"level event", [&] { ad().MySendEvent("12", 2, 95); }, {"myOnEvent", {"12", std::int32_t{2}, std::int32_t{95}}}, true},
        {"vibrate", [&] { ad().CallShake(); }, {"vibrate", {}}, false},
        {"shock", [&] { ac().PlayShock(300); }, {"StartShock", {std::vector<std::int64_t>{0, 300}, std::int32_t{-1}}}, false},
        {"coefficient table", [&] { ad().InitRoatContrl(); }, {"GetDynStr", {}}, false},
        {"dynamic info", [&] { ad().GetAdIntDynamicParams(nullptr); }, {"GetDynamicInfo", {}}, false},
        {"dynamic info 2", [&] { ad().GetAdIntDynamicParams2(nullptr); }, {"GetDynamicInfo2", {}}, false},
        {"dynamic config", [&] { ad().GetConfigParams(nullptr); }, {"GetDynamicConfig", {}}, false},
        {"dynamic url", [&] { ad().GetConfigUrlParams(nullptr, nullptr); }, {"GetDynamicUrl", {}}, false},
        {"ab flag", [&] { ac().CallAndroidABFlag(nullptr); }, {"GetABFlag", {}}, false},
        {"edition", [&] { ad().GetEdition(nullptr); }, {"GetEdition", {}}, false},
        {"android id", [&] { ad().GetAndroidID(nullptr); }, {"GetAndroidId", {}}, false},
        {"game time", [&] { ad().RYGameTime(1234567890123); }, {"ryGameTime", {std::int64_t{1234567890123}}}, false},
        {"my login", [&] { ad().MyOnLogin(); }, {"myLogin", {}}, false},
        {"quit", [&] { ad().Quit(); }, {"quit", {}}, true},
        {"end mission", [&] { ac().CallAndroidEndMissionFunc("end", "l3", true, "none"); }, {"end", {"l3", true, "none"}}, false},
        {"start mission", [&] { ac().CallAndroidStartMissionFunc("start", "l3"); }, {"start", {"l3"}}, false},
    };
}

}  // namespace

// Calls are cleared before each request, so exactly one must follow. The count is asserted before
// the comparison because indexing an empty list would be undefined behaviour.
TEST_F(BridgeTest, EveryCallFormSendsItsMethodAndArgumentsOnTheHost) {
    for (const auto& c : callCases()) {
        SCOPED_TRACE(c.name);
        host.clearCalls();
        c.request();
        ASSERT_EQ(host.calls().size(), 1u);
        EXPECT_EQ(host.calls()[0], c.expected);
    }
}

// Calls outside the switch must still go out exactly once, so the test also fails if the switch
// starts to cover more than it should.
TEST_F(BridgeTest, SwitchedCallsAreNotMadeWithAdsOff) {
    AdControl::Instance().isShowAd = false;
    for (const auto& c : callCases()) {
        SCOPED_TRACE(c.name);
        host.clearCalls();
        c.request();
        EXPECT_EQ(host.calls().size(), c.switched ? 0u : 1u);
    }
}

// Calls are not cleared between requests, so the one check at the end covers the whole table. Many
// rows pass null callbacks, which the paths off the host therefore have to accept.
TEST_F(BridgeTest, NothingIsSentOffTheHost) {
    host.setPresent(false);
    for (const auto& c : callCases()) {
        SCOPED_TRACE(c.name);
        c.request();
    }
    EXPECT_TRUE(host.calls().empty());
}

// No frame is run here, so each callback must have run before its request returned, in the order
// of the requests. Queries get fixed texts: "10:10:10" for the dynamic info and "B" for the flag.
// The config request takes its second callback, the one for having no config.
TEST_F(BridgeTest, FallbacksRunInsideTheRequestOffTheHost) {
    host.setPresent(false);
    auto& ad = AdControl::Instance();
    std::vector<std::string> ran;
    ad.ShowRwAd("bs_add_video", [&] { ran.push_back("video"); });
    ad.ShowIntAd("exit_game", [&] { ran.push_back("int"); });
    ad.GetAdIntDynamicParams([&](const std::string& t) { ran.push_back("dyn " + t); });
    AndroidControl::Instance().CallAndroidABFlag([&](const std::string& t) { ran.push_back("ab " + t); });
    ad.GetConfigUrlParams(nullptr, [&] { ran.push_back("no config"); });
    EXPECT_EQ(ran, (std::vector<std::string>{"video", "int", "dyn 10:10:10", "ab B", "no config"}));
    // Only the rewarded video counts as watched: the figures are refreshed once, and one lottery
    // fill is added with the 0.8 that the fake lotreyFillPro returns.
    EXPECT_EQ(userValueUpdates, 1);
    EXPECT_EQ(fills, std::vector<float>{0.8f});
}

// The inner request is made while the outer handler is still running. Its answer has to come
// between the two outer entries, neither held back until the outer handler ends nor lost.
TEST_F(BridgeTest, DynamicInfoHandlerThatAsksAgainIsAnsweredBeforeTheFirstRequestReturns) {
    host.setPresent(false);
    std::vector<std::string> order;
    AdControl::Instance().GetAdIntDynamicParams([&](const std::string&) {
        order.push_back("first");
        AdControl::Instance().GetAdIntDynamicParams2([&](const std::string&) { order.push_back("second"); });
        order.push_back("first done");
    });
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "first done"}));
}

// With ads off, a null callback means that nothing is completed and so no fill is added. With a
// callback the request completes at once and adds one fill.
TEST_F(BridgeTest, AdsOffRewardedCompletesAndFillsOnlyWithACallback) {
    auto& ad = AdControl::Instance();
    ad.isShowAd = false;
    ad.ShowRwAd("bs_add_video", nullptr);
    EXPECT_TRUE(fills.empty());
    int done = 0;
    ad.ShowRwAd("bs_add_video", [&] { ++done; });
    EXPECT_EQ(done, 1);
    EXPECT_EQ(fills.size(), 1u);
    // This is where ads off differs from being off the host: there the same request also refreshes
    // the figures.
    EXPECT_EQ(userValueUpdates, 0);  // the figures are not refreshed without a watched video
}

TEST_F(BridgeTest, AwakePermissionIsClearedByRequestsThatSendThePlayerAway) {
    auto& ad = AdControl::Instance();
    host.setPresent(false);  // also off the host
    for (auto request : std::vector<std::function<void()>>{[&] { ad.ShowRwAd("x", nullptr); },
                                                           [&] { ad.ShowIntAd("x"); }, [&] { ad.ShowProtocol(); },
                                                           [&] { ad.ShowUser(); }}) {
        // Set again for every request, since the one before has just cleared it and the check
        // would otherwise pass by itself.
        ad.canAwake = true;
        request();
        EXPECT_FALSE(ad.canAwake);
    }
    // With ads off the protocol page is not opened, the player does not leave, and the permission
    // must stay as it was.
    ad.isShowAd = false;
    ad.canAwake = true;
    ad.ShowProtocol();
    EXPECT_TRUE(ad.canAwake);
}

// The first two attempts send nothing and must not be marked as sent either, or the milestone
// would be lost once the host is there with ads on. After that, 2 asked for twice gives one call,
// and 4 still goes out because each number is tracked separately.
TEST_F(BridgeTest, ConversionMilestoneIsSentOncePerInstallAndOnlyOnTheHostWithAdsOn) {
    auto& ad = AdControl::Instance();
    ad.isShowAd = false;
    ad.SdkSendEvent(2);
    ad.isShowAd = true;
    host.setPresent(false);
    ad.SdkSendEvent(2);
    EXPECT_TRUE(sdkSent.empty());
    host.setPresent(true);
    ad.SdkSendEvent(2);
    ad.SdkSendEvent(2);
    ad.SdkSendEvent(4);
    EXPECT_EQ(host.callsTo("SubmitEvent1To5"),
              (std::vector<HostCall>{{"SubmitEvent1To5", {std::int32_t{2}}}, {"SubmitEvent1To5", {std::int32_t{4}}}}));
    EXPECT_EQ(sdkSent, (std::vector<int>{2, 4}));
}

// The fixture has already installed its fakes, so they are removed again here. Off the host the
// rewarded request completes on the spot and reaches an empty link, which must surface as a
// GameError to the caller and not as a crash.
TEST_F(BridgeTest, MissingLinkEndsTheActionWithAGameError) {
    BridgeLinks::Reset();
    host.setPresent(false);
    EXPECT_THROW(AdControl::Instance().ShowRwAd("x", [] {}), wex::GameError);
    EXPECT_THROW(GameADControl::Instance().Banner(true), wex::GameError);
}
