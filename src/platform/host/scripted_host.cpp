/*
 * Logs each call before any scripted answer runs, so a responder already finds its own call in the
 * log. One mutex guards both the log and the responder table, and the readers return copies that
 * later calls cannot change. Replies bypass that mutex and go through the mailbox.
 */
#include "platform/host/scripted_host.h"

namespace wex {

void ScriptedHost::call(std::string_view method, HostArgs args) {
    HostCall recorded{std::string(method), std::move(args)};
    Responder responder;
    {
        std::lock_guard lock(mutex_);
        calls_.push_back(recorded);
        if (auto it = responders_.find(method); it != responders_.end()) responder = it->second;
    }
    // Runs a copy, with the lock already released: a responder may use calls(), respond() or
    // call() on this host, and each locks the same non-recursive mutex.
    if (responder) responder(recorded, *this);
}

std::vector<HostCall> ScriptedHost::calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

std::vector<HostCall> ScriptedHost::callsTo(std::string_view method) const {
    std::lock_guard lock(mutex_);
    std::vector<HostCall> out;
    for (const auto& c : calls_)
        if (c.method == method) out.push_back(c);
    return out;
}

void ScriptedHost::clearCalls() {
    std::lock_guard lock(mutex_);
    calls_.clear();
}

void ScriptedHost::reply(std::string object, std::string method, std::string text) {
    mailbox().post(HostReply{std::move(object), std::move(method), std::move(text)});
}

void ScriptedHost::respond(std::string method, Responder responder) {
    std::lock_guard lock(mutex_);
    if (responder)
        responders_[std::move(method)] = std::move(responder);
    else
        responders_.erase(method);
}

}  // namespace wex
