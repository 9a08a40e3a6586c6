#pragma once
// The host activity: the native layer of the Android app (ads, the chat app, analytics, device
// data). The game calls it by method name with typed arguments and never waits; the host
// answers later, if at all, with one-string messages addressed to a named scene object and one
// of its methods (see host_receiver.h for their delivery).
//
// Whether a host is there is a property of the platform: on the desktop there is none, and the
// game takes its fallback inside each request. Tests install a ScriptedHost.
//
// Argument values and reply texts may carry personal data: nothing here logs them.
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace wex {

// One argument in the host's own types: text, 32-bit int, 64-bit int, bool, 32-bit float,
// array of 64-bit ints.
using HostArg = std::variant<std::string, std::int32_t, std::int64_t, bool, float, std::vector<std::int64_t>>;
using HostArgs = std::vector<HostArg>;

struct HostCall {
    std::string method;
    HostArgs args;
    bool operator==(const HostCall&) const = default;
};

// A message from the host: `method` of the receiver on the scene object named `object`.
struct HostReply {
    std::string object;
    std::string method;
    std::string text;
};

// Replies waiting for the main thread, in arrival order. Any thread may post.
class HostMailbox {
public:
    void post(HostReply reply);
    std::deque<HostReply> takeAll();
    std::size_t size() const;

private:
    mutable std::mutex mutex_;
    std::deque<HostReply> replies_;
};

class HostActivity {
public:
    virtual ~HostActivity() = default;
    // True when a host answers calls; false on the desktop.
    virtual bool present() const = 0;
    // Sends the call and returns at once; a call made while no host is present goes nowhere.
    virtual void call(std::string_view method, HostArgs args) = 0;
    // Where this host's replies wait for delivery.
    HostMailbox& mailbox() { return mailbox_; }

private:
    HostMailbox mailbox_;
};

// The desktop's host: absent, every call dropped.
class NoHost final : public HostActivity {
public:
    bool present() const override { return false; }
    void call(std::string_view, HostArgs) override {}
};

// Whether this build's platform has a host activity at all.
#if defined(__ANDROID__)
inline constexpr bool kPlatformHasHost = true;
#else
inline constexpr bool kPlatformHasHost = false;
#endif

// The host of the running game: the platform's own unless one was installed.
HostActivity& host();
// Installs a host (a ScriptedHost in tests); nullptr restores the platform's own.
void setHost(HostActivity* h);
inline bool hostPresent() { return host().present(); }

// Installs a host for the lifetime of the guard, then restores the previous one.
class ScopedHost {
public:
    explicit ScopedHost(HostActivity& h);
    ~ScopedHost();
    ScopedHost(const ScopedHost&) = delete;
    ScopedHost& operator=(const ScopedHost&) = delete;

private:
    HostActivity* previous_;
};

}  // namespace wex
