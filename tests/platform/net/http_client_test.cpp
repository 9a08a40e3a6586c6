/*
 * Runs the HTTP client over real sockets, mostly against small servers on the loopback address, to
 * check results, timeouts, size limits, cancelling and shutdown. A request is started with get(),
 * and its callback runs from world.tick() on the ticking thread, so the tests tick until a result
 * arrives or a deadline passes. The last group uses a server that sends one byte at a time, which
 * keeps a request busy while it is cancelled, timed out or destroyed together with its world.
 */
#include "platform/net/http_client.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <condition_variable>
#include <mutex>
#include <thread>

using namespace wex;
using namespace std::chrono_literals;

namespace {

// A server on 127.0.0.1 for the test's lifetime.
class LocalServer {
public:
    // Routes are set up before the server listens. It binds to a free port chosen by the system
    // and accepts on its own thread, and the constructor returns once the server is running, so a
    // test's first request can't come too early.
    LocalServer() {
        server_.Get("/api/apps/game/timestamp.action",
                    [](const httplib::Request&, httplib::Response& res) { res.set_content("\"1700000000\"", "text/plain"); });
        server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("not here", "text/plain");
        });
        server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(mutex_);
            // Holds the answer back for up to three seconds, or until the destructor sets
            // release_, so that shutting down does not have to wait out the full time.
            released_.wait_for(lock, 3s, [&] { return release_; });
            res.set_content("late", "text/plain");
        });
        // A body set this way is sent with its length, so a client can tell from the headers that
        // it is too big.
        server_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(256 * 1024, 'x'), "application/octet-stream");
        });
        server_.Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
            // Sends the same 256 KiB as 16 chunks of 16 KiB, but with no length announced, so the
            // size shows up just by counting what arrives.
            res.set_chunked_content_provider("application/octet-stream", [](std::size_t, httplib::DataSink& sink) {
                std::string chunk(16 * 1024, 'y');
                // A failed write means that the client has hung up, as it may once its cap is
                // passed; the answer then ends early.
                for (int i = 0; i < 16; ++i)
                    if (!sink.write(chunk.data(), chunk.size())) return false;
                sink.done();
                return true;
            });
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(1ms);
    }
    ~LocalServer() {
        {
            // The flag changes under the mutex so that a handler between its check and its wait
            // can't miss the wake-up.
            std::lock_guard lock(mutex_);
            release_ = true;
        }
        released_.notify_all();
        // Waiting handlers are woken first, then the server stops, then the thread is joined.
        // Destroying a thread that is still joinable would end the program.
        server_.stop();
        thread_.join();
    }
    std::string url(std::string_view path) const { return "http://127.0.0.1:" + std::to_string(port_) + std::string(path); }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable released_;
    bool release_ = false;
};

// A port that is bound but not listening: connecting to it is refused at once.
class RefusingPort {
public:
    // The port in addr is left at zero, which asks the system for a free one, and getsockname then
    // reads back which it was. Keeping the socket open reserves the port, and leaving out listen()
    // is what makes connections fail.
    RefusingPort() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
    }
    ~RefusingPort() { ::close(fd_); }
    int port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
};

class HttpClientTest : public ::testing::Test {
protected:
    // Ticks the world until the request's callback has run (bounded).
    HttpResult fetch(const std::string& url, HttpOptions options = {}) {
        std::optional<HttpResult> got;
        std::thread::id deliveredOn;
        http.get(url, [&](const HttpResult& r) { got = r, deliveredOn = std::this_thread::get_id(); }, options);
        // The steady clock is not affected by changes to the system time. The limit turns a lost
        // callback into a test failure instead of a hang.
        auto deadline = std::chrono::steady_clock::now() + 5s;
        while (!got && std::chrono::steady_clock::now() < deadline) {
            world.tick();
            if (!got) std::this_thread::sleep_for(1ms);
        }
        EXPECT_TRUE(got) << "no result in time";
        EXPECT_EQ(deliveredOn, std::this_thread::get_id()) << "results arrive on the main thread";
        // The expectations above do not leave the function, so an empty result is returned here in
        // place of reading an empty optional.
        return got.value_or(HttpResult{});
    }
    // Declared before world, so it is destroyed after it: the client ends its requests while the
    // server still exists.
    LocalServer server;
    World world;
    HttpClient& http = world.service<HttpClient>();
};

