#pragma once
// A host for tests: it records every call with its arguments and lets the test send any reply
// at any time: asked for or not, twice, or garbage. Responders can answer calls as they come.
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/host_activity.h"

namespace wex {

class ScriptedHost : public HostActivity {
public:
    explicit ScriptedHost(bool present = true) : present_(present) {}

    bool present() const override { return present_; }
    void setPresent(bool on) { present_ = on; }
    void call(std::string_view method, HostArgs args) override;

    // Every call so far, in order.
    std::vector<HostCall> calls() const;
    std::vector<HostCall> callsTo(std::string_view method) const;
    std::size_t callCount(std::string_view method) const { return callsTo(method).size(); }
    void clearCalls();

    // Posts a reply as the host would; safe from any thread.
    void reply(std::string object, std::string method, std::string text = {});

    // Runs `responder` on each later call of `method` (inside the call), typically to post a
    // reply. Replaces the method's previous responder; an empty function removes it.
    using Responder = std::function<void(const HostCall& call, ScriptedHost& host)>;
    void respond(std::string method, Responder responder);

private:
    bool present_;
    mutable std::mutex mutex_;
    std::vector<HostCall> calls_;
    std::map<std::string, Responder, std::less<>> responders_;
};

}  // namespace wex
