// The chat-app requests no screen makes (coin push, user data, game information, share), the
// statistics calls with their labels, the canned replies off the host, and the ad SDK record.
#include <nlohmann/json.hpp>

#include "bridge/ad_model.h"
#include "bridge/withdraw_history.h"
#include "platform/core/log.h"
#include "bridge_fixture.h"

namespace {

// Calls are cleared once the receivers exist, so counts in the tests start at zero whatever making
// them sent to the host.
class WechatExtrasTest : public BridgeTest {
protected:
    WechatExtrasTest() {
        makeReceivers();
        host.clearCalls();
    }
    std::vector<std::string> results;
    // Makes a callback that stores the reply behind a tag, so one list shows both which callback
    // ran and in what order. Only the pointer to the tag is kept, so pass a string literal.
    std::function<void(const std::string&)> record(const char* tag) {
        return [this, tag](const std::string& r) { results.push_back(std::string(tag) + r); };
    }
};

// Each push is answered before the next one starts. The text of the reply plays no part: success
// or failure alone decides the bool.
TEST_F(WechatExtrasTest, PushCoinsReportsTheOutcomeAsABool) {
    std::vector<bool> outcomes;
    WeChatContral::Instance().PushCoins("k", 1.5f, 7, [&](bool ok) { outcomes.push_back(ok); });
    ASSERT_EQ(host.callCount("hbCoin"), 1u);
    EXPECT_EQ(host.callsTo("hbCoin")[0].args, (wex::HostArgs{std::string("k"), 1.5f, std::int32_t{7}}));
    replyChat(true, "ok");
    WeChatContral::Instance().PushCoins("k", 1.5f, 7, [&](bool ok) { outcomes.push_back(ok); });
    replyChat(false, "no");
    EXPECT_EQ(outcomes, (std::vector<bool>{true, false}));
}

// Each request is made twice, answered once with success and once with failure. The exact result
// list proves that only the matching callback ran each time and that the first pair did not stay
// behind for the second reply.
TEST_F(WechatExtrasTest, EachRequestCallsItsMethodAndItsReplyRunsItsOwnPair) {
    struct Case {
        const char* method;
        void (WeChatContral::*request)(std::function<void(const std::string&)>, std::function<void(const std::string&)>);
    };
    const Case cases[] = {{"GetWexinName_Url", &WeChatContral::GetUserData},
                          {"getGameInfo", &WeChatContral::GetGameInfo},
                          {"weixinShare1", &WeChatContral::Share}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        results.clear();
        host.clearCalls();
        (WeChatContral::Instance().*c.request)(record("ok:"), record("fail:"));
        ASSERT_EQ(host.calls().size(), 1u);
        EXPECT_EQ(host.calls()[0], (wex::HostCall{c.method, {}}));
        replyChat(true, "a");
        (WeChatContral::Instance().*c.request)(record("ok:"), record("fail:"));
        replyChat(false, "b");
        EXPECT_EQ(results, (std::vector<std::string>{"ok:a", "fail:b"}));
    }
}

// A canned reply exists for sharing, yet the request must not use it off the host: neither
// callback runs, not even after a frame in which a late reply could arrive.
TEST_F(WechatExtrasTest, OffTheHostTheRequestsMakeNoCallAndRunNothing) {
    host.setPresent(false);
    bool ran = false;
    WeChatContral::Instance().PushCoins("k", 1, 1, [&](bool) { ran = true; });
    WeChatContral::Instance().Share([&](const std::string&) { ran = true; }, [&](const std::string&) { ran = true; });
    deliver();
    EXPECT_FALSE(ran);
    EXPECT_TRUE(host.calls().empty());
}

// The log shows labels while the host gets the raw ids and keys. An unknown event id, such as
// "nosuch", or an unknown key, such as "expand9", leaves its label empty but keeps its value, so
// nothing is dropped from the line.
TEST_F(WechatExtrasTest, LongCountEventsLogTheirLabelsAndSendTheRawTexts) {
    wex::log::Capture capture;
    Wechat::Instance().CountEvent("packrain", "expand1", "3", "expand9", "4");
    EXPECT_TRUE(capture.contains("上传数据:eventid:红包雨产出\n用户等级:3\n:4"));
    Wechat::Instance().CountEvent("nosuch", "expand2", "1", "expand3", "2", "expand5", "9");
    EXPECT_TRUE(capture.contains("上传数据:eventid:\n产出数量:1\n汽车最高等级:2\n任务id:9"));
    Wechat::Instance().CountEvent("other", "expand4", "a", "expand6", "b", "expand1", "c", "expand2", "d");
    EXPECT_TRUE(capture.contains("上传数据:eventid:其他\n等级宝箱产出:a\n最高车辆等级:b\n用户等级:c\n产出数量:d"));
    Wechat::Instance().CountEvent("e", "k", "v");
    auto calls = host.callsTo("TiXian_CountEvent");
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].args, (wex::HostArgs{"packrain", "expand1", "3", "expand9", "4"}));
    // The event id plus three key and value pairs make seven arguments, and four pairs make nine.
    EXPECT_EQ(calls[1].args.size(), 7u);
    EXPECT_EQ(calls[2].args.size(), 9u);
    EXPECT_EQ(calls[3].args, (wex::HostArgs{"e", "k", "v"}));
    EXPECT_EQ(Wechat::Instance().queued(), 0u) << "statistics wait for no reply";
    EXPECT_FALSE(Wechat::Instance().busy());
}

