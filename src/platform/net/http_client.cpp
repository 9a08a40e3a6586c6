/*
 * Runs each GET on its own thread and hands the result to its callback during the World's Input
 * phase. get() lists a shared Request and starts the worker, run() fills in the result, and the
 * finished flag publishes it to deliverFinished(), which joins the thread and calls back.
 * Cancelling and timing out both go through Request::stop(), which shuts the socket under the
 * request's mutex. The request list itself has no lock, so get(), cancel() and deliverFinished()
 * must not run at the same time on different threads.
 */
#include "platform/net/http_client.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <charconv>
#include <csignal>

#include "platform/core/error.h"

namespace wex {
namespace {

// Splits the time into whole seconds and the remaining microseconds, as httplib takes them:
// 2,500,000 becomes 2 and 500,000.
void setTimeout(httplib::Client& client, Micros us, bool connect) {
    time_t sec = static_cast<time_t>(us / kMicrosPerSecond);
    time_t usec = static_cast<time_t>(us % kMicrosPerSecond);
    if (connect)
        client.set_connection_timeout(sec, usec);
    else
        client.set_read_timeout(sec, usec), client.set_write_timeout(sec, usec);
}

// Elapsed time runs from the start of the whole Get. With a connect limit of 5 s, a connection
// error after 20 ms is Connect, and one after 5 s is Timeout.
HttpError kindOf(httplib::Error e, Micros elapsed, const HttpOptions& options) {
    switch (e) {
        case httplib::Error::Connection:
            // A connect that ran out its time is a timeout, a refusal answers at once.
            return elapsed >= options.connectTimeout ? HttpError::Timeout : HttpError::Connect;
        case httplib::Error::ConnectionTimeout: return HttpError::Timeout;
        case httplib::Error::Read:
            // httplib reports a read that timed out like a broken one; the clock tells them apart.
            return elapsed >= options.readTimeout ? HttpError::Timeout : HttpError::Other;
        default: return HttpError::Other;
    }
}

}  // namespace

std::string_view httpErrorName(HttpError e) {
    switch (e) {
        case HttpError::None: return "none";
        case HttpError::Connect: return "connect";
        case HttpError::Timeout: return "timeout";
        case HttpError::TooLarge: return "too-large";
        case HttpError::Other: return "other";
    }
    return "?";
}

// Splits an address into the origin (scheme and authority) and the request target. The scheme must
// be lower case. A target of "?q=1" becomes "/?q=1", and "/a#top" becomes "/a", since a fragment
// is not sent to a server.
std::optional<HttpUrl> splitHttpUrl(std::string_view url) {
    std::size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string_view::npos) return std::nullopt;
    std::string_view scheme = url.substr(0, schemeEnd);
    if (scheme != "http" && scheme != "https") return std::nullopt;
    std::size_t hostStart = schemeEnd + 3;
    std::size_t targetStart = url.find_first_of("/?#", hostStart);
    std::string_view authority = url.substr(hostStart, targetStart == std::string_view::npos ? url.npos : targetStart - hostStart);
    // Refusing "@" rules out a user name or password before the host.
    if (authority.empty() || authority.find_first_of("@ \t\r\n") != std::string_view::npos) return std::nullopt;
    HttpUrl out;
    out.origin = std::string(url.substr(0, hostStart + authority.size()));
    std::string_view target = targetStart == std::string_view::npos ? std::string_view{} : url.substr(targetStart);
    if (auto hash = target.find('#'); hash != std::string_view::npos) target = target.substr(0, hash);
    if (target.find_first_of(" \t\r\n") != std::string_view::npos) return std::nullopt;
    // GCC 12 warns wrongly (-Wrestrict) about "/" + std::string at -O3, hence the appends.
    if (target.empty() || target[0] != '/') out.target.push_back('/');
    out.target.append(target);
    return out;
}

HttpClient::HttpClient(World& world) : world_(world) {
    // A peer that closes its end while a request is still being written must fail that request,
    // not kill the game: a write to a closed socket raises SIGPIPE, whose default ends the process.
    static const bool sigpipeIgnored = [] { return std::signal(SIGPIPE, SIG_IGN) != SIG_ERR; }();
    (void)sigpipeIgnored;
    systemId_ = world_.addSystem(FramePhase::Input, "http results", [this] { deliverFinished(); });
}