TEST_F(HttpClientTest, AnswerArrivesWithStatusAndBody) {
    HttpResult r = fetch(server.url("/api/apps/game/timestamp.action"));
    EXPECT_EQ(r.error, HttpError::None) << r.errorText;
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "\"1700000000\"");
    // A request whose callback has run no longer counts as in flight.
    EXPECT_EQ(http.inFlight(), 0u);
}

TEST_F(HttpClientTest, ErrorStatusWithABodyCountsAsReceived) {
    HttpResult r = fetch(server.url("/missing"));
    // ok() speaks of the transfer, not of the status. Callers that care about a 404 have to look
    // at status themselves.
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.status, 404);
    EXPECT_EQ(r.body, "not here");
}

TEST_F(HttpClientTest, SlowAnswerPastTheReadTimeoutIsATimeout) {
    HttpOptions quick;
    // Timeouts are in microseconds, so this is 0.3 seconds, well below the three seconds for which
    // the server holds its answer.
    quick.readTimeout = 300'000;
    HttpResult r = fetch(server.url("/slow"), quick);
    EXPECT_EQ(r.error, HttpError::Timeout) << httpErrorName(r.error) << " " << r.errorText;
    EXPECT_FALSE(r.errorText.empty());
    EXPECT_TRUE(r.body.empty());
}

TEST_F(HttpClientTest, RefusedConnectionIsAConnectError) {
    // Has to live until the fetch is over, or another program could take the port and answer.
    RefusingPort refusing;
    HttpResult r = fetch("http://127.0.0.1:" + std::to_string(refusing.port()) + "/x");
    EXPECT_EQ(r.error, HttpError::Connect) << httpErrorName(r.error) << " " << r.errorText;
    EXPECT_EQ(r.status, 0);
}

TEST_F(HttpClientTest, BodyPastTheCapIsRefusedWithOrWithoutALength) {
    HttpOptions capped;
    // 64 KiB against bodies of 256 KiB. The first path announces its length and the second does
    // not, so the cap must work on the received bytes as well. A refused body is left empty, not
    // cut to the cap.
    capped.maxBodyBytes = 64 * 1024;
    for (const char* path : {"/big", "/big-chunked"}) {
        HttpResult r = fetch(server.url(path), capped);
        EXPECT_EQ(r.error, HttpError::TooLarge) << path << " " << httpErrorName(r.error) << " " << r.errorText;
        EXPECT_TRUE(r.body.empty()) << path;
    }
    capped.maxBodyBytes = 256 * 1024;
    EXPECT_EQ(fetch(server.url("/big"), capped).body.size(), 256u * 1024) << "a body of exactly the cap passes";
}

TEST_F(HttpClientTest, BadAddressIsAnErrorResultToo) {
    // An unsupported scheme, no scheme, an empty host and a user name in the address. The error
    // comes through the callback like a network failure, so callers have one place to handle both.
    for (const char* url : {"ftp://127.0.0.1/x", "no-scheme", "http:///path", "http://user@host/"}) {
        HttpResult r = fetch(url);
        EXPECT_EQ(r.error, HttpError::Other) << url;
    }
}

