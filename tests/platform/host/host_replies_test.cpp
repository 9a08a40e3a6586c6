/*
 * Follows replies from the host platform into the game world. A reply names an object, a method
 * and a text; it waits until world.tick() looks up the object and passes the text to the handler
 * registered on its HostReceiver. The fixture installs a scripted host and collects deliveries in
 * a list, so its tests post replies, tick, and compare. The two tests without the fixture cover
 * installing and removing a host, and how the scripted host records calls and answers them.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/core/log.h"
#include "platform/host/host_receiver.h"
#include "platform/host/scripted_host.h"

using namespace wex;

namespace {

class HostRepliesTest : public ::testing::Test {
protected:
    HostRepliesTest() : installed(scripted) {
        helper = world.createObject("AndroidHelper");
        auto& r = helper->AddComponent<HostReceiver>();
        // The names are string literals, so the copied pointer m stays valid after the loop. An
        // entry is the method, a colon and the text, so a reply without text shows up as
        // "AdCompleteCallback:".
        for (const char* m : {"ABFlagCallback", "GetDynString", "AdCompleteCallback"})
            r.on(m, [this, m](const std::string& text) { received.push_back(std::string(m) + ":" + text); });
        world.tick();  // the receiver wakes and starts the delivery service
    }
    // Declaration order matters here. The installed host refers to scripted and so comes after it,
    // and world comes last so that it is destroyed first, while its host is still in place.
    ScriptedHost scripted;
    ScopedHost installed;
    World world;
    GameObject* helper = nullptr;
    std::vector<std::string> received;
};

TEST_F(HostRepliesTest, RepliesArriveOnTheNextFrameInArrivalOrder) {
    // The posting order differs from the order in which the fixture registered its handlers, so
    // the result can't come from registration order.
    scripted.reply("AndroidHelper", "GetDynString", "[1]");
    scripted.reply("AndroidHelper", "ABFlagCallback", "A");
    scripted.reply("AndroidHelper", "AdCompleteCallback");
    EXPECT_TRUE(received.empty()) << "nothing is delivered outside the frame";
    world.tick();
    EXPECT_EQ(received, (std::vector<std::string>{"GetDynString:[1]", "ABFlagCallback:A", "AdCompleteCallback:"}));
}

// No call was made beforehand, and both copies still arrive. Replies are not matched to requests
// or merged, so a handler has to cope with repeats.
TEST_F(HostRepliesTest, DuplicateAndUnaskedRepliesAreDeliveredEachTime) {
    scripted.reply("AndroidHelper", "AdCompleteCallback");
    scripted.reply("AndroidHelper", "AdCompleteCallback");
    world.tick();
    EXPECT_EQ(received.size(), 2u);
}

TEST_F(HostRepliesTest, ReplyToMissingObjectOrMethodIsLoggedWithoutItsTextAndDropped) {
    log::Capture capture;
    scripted.reply("Nobody", "ABFlagCallback", "PRIVATE-1");
    scripted.reply("AndroidHelper", "NoSuchMethod", "PRIVATE-2");
    scripted.reply("AndroidHelper", "ABFlagCallback", "B");
    world.tick();
    EXPECT_EQ(received, (std::vector<std::string>{"ABFlagCallback:B"}));
    // Three replies give two log lines, because the deliverable one adds none. The assertion stops
    // the test before the indexing below if lines are absent.
    ASSERT_EQ(capture.lines().size(), 2u);
    EXPECT_NE(capture.lines()[0].text.find("Nobody"), std::string::npos);
    EXPECT_NE(capture.lines()[1].text.find("NoSuchMethod"), std::string::npos);
    // A reply's text may be private, so the log may name the target but must not contain the text.
    for (const auto& l : capture.lines()) EXPECT_EQ(l.text.find("PRIVATE"), std::string::npos) << l.text;
}

TEST_F(HostRepliesTest, InactiveObjectReceivesNothing) {
    log::Capture capture;
    // The active state at delivery decides: the object and its handler both exist, yet the reply
    // is dropped and logged.
    helper->SetActive(false);
    scripted.reply("AndroidHelper", "ABFlagCallback", "A");
    world.tick();
    EXPECT_TRUE(received.empty());
    EXPECT_TRUE(capture.contains("dropped"));
}

TEST_F(HostRepliesTest, ObjectIsFoundByPathToo) {
    GameObject* child = world.createObject("WeChat_AndroidHelps", helper);
    std::string got;
    // This receiver has not been through a frame yet, so the single tick below has to both ready
    // it and deliver the reply.
    child->AddComponent<HostReceiver>().on("OnCompleteCallback", [&](const std::string& t) { got = t; });
    scripted.reply("AndroidHelper/WeChat_AndroidHelps", "OnCompleteCallback", "ok");
    world.tick();
    EXPECT_EQ(got, "ok");
}

TEST_F(HostRepliesTest, FailingHandlerEndsOnlyItsReply) {
    // Registering a method again replaces its handler. If the fixture's handler still ran,
    // "GetDynString:garbage" would be in the list as well.
    helper->GetComponent<HostReceiver>()->on("GetDynString", [](const std::string&) { throw GameError("bad table"); });
    log::Capture capture;
    scripted.reply("AndroidHelper", "GetDynString", "garbage");
    scripted.reply("AndroidHelper", "ABFlagCallback", "A");
    // The GameError must not escape from tick(): it is caught around the single reply and logged,
    // and delivery goes on with the next one.
    world.tick();
    EXPECT_EQ(received, (std::vector<std::string>{"ABFlagCallback:A"}));
    EXPECT_TRUE(capture.contains("bad table"));
}

TEST_F(HostRepliesTest, ReplyPostedByAHandlerWaitsForTheNextFrame) {
    // The handler posts while replies are being delivered. That reply belongs to the next batch,
    // so a handler that keeps answering itself can't trap the world inside one frame.
    helper->GetComponent<HostReceiver>()->on("GetDynString", [&](const std::string&) {
        received.push_back("first");
        scripted.reply("AndroidHelper", "ABFlagCallback", "again");
    });
    scripted.reply("AndroidHelper", "GetDynString");
    world.tick();
    EXPECT_EQ(received, (std::vector<std::string>{"first"}));
    world.tick();
    EXPECT_EQ(received, (std::vector<std::string>{"first", "ABFlagCallback:again"}));
}

TEST_F(HostRepliesTest, RepliesFromOtherThreadsKeepEachThreadsOrder) {
    constexpr int kThreads = 4, kEach = 300;
    std::vector<std::pair<int, int>> got;
    // A text such as "2:17" becomes the pair (2, 17): the sending thread and its running number.
    helper->GetComponent<HostReceiver>()->on("Seq", [&](const std::string& t) {
        auto colon = t.find(':');
        got.emplace_back(std::stoi(t.substr(0, colon)), std::stoi(t.substr(colon + 1)));
    });
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            // Four threads post at once while the main thread ticks, so reply() is used
            // concurrently with itself and with delivery. t is captured by value because the loop
            // variable moves on.
            for (int i = 0; i < kEach; ++i) scripted.reply("AndroidHelper", "Seq", std::to_string(t) + ":" + std::to_string(i));
        });
    // Ticking overlaps with the posting threads. The limit of 50 frames keeps the loop finite, and
    // it may end before all 1200 replies have been posted.
    for (int frame = 0; frame < 50 && got.size() < kThreads * kEach; ++frame) world.tick();
    for (auto& th : threads) th.join();
    // After the joins nothing more can be posted, so one further tick collects whatever the loop
    // left behind.
    world.tick();
    ASSERT_EQ(got.size(), static_cast<std::size_t>(kThreads * kEach));
    std::vector<int> next(kThreads, 0);
    // next[t] is the number expected from thread t. Threads may interleave freely, but each one's
    // numbers must run from 0 without a gap or repeat.
    for (auto [t, i] : got) ASSERT_EQ(i, next[t]++) << "thread " << t;
}

TEST(HostActivity, DesktopHasNoHostAndInstalledHostIsRestored) {
    EXPECT_FALSE(kPlatformHasHost);
    EXPECT_FALSE(hostPresent());
    // host() gives a usable object even when no host is present, so this call needs no check
    // beforehand.
    host().call("showRwAd", {});  // goes nowhere, returns at once
    {
        ScriptedHost scripted;
        ScopedHost installed(scripted);
        EXPECT_TRUE(hostPresent());
        EXPECT_EQ(&host(), &scripted);
        // Presence is the installed host's own answer, so a host can be installed and still report
        // itself absent.
        scripted.setPresent(false);
        EXPECT_FALSE(hostPresent());
    }
    EXPECT_FALSE(hostPresent());
}

TEST(ScriptedHost, RecordsCallsWithTypedArgumentsAndAnswersThroughResponders) {
    ScriptedHost scripted;
    // The responder runs in answer to the recorded call, and its reply goes to the mailbox like
    // one posted from outside.
    scripted.respond("GetABFlag", [](const HostCall&, ScriptedHost& h) { h.reply("AndroidHelper", "ABFlagCallback", "A"); });
    // The argument types are spelled out because the type is recorded along with the value, and
    // the checks below look at both.
    scripted.call("showMessageAd", {std::string("main_msg"), std::int32_t{-1}, std::int32_t{-1}});
    scripted.call("StartShock", {std::vector<std::int64_t>{0, 300}, std::int32_t{-1}});
    scripted.call("ryGameTime", {std::int64_t{1700000000000}});
    scripted.call("myOnEvent", {std::string("12"), std::int32_t{2}, std::int32_t{95}});
    scripted.call("GetABFlag", {});
    scripted.call("anything", {true, 1.5f});

    auto calls = scripted.calls();
    ASSERT_EQ(calls.size(), 6u);
    EXPECT_EQ(calls[0], (HostCall{"showMessageAd", {std::string("main_msg"), std::int32_t{-1}, std::int32_t{-1}}}));
    EXPECT_TRUE(std::holds_alternative<std::vector<std::int64_t>>(calls[1].args[0]));
    EXPECT_TRUE(std::holds_alternative<std::int64_t>(calls[2].args[0])) << "a long stays a 64-bit argument";
    EXPECT_NE(calls[2].args[0], HostArg(std::int32_t{0}));
    EXPECT_EQ(scripted.callCount("GetABFlag"), 1u);
    EXPECT_TRUE(scripted.callsTo("GetABFlag")[0].args.empty());

    // This test has no world to deliver anything, so the replies are taken straight from the
    // mailbox.
    auto replies = scripted.mailbox().takeAll();
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].method, "ABFlagCallback");
    EXPECT_EQ(replies[0].text, "A");
    scripted.clearCalls();
    EXPECT_TRUE(scripted.calls().empty());
}

}  // namespace