// The steady clock does not jump when the system time is set, so deadlines stay valid. Its values
// mean something only relative to each other.
Micros steadyMicros() {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void HttpClient::Request::stop() {
    // Set before taking the lock. run() checks the flag and publishes its client under the same
    // mutex, so either run() sees the flag and never starts, or the client is visible here and
    // gets shut.
    cancelled = true;
    std::lock_guard lock(socketMutex);
    // Shuts the socket the worker waits on, so a read in progress returns at once.
    if (client) static_cast<httplib::Client*>(client)->stop();
}

HttpClient::~HttpClient() {
    // All requests are stopped before any is waited for, so they wind down together. Callbacks are
    // not run from here.
    for (auto& r : requests_) r->stop();
    // A connect gives up by its own timeout; nothing else blocks once the sockets are shut.
    Micros longest = 0;
    for (auto& r : requests_) longest = std::max(longest, r->deadline);
    // One moment shared by all requests, so the total wait does not grow with their number: the
    // latest deadline or one default connect timeout from now, whichever is sooner.
    Micros giveUp = std::min(longest, steadyMicros() + HttpOptions{}.connectTimeout);
    for (auto& r : requests_) {
        // std::thread has no join with a time limit, hence the polling. Each thread must end up
        // joined or detached, because destroying a joinable one terminates the process.
        while (!r->finished.load(std::memory_order_acquire) && steadyMicros() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        if (r->finished.load(std::memory_order_acquire))
            r->worker.join();
        else
            r->worker.detach();  // it holds its own share of the request
    }
}

HttpClient::RequestId HttpClient::get(std::string url, Callback done, HttpOptions options) {
    auto request = std::make_shared<Request>();
    request->id = nextId_++;
    request->done = std::move(done);
    // The read timeout limits each single wait for data, so a server that sends a few bytes at a
    // time could go on without end. This deadline bounds the whole request: 5 s to connect and 10
    // s to read give 15 s in all.
    request->deadline = steadyMicros() + options.connectTimeout + options.readTimeout;
    requests_.push_back(request);
    // The worker holds its own share of the request and copies of the address and options, so it
    // needs nothing from the client object.
    request->worker = std::thread([r = request, url = std::move(url), options] {
        try {
            run(*r, url, options);
        } catch (const std::exception& e) {
            r->result = HttpResult{0, {}, HttpError::Other, e.what()};
        }
        // Must come last: the release store makes the result visible to whoever reads the flag
        // with acquire, and the worker does not touch the result afterwards.
        r->finished.store(true, std::memory_order_release);
    });
    return request->id;
}

bool HttpClient::cancel(RequestId id) {
    for (auto& r : requests_)
        if (r->id == id) {
            // The request stays listed until its worker has finished; deliverFinished() then
            // removes it without calling back. This also holds for a result that is ready but not
            // yet delivered.
            r->stop();
            return true;
        }
    return false;
}

void HttpClient::run(Request& r, const std::string& url, const HttpOptions& options) {
    auto parts = splitHttpUrl(url);
    if (!parts) {
        r.result = HttpResult{0, {}, HttpError::Other, "not an http or https address"};
        return;
    }
    httplib::Client client(parts->origin);
    if (!client.is_valid()) {
        r.result = HttpResult{0, {}, HttpError::Other, "unsupported address"};
        return;
    }
    {
        std::lock_guard lock(r.socketMutex);
        if (r.cancelled) {
            r.result = HttpResult{0, {}, r.timedOut ? HttpError::Timeout : HttpError::Other, "stopped before it started"};
            return;
        }
        r.client = &client;
    }
    // Clears the shared pointer on every way out, exceptions included. Declared after the client,
    // it is destroyed first, so stop() can never reach a dead client.
    struct Forget {
        Request& r;
        ~Forget() {
            std::lock_guard lock(r.socketMutex);
            r.client = nullptr;
        }
    } forget{r};
    setTimeout(client, options.connectTimeout, true);
    setTimeout(client, options.readTimeout, false);
    client.set_follow_location(true);
    client.enable_server_certificate_verification(true);

    std::string body;
    bool tooLarge = false;
    auto started = std::chrono::steady_clock::now();
    auto res = client.Get(
        parts->target,
        [&](const httplib::Response& head) {
            std::string length = head.get_header_value("Content-Length");
            std::size_t declared = 0;
            auto [end, ec] = std::from_chars(length.data(), length.data() + length.size(), declared);
            // Refuses an oversized body before reading it. The header may be absent or unreadable,
            // so the receiver below also counts the bytes that really arrive.
            if (!length.empty() && ec == std::errc{} && declared > options.maxBodyBytes) tooLarge = true;
            return !tooLarge && !r.cancelled;
        },
        [&](const char* data, std::size_t n) {
            // Tested before appending, so the body never exceeds the cap: with a cap of 1000, a
            // second piece of 600 bytes is refused.
            if (body.size() + n > options.maxBodyBytes) {
                tooLarge = true;
                return false;
            }
            body.append(data, n);
            return !r.cancelled.load();
        });
    Micros elapsed = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started).count();
    // Our own reasons come before httplib's: a shut socket or a refusing receiver makes Get fail
    // with an error that kindOf() could only report in general terms.
    if (r.timedOut) {
        r.result = HttpResult{0, {}, HttpError::Timeout, "no whole answer within the time allowed"};
    } else if (tooLarge) {
        r.result = HttpResult{res ? res->status : 0, {}, HttpError::TooLarge, "body larger than the cap"};
    } else if (res) {
        // Any complete answer counts as success here, so a 404 arrives with HttpError::None and
        // its status.
        r.result = HttpResult{res->status, std::move(body), HttpError::None, {}};
    } else {
        r.result = HttpResult{0, {}, kindOf(res.error(), elapsed, options), httplib::to_string(res.error())};
    }
}

void HttpClient::deliverFinished() {
    Micros now = steadyMicros();
    for (auto& r : requests_)
        if (!r->finished.load(std::memory_order_acquire) && !r->cancelled && now > r->deadline) {
            // Set before stop(), so the worker that stop() wakes already finds the reason. A
            // worker that is still connecting is cut off again each frame until it finishes.
            r->timedOut = true;
            r->stop();
            r->cancelled = false;  // cut off, not cancelled: its caller hears of the timeout
        }
    std::vector<std::shared_ptr<Request>> finished;
    for (auto it = requests_.begin(); it != requests_.end();) {
        // The acquire load pairs with the worker's release store, so the result can be read
        // without a lock. The join is short, since setting the flag is the worker's last step.
        if ((*it)->finished.load(std::memory_order_acquire)) {
            (*it)->worker.join();
            finished.push_back(std::move(*it));
            it = requests_.erase(it);
        } else {
            ++it;
        }
    }
    // Callbacks run after the list is settled: one may start another request.
    for (auto& r : finished)
        if (r->done && !r->cancelled) guarded("http result", [&] { r->done(r->result); });
}

}  // namespace wex