TEST_F(HttpClientTest, CallbackMayStartAnotherRequest) {
    std::vector<int> statuses;
    // The second get() is made while the client is handing out the first result, so the client
    // must allow new requests during delivery. Both callbacks write to the same local list.
    http.get(server.url("/missing"), [&](const HttpResult& r) {
        statuses.push_back(r.status);
        http.get(server.url("/api/apps/game/timestamp.action"), [&](const HttpResult& r2) { statuses.push_back(r2.status); });
    });
    auto deadline = std::chrono::steady_clock::now() + 5s;
    while (statuses.size() < 2 && std::chrono::steady_clock::now() < deadline) {
        world.tick();
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(statuses, (std::vector<int>{404, 200}));
}

TEST(HttpClientShutdown, WorldEndingWithARequestInFlightDropsItsResult) {
    // Server and flag live outside the inner scope, so both are still there when the world ends
    // with its answer outstanding.
    LocalServer server;
    bool called = false;
    {
        World world;
        HttpOptions quick;
        quick.readTimeout = 200'000;
        world.service<HttpClient>().get(server.url("/slow"), [&](const HttpResult&) { called = true; }, quick);
        world.tick();
    }
    EXPECT_FALSE(called);
}

TEST(HttpUrl, SplitsOriginAndTarget) {
    // The port stays with the origin and the query with the target, while the fragment is dropped
    // because it is not part of what HTTP sends.
    auto u = splitHttpUrl("http://example.com:8080/api/apps/game/timestamp.action?x=1#frag");
    ASSERT_TRUE(u);
    EXPECT_EQ(u->origin, "http://example.com:8080");
    EXPECT_EQ(u->target, "/api/apps/game/timestamp.action?x=1");
    auto bare = splitHttpUrl("https://cdn.example.com");
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->target, "/");
    // A query straight after the host gets the missing slash put in front, since a request target
    // has to start with one.
    EXPECT_EQ(splitHttpUrl("https://h?q=1")->target, "/?q=1");
    // A space would split the request line in the wrong place, so such an address is refused.
    EXPECT_FALSE(splitHttpUrl("http://host/a b"));
}

}  // namespace