// Keys and event ids are looked up in separate tables, so "expand1" has a label as a key but none
// as an event id. An unknown name gives no value, which is not the same as an empty label.
TEST_F(WechatExtrasTest, LabelsOfKeysAndEventIds) {
    auto& w = Wechat::Instance();
    EXPECT_EQ(w.GetInfo("expand5"), "任务id");
    EXPECT_EQ(w.GetInfo("expand7"), std::nullopt);
    EXPECT_EQ(w.GetKeyName("luckturndoub"), "幸运转盘翻倍产出");
    EXPECT_EQ(w.GetKeyName("seniorcar"), "高级新车合成奖励");
    EXPECT_EQ(w.GetKeyName("expand1"), std::nullopt);
    EXPECT_EQ(w.playerLv, "expand1");
    EXPECT_EQ(w.Expand8, "expand8");
}

// An empty reply and no reply are different results: "hbCoin" is answered with an empty text,
// while "getGameInfo" has no answer at all. Comparing optionals keeps the two apart.
TEST(WechatCanned, RepliesOffTheHostByMethod) {
    struct Case {
        const char* method;
        std::optional<std::string> reply;
    };
    const Case cases[] = {{"weixinShare1", "分享成功"},
                          {"wxTixian", "1"},
                          {"hbCoin", ""},
                          {"IsWXLogin", "0"},
                          {"wxLogin", WeChatContral::desktopLoginText()},
                          {"GetWexinName_Url", WeChatContral::desktopLoginText()},
                          {"getGameInfo", std::nullopt},
                          {"CleanHbCoin", std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(Wechat::GetFalseAndroidInfo(c.method, 5), c.reply) << c.method;
    auto history = nlohmann::json::parse(*Wechat::GetFalseAndroidInfo("wxTixianHistory"));
    ASSERT_EQ(history["data"].size(), 2u);
    // The canned rows carry no waKey, and the history parser must accept them all the same.
    for (const auto& row : history["data"]) EXPECT_FALSE(row.contains("waKey"));
    EXPECT_TRUE(parseWithdrawHistory(history.dump())) << "the rows read as history rows";
}

TEST_F(WechatExtrasTest, OffTheHostABareCallsCannedAnswerIsDroppedWhenNothingWaits) {
    host.setPresent(false);
    // With nothing waiting, a bare call's canned answer is dropped whatever its arguments: an
    // answer is never taken as the result of a request that did not ask.
    const wex::HostArgs argForms[] = {{}, {std::int32_t{3}}, {std::int64_t{3}, std::string("x")},
                                      {std::string("12")}, {std::string("abc")}, {1.5f}};
    for (const wex::HostArgs& args : argForms) {
        results.clear();
        // The callback is set by hand without a request behind it, so if the canned answer were
        // delivered it would show up in results. ClearPending at the end of each round keeps one
        // callback from reaching into the next.
        WeChat_AndroidHelps::CompleteCallback = record("");
        Wechat::Instance().CallAndroidFunc("weixinShare1", args);
        EXPECT_TRUE(results.empty()) << args.size();
        WeChat_AndroidHelps::ClearPending();
    }
    results.clear();
    WeChat_AndroidHelps::CompleteCallback = record("");
    // Here nothing could arrive in any case, since this method has no canned answer. The final
    // check confirms that none of the bare calls reached the host.
    Wechat::Instance().CallAndroidFunc("getGameInfo");
    EXPECT_TRUE(results.empty()) << "no canned reply for that method";
    EXPECT_TRUE(host.calls().empty());
}

// Parsing the text first makes the test independent of spacing and key order. The speed is
// compared as a double, so it must keep all the digits of 1.265.
TEST(WechatMes, FixedFiguresText) {
    auto mes = nlohmann::json::parse(WeChatContral::GetMes());
    ASSERT_EQ(mes["hongbaoSpeed"].size(), 1u);
    EXPECT_EQ(mes["hongbaoSpeed"][0]["waKey"], "day7");
    EXPECT_DOUBLE_EQ(mes["hongbaoSpeed"][0]["hongbaoSpeed"].get<double>(), 1.265);
    EXPECT_EQ(mes["hongbaoSpeed"][0]["createdAt"], "");
    const auto& n = mes["numericCalculate"];
    EXPECT_EQ(n["loginDay"], 2);
    EXPECT_EQ(n["loginType"], 1);
    EXPECT_EQ(n["userLevel"], 1);
    EXPECT_EQ(n["videoNum"], 0);
    EXPECT_EQ(n["gateLevel"], 1);
    EXPECT_EQ(n["updatedAt"], "");
}

// Each name serves as getter without an argument and as setter with one. The red envelope flag is
// left alone on purpose: it has to stay off while the others change, which shows that the flags do
// not share storage.
TEST(AdModel, FlagsStartOffAndReadBackWhatWasSet) {
    AdModel m;
    EXPECT_FALSE(m.IsLoad());
    EXPECT_FALSE(m.IsRedEnvelope());
    EXPECT_FALSE(m.IsChannel());
    EXPECT_EQ(m.SDKInfo(), "");
    m.IsLoad(true);
    m.IsChannel(true);
    m.SDKInfo("sdk");
    EXPECT_TRUE(m.IsLoad());
    EXPECT_TRUE(m.IsChannel());
    EXPECT_FALSE(m.IsRedEnvelope());
    EXPECT_EQ(m.SDKInfo(), "sdk");
    EXPECT_EQ(GameVersionControl::VersionIndex, 1);
}

}  // namespace
