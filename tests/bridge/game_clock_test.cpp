// The server clock against a local HTTP server answering the timestamp request.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "bridge/game_clock.h"
#include "bridge/server_time.h"
#include "platform/core/log.h"
#include "platform/net/http_client.h"
#include "platform/scene/world.h"

using namespace std::chrono_literals;
using GameTime::GameClock;
using GameTime::GameClockServerLoadState;
using GameTime::GameUseTime;
using wex::DateTime;

namespace {

// The handler runs on a thread of the HTTP server while the test changes the answer from its own,
// so status, body and the slow flag are read and written under mutex_.
class TimeServer {
public:
    TimeServer() {
        server_.Get(GameTime::MGameClock::kTimestampPath, [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(mutex_);
            // Waiting gives up the mutex, so answer() and the destructor can still take it. The
            // hold of 3 s has to outlast the client's read timeout, or the slow case would get a
            // valid answer.
            if (slow_) released_.wait_for(lock, 3s, [&] { return release_; });
            res.status = status_;
            res.set_content(body_, "text/plain");
        });
        // The port is bound before the thread starts, so port_ is already known when base() is
        // called. The constructor then returns only once the server reports that it is running.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(1ms);
    }
    // A held handler is released first, since stopping and joining could otherwise wait out the
    // rest of its 3 s. The join comes before the members go, because the handler uses the mutex
    // and the answer fields.
    ~TimeServer() {
        {
            std::lock_guard lock(mutex_);
            release_ = true;
        }
        released_.notify_all();
        server_.stop();
        thread_.join();
    }
    // Changes the answer for requests handled from now on. A request that is still being held is
    // not woken by this, as its wait looks only at release_.
    void answer(int status, std::string body, bool slow = false) {
        std::lock_guard lock(mutex_);
        status_ = status, body_ = std::move(body), slow_ = slow;
    }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::condition_variable released_;
    bool release_ = false, slow_ = false;
    int status_ = 200;
    std::string body_;
};

// A port nothing listens on.
int closedPort() {
    httplib::Server s;
    return s.bind_to_any_port("127.0.0.1");
}

// Fixes the device clock at 08:00 UTC and the zone at UTC+8, so device local time is 16:00 on the
// same day whatever machine runs the test.
class GameClockTest : public ::testing::Test {
protected:
    GameClockTest() : device_(DateTime(2024, 3, 1, 8, 0, 0, wex::DateTimeKind::Utc)), zone_(8 * 3600) {
        GameClock::Reset();
        // The address and the options are static and shared by the whole process, so they are kept
        // here and put back in the destructor. The shortened timeouts must run out before the
        // server's 3 s hold does.
        savedBase_ = GameClock::ServerBaseUrl;
        savedOptions_ = GameClock::RequestOptions;
        GameClock::RequestOptions.connectTimeout = 300'000;
        GameClock::RequestOptions.readTimeout = 300'000;
    }
    ~GameClockTest() override {
        GameClock::Reset();
        GameClock::ServerBaseUrl = savedBase_;
        GameClock::RequestOptions = savedOptions_;
    }
    // Ticks the world until the clock has its answer (or a few seconds passed).
    void awaitAnswer() {
        // The answer arrives over a real connection but is taken up in a world tick, so the loop
        // both ticks and sleeps. At the deadline it simply returns with the state still None, and
        // the caller's check of the state then fails.
        auto deadline = std::chrono::steady_clock::now() + 5s;
        while (GameClock::ServerLoadTimeState.value() == GameClockServerLoadState::None &&
               std::chrono::steady_clock::now() < deadline) {
            world.tick();
            std::this_thread::sleep_for(2ms);
        }
    }
    DateTime deviceLocalNow() const { return DateTime::Now(); }

    wex::World world;
    wex::ScopedDeviceClock device_;
    wex::ScopedZoneOffset zone_;
    TimeServer server;
    std::string savedBase_;
    wex::HttpOptions savedOptions_;
};

// 2023-11-14 22:13:20 UTC, seen at UTC+8.
const DateTime kServerLocal(2023, 11, 15, 6, 13, 20);

}  // namespace

