/*
 * Holds the process-wide pointer to the installed host, with an absent host standing in when it is
 * null, and the locked queue that carries replies between threads.
 */
#include "platform/host/host_activity.h"

#include <atomic>

namespace wex {
namespace {

HostActivity& platformHost() {
    static NoHost none;
    return none;
}

std::atomic<HostActivity*> g_installed{nullptr};

}  // namespace

void HostMailbox::post(HostReply reply) {
    std::lock_guard lock(mutex_);
    replies_.push_back(std::move(reply));
}

std::deque<HostReply> HostMailbox::takeAll() {
    std::lock_guard lock(mutex_);
    std::deque<HostReply> out;
    // The swap empties the queue in one step; later posts wait for the next call.
    out.swap(replies_);
    return out;
}

std::size_t HostMailbox::size() const {
    std::lock_guard lock(mutex_);
    return replies_.size();
}

HostActivity& host() {
    HostActivity* h = g_installed.load();
    return h ? *h : platformHost();
}

// The pointer is not owned: the host must outlive its installation.
void setHost(HostActivity* h) { g_installed.store(h); }

ScopedHost::ScopedHost(HostActivity& h) : previous_(g_installed.load()) { setHost(&h); }
ScopedHost::~ScopedHost() { setHost(previous_); }

}  // namespace wex
