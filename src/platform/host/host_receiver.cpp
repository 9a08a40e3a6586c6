/*
 * Carries host replies from the mailbox to handlers on scene objects. HostReplies registers an
 * Input-phase system that empties the mailbox, finds each reply's object by name and calls its
 * live receivers that know the method. A receiver keeps its handlers in a map by method name.
 */
#include "platform/host/host_receiver.h"

#include <vector>

#include "platform/core/error.h"
#include "platform/core/log.h"

namespace wex {

// Registering a method again replaces its earlier handler.
void HostReceiver::on(std::string method, Handler handler) { handlers_[std::move(method)] = std::move(handler); }

bool HostReceiver::handles(std::string_view method) const { return handlers_.find(method) != handlers_.end(); }

bool HostReceiver::receive(std::string_view method, const std::string& text) {
    auto it = handlers_.find(method);
    if (it == handlers_.end() || !it->second) return false;
    // Calling a copy keeps the running function alive if its map entry is overwritten.
    Handler handler = it->second;  // the handler may replace itself
    handler(text);
    return true;
}

// A receiver in the scene is what makes replies flow; the service starts with the first one.
void HostReceiver::Awake() { world().service<HostReplies>(); }

HostReplies::HostReplies(World& world) : world_(world) {
    systemId_ = world_.addSystem(FramePhase::Input, "host replies", [this] { deliverPending(); });
}

HostReplies::~HostReplies() = default;

void HostReplies::deliverPending() {
    // The batch is taken whole before delivery, so a reply posted by a handler waits for the next
    // run.
    for (const HostReply& reply : host().mailbox().takeAll()) deliver(reply);
}

void HostReplies::deliver(const HostReply& reply) {
    GameObject* target = world_.find(reply.object);
    if (!target) {
        log::warning("host reply {} to object '{}' dropped: no such active object", reply.method, reply.object);
        return;
    }
    // Receivers are collected before any handler runs, because a handler may change the component
    // list being walked.
    std::vector<Ref<HostReceiver>> receivers;
    for (const auto& c : target->components())
        if (auto* r = dynamic_cast<HostReceiver*>(c.get()); r && r->alive() && r->handles(reply.method))
            receivers.emplace_back(r);
    if (receivers.empty()) {
        log::warning("host reply {} to object '{}' dropped: no such method", reply.method, reply.object);
        return;
    }
    for (auto& ref : receivers) {
        HostReceiver* r = ref.get();
        if (!r) continue;  // removed by an earlier handler of this reply
        std::string where = "host reply " + reply.method;
        guarded(where.c_str(), [&] { r->receive(reply.method, reply.text); });
    }
}

}  // namespace wex
