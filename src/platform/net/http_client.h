#pragma once
// Asynchronous HTTP GET. Each request runs on a worker thread with connect and read timeouts
// and a cap on the body size; its result is handed to the callback on the main thread, by a
// World system in the Input phase. Nothing here logs URLs or bodies: addresses may carry
// personal identifiers.
//
// A result has an error kind: none (a response arrived, whatever its status), connect (refused
// or unreachable, name not resolved), timeout, too-large (the body passed the cap) or other.
//
// A request can be cancelled at any moment, while it connects, reads the headers or reads the
// body: its socket is shut at once and its callback never runs. One that has not finished by
// connectTimeout + readTimeout (a server that trickles its answer a byte at a time never trips
// the read timeout) is cut off and ends as a timeout. Closing the client never waits longer than
// one connect timeout: a worker still stuck after that (a name lookup that hangs) is left to
// end on its own, touching nothing but its own request.
#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/core/clock.h"
#include "platform/scene/world.h"

namespace wex {

enum class HttpError { None, Connect, Timeout, TooLarge, Other };
std::string_view httpErrorName(HttpError e);

struct HttpOptions {
    Micros connectTimeout = 5 * kMicrosPerSecond;
    Micros readTimeout = 10 * kMicrosPerSecond;
    std::size_t maxBodyBytes = 8u << 20;
};

struct HttpResult {
    int status = 0;  // 0 when no response arrived
    std::string body;
    HttpError error = HttpError::None;
    std::string errorText;  // the transport's description when error is not None
    bool ok() const { return error == HttpError::None; }
};

// "http://host:port/path?q" split into the part that names the server and the request target.
struct HttpUrl {
    std::string origin;  // scheme://host[:port]
    std::string target;  // path and query, "/" when empty
};
std::optional<HttpUrl> splitHttpUrl(std::string_view url);

class HttpClient : public Service {
public:
    using Callback = std::function<void(const HttpResult&)>;

    explicit HttpClient(World& world);
    // Stops and waits for the workers (at most one timeout); results not yet delivered are dropped.
    ~HttpClient() override;

    using RequestId = std::uint64_t;
    // Starts a GET of an http:// or https:// address; returns at once.
    RequestId get(std::string url, Callback done, HttpOptions options = {});
    // Stops the request now; its callback never runs. False when it has already been delivered.
    bool cancel(RequestId id);
    // Requests whose callbacks have not run yet.
    std::size_t inFlight() const { return requests_.size(); }
    // Runs the callbacks of every finished request; the frame does it in its Input phase.
    void deliverFinished();

private:
    struct Request {
        RequestId id = 0;
        Callback done;
        HttpResult result;
        Micros deadline = 0;  // on the steady clock
        std::atomic<bool> finished{false};
        std::atomic<bool> cancelled{false};
        std::atomic<bool> timedOut{false};
        std::mutex socketMutex;
        void* client = nullptr;  // the worker's httplib client while it runs, under socketMutex
        std::thread worker;
        void stop();
    };
    static void run(Request& r, const std::string& url, const HttpOptions& options);

    World& world_;
    int systemId_ = 0;
    RequestId nextId_ = 1;
    std::vector<std::shared_ptr<Request>> requests_;
};

}  // namespace wex