// Ten digits are read as seconds and thirteen as milliseconds, and quotes or spaces around the
// number are ignored. The third case also shows that the 123 ms are kept.
TEST_F(GameClockTest, ReceivedTimeAnchorsTheClockInSecondsOrMilliseconds) {
    struct Case {
        const char* body;
        DateTime anchor;
    };
    const Case cases[] = {
        {"1700000000", kServerLocal},
        {"\"1700000000000\"", kServerLocal},
        {" 1700000000123 ", kServerLocal.AddMilliseconds(123)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        GameClock::Reset();
        server.answer(200, c.body);
        GameClock::ServerBaseUrl = server.base();
        GameClock::Init(GameUseTime::ServerTime);
        awaitAnswer();
        ASSERT_EQ(GameClock::ServerLoadTimeState.value(), GameClockServerLoadState::Success);
        // Dividing both tick counts by 10'000 drops their finest digits, so a rounding difference
        // below that step does not fail the comparison.
        EXPECT_EQ(GameClock::EnterGameTime().Ticks() / 10'000, c.anchor.Ticks() / 10'000);
        // The world is not remade between the cases while the clock is reset, so the uptime keeps
        // growing. The received time is therefore the anchor for the world's start, and the
        // present is that anchor plus the whole uptime.
        double uptime = world.clock().seconds();
        EXPECT_NEAR((GameClock::NowTime() - GameClock::EnterGameTime()).TotalSeconds(), uptime, 1e-3);
    }
}

// However the request fails, the outcome is the same: state Faild, a log line, the device's time
// and an anchor still at the minimum. "1700000000.5" has twelve characters, so it is taken as
// milliseconds, about 19.7 days after the epoch, and refused as too early.
TEST_F(GameClockTest, FailuresLeaveTheClockOnTheDeviceTime) {
    struct Case {
        const char* name;
        int status;
        const char* body;
        bool slow;
        bool refused;
    };
    const Case cases[] = {
        {"garbage", 200, "soon", false, false},
        {"empty", 200, "", false, false},
        {"error status", 500, "1700000000", false, false},
        {"not found", 404, "1700000000", false, false},
        {"huge", 200, "1e300", false, false},
        {"infinity", 200, "Infinity", false, false},
        {"negative", 200, "-5", false, false},
        {"zero: a reset server clock", 200, "0", false, false},
        {"1970-01-21: twelve characters read as milliseconds", 200, "1700000000.5", false, false},
        {"slow past the timeout", 200, "1700000000", true, false},
        {"refused", 200, "", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameClock::Reset();
        server.answer(c.status, c.body, c.slow);
        GameClock::ServerBaseUrl = c.refused ? "http://127.0.0.1:" + std::to_string(closedPort()) : server.base();
        // Made before Init so that a failure logged at once is caught, and inside the loop so that
        // a line from an earlier case cannot satisfy the check.
        wex::log::Capture logs;
        GameClock::Init(GameUseTime::ServerTime);
        EXPECT_EQ(GameClock::NowTime(), deviceLocalNow());  // before any answer
        awaitAnswer();
        EXPECT_EQ(GameClock::ServerLoadTimeState.value(), GameClockServerLoadState::Faild);
        EXPECT_TRUE(logs.contains("时钟失败"));
        EXPECT_EQ(GameClock::NowTime(), deviceLocalNow());
        EXPECT_EQ(GameClock::EnterGameTime(), DateTime::MinValue());
    }
}

// With an empty address the failure is settled inside Init: the state is checked without a single
// tick in between.
TEST_F(GameClockTest, NoServerConfiguredMakesNoRequestAndFollowsTheDevice) {
    GameClock::ServerBaseUrl.clear();
    GameClock::Init(GameUseTime::ServerTime);
    EXPECT_EQ(world.service<wex::HttpClient>().inFlight(), 0u);
    EXPECT_EQ(GameClock::ServerLoadTimeState.value(), GameClockServerLoadState::Faild);
    EXPECT_EQ(GameClock::NowTime(), deviceLocalNow());
}

// The fixture has only reset the clock, so these reads happen without an Init. They must give a
// usable time and report the system clock as the source.
TEST_F(GameClockTest, ReadBeforeInitIsTheDeviceClock) {
    EXPECT_EQ(GameClock::NowTime(), deviceLocalNow());
    EXPECT_EQ(GameClock::Current().GameUseTimeType(), GameUseTime::SystemTime);
}

// System time needs no answer, so Init reports success at once. The published value is a separate
// matter: it stays at the minimum until the ticker first fires after half a second of world time.
TEST_F(GameClockTest, TickerPublishesNowEveryHalfSecond) {
    GameClock::Init(GameUseTime::SystemTime);
    EXPECT_EQ(GameClock::ServerLoadTimeState.value(), GameClockServerLoadState::Success);
    EXPECT_EQ(GameClock::NowTimeListening.value(), DateTime::MinValue());
    world.runFor(0.5);
    EXPECT_EQ(GameClock::NowTimeListening.value(), deviceLocalNow());
}

// The earliest accepted second is 1609459200, the start of 2021 in UTC, and one second less is
// refused. Status 204 passes and 301 does not, so any success code will do but a redirect will
// not. With the zone at 0 the expected dates can be written in UTC.
TEST(ServerTime, OnlyUsableAnswersGiveATime) {
    wex::ScopedZoneOffset utc(0);
    EXPECT_FALSE(parseServerTime(200, "0")) << "a reset server clock is no time";
    EXPECT_FALSE(parseServerTime(200, "1609459199")) << "2020-12-31 23:59:59, before the game came out";
    EXPECT_EQ(parseServerTime(200, "1609459200"), DateTime(2021, 1, 1));
    EXPECT_EQ(parseServerTime(200, "\"1609459200000\""), DateTime(2021, 1, 1));
    EXPECT_EQ(parseServerTime(204, "1700000000"), DateTime(2023, 11, 14, 22, 13, 20));
    EXPECT_FALSE(parseServerTime(301, "1700000000"));
    // 253402300800000 ms is the first instant of the year 10000, one past what the date type can
    // hold.
    EXPECT_FALSE(parseServerTime(200, "253402300800000"));  // past 9999
    EXPECT_FALSE(parseServerTime(200, "1,700,000,000"));
    EXPECT_FALSE(parseServerTime(200, "NaN"));
}