namespace {

// A server on 127.0.0.1 that accepts and then sends its answer one byte every `gap`: no single
// read ever waits out a read timeout, so only a whole-request limit or a cancel ends it.
class TricklingServer {
public:
    explicit TricklingServer(std::chrono::milliseconds gap) : gap_(gap) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(fd_, 4);
        socklen_t len = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        // Started last, when the socket is listening and the port is known, because serve() uses
        // the socket at once.
        thread_ = std::thread([this] { serve(); });
    }
    ~TricklingServer() {
        // The flag ends the sending loop, and the shutdown is there to wake an accept() that is
        // still waiting. The socket is closed after the join so that the thread can't use a
        // descriptor number that has been given out again.
        stop_ = true;
        ::shutdown(fd_, SHUT_RDWR);
        thread_.join();
        ::close(fd_);
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/x"; }
    bool sentSomething() const { return sent_ > 0; }

private:
    void serve() {
        // Serves a single connection and then ends. A failed accept, as after the destructor's
        // shutdown, ends it too.
        int conn = ::accept(fd_, nullptr, nullptr);
        if (conn < 0) return;
        // 40 bytes in total, so the complete answer takes about 8 seconds with a gap of 200 ms and
        // about two minutes with 3 seconds.
        const std::string answer = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok";
        for (std::size_t i = 0; i < answer.size() && !stop_; ++i) {
            // Sending to a client that has gone would normally raise SIGPIPE and kill the test
            // program. With this flag the call fails instead and the loop ends.
            if (::send(conn, &answer[i], 1, MSG_NOSIGNAL) != 1) break;
            ++sent_;
            // Waits in slices of 10 ms, so that the destructor is not held up for a whole gap.
            for (auto waited = 0ms; waited < gap_ && !stop_; waited += 10ms) std::this_thread::sleep_for(10ms);
        }
        ::close(conn);
    }
    std::chrono::milliseconds gap_;
    int fd_ = -1;
    int port_ = 0;
    // This flag and the counter below are shared between the test's thread and the serving thread,
    // hence atomic.
    std::atomic<bool> stop_{false};
    std::atomic<int> sent_{0};
    std::thread thread_;
};

template <class F>
std::chrono::milliseconds timeOf(F&& f) {
    auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
}

TEST(HttpClientStops, TricklingServerDoesNotHoldUpTheClientsEnd) {
    // The gap is longer than the one second allowed below, so a client that waited for the next
    // byte before ending would fail the check.
    TricklingServer trickle(3000ms);
    bool called = false;
    // Held by pointer so that its destruction can be run and timed as a step of its own.
    auto world = std::make_unique<World>();
    world->service<HttpClient>().get(trickle.url(), [&](const HttpResult&) { called = true; });
    // Waits up to a second for the first byte to be sent, which shows that the request is past
    // connecting. No tick is made, so the request has to progress without one.
    for (int i = 0; i < 500 && !trickle.sentSomething(); ++i) std::this_thread::sleep_for(2ms);
    ASSERT_TRUE(trickle.sentSomething()) << "the request never reached the headers";
    auto took = timeOf([&] { world.reset(); });
    EXPECT_LT(took, 1000ms) << "the headers being read must not hold up the end";
    EXPECT_FALSE(called);
}

TEST(HttpClientStops, UnreachableServerEndsWithinOneConnectTimeout) {
    bool called = false;
    HttpOptions options;
    options.connectTimeout = 1'000'000;
    auto world = std::make_unique<World>();
    // A documentation address (TEST-NET-1): nothing answers there.
    world->service<HttpClient>().get("http://192.0.2.1:81/x", [&](const HttpResult&) { called = true; }, options);
    world->tick();
    auto took = timeOf([&] { world.reset(); });
    // The default connect timeout is converted from microseconds to milliseconds, with half a
    // second added for the teardown itself.
    EXPECT_LT(took, std::chrono::milliseconds(HttpOptions{}.connectTimeout / 1000 + 500));
    EXPECT_FALSE(called);
}

TEST(HttpClientStops, CancelledRequestNeverCallsBackWhereverItIs) {
    TricklingServer trickle(3000ms);
    World world;
    auto& http = world.service<HttpClient>();
    int called = 0;
    // Two requests caught at different stages: this one is reading headers, and the next is trying
    // to connect to an address where nothing answers.
    auto headers = http.get(trickle.url(), [&](const HttpResult&) { ++called; });
    auto connecting = http.get("http://192.0.2.1:81/x", [&](const HttpResult&) { ++called; });
    for (int i = 0; i < 500 && !trickle.sentSomething(); ++i) std::this_thread::sleep_for(2ms);
    EXPECT_TRUE(http.cancel(headers));
    EXPECT_TRUE(http.cancel(connecting));
    // Gives the client up to about a second of ticks. One request may remain, since the attempt to
    // connect can take longer to give up than a read; neither may call back.
    for (int i = 0; i < 200 && http.inFlight() > 1; ++i) world.tick(), std::this_thread::sleep_for(5ms);
    EXPECT_LE(http.inFlight(), 1u) << "the request reading headers stops at once";
    EXPECT_EQ(called, 0);
    // An id that belongs to no request is reported as false.
    EXPECT_FALSE(http.cancel(12345));
}

TEST(HttpClientStops, AnswerTricklingPastBothTimeoutsIsCutOffAsATimeout) {
    // A byte arrives every 200 ms, inside the 500 ms read timeout, so that timeout alone would let
    // the answer run its full 8 seconds. That is longer than the 5 second deadline, so the test
    // passes just if the request as a whole is limited.
    TricklingServer trickle(200ms);  // each read waits far less than its timeout
    World world;
    HttpOptions options;
    options.connectTimeout = 300'000;
    options.readTimeout = 500'000;
    std::optional<HttpResult> got;
    world.service<HttpClient>().get(trickle.url(), [&](const HttpResult& r) { got = r; }, options);
    auto deadline = std::chrono::steady_clock::now() + 5s;
    while (!got && std::chrono::steady_clock::now() < deadline) world.tick(), std::this_thread::sleep_for(5ms);
    ASSERT_TRUE(got) << "a trickling answer must end";
    EXPECT_EQ(got->error, HttpError::Timeout) << got->errorText;
    // The part received before the cut-off is not handed over.
    EXPECT_TRUE(got->body.empty());
}

}  // namespace
