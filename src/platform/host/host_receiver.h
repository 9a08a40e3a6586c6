#pragma once
// Delivery of the host's replies. A HostReceiver on a scene object holds the handlers of the
// methods the host may address there; HostReplies, a World service, hands every reply that has
// arrived to its receiver on the main thread, in arrival order, during the Input phase.
//
// The object is looked up by name (or slash path) among the active objects, when the reply is
// delivered. A reply to an object or method that does not exist is logged (object and method
// only, never the text) and dropped. A handler that throws ends only its own reply.
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/host/host_activity.h"
#include "platform/scene/world.h"

namespace wex {

class HostReceiver : public Component {
    WEX_COMPONENT(HostReceiver)
public:
    using Handler = std::function<void(const std::string& text)>;

    // Registers (or replaces) the handler of one reply method.
    void on(std::string method, Handler handler);
    bool handles(std::string_view method) const;
    // Runs the method's handler; false when there is none.
    bool receive(std::string_view method, const std::string& text);

protected:
    void Awake() override;
    bool wantsUpdate() const override { return false; }

private:
    std::map<std::string, Handler, std::less<>> handlers_;
};

class HostReplies : public Service {
public:
    explicit HostReplies(World& world);
    ~HostReplies() override;

    // Delivers every reply waiting in the current host's mailbox. Replies posted while this
    // runs (by a handler, or another thread) wait for the next frame.
    void deliverPending();
    // Delivers one reply now.
    void deliver(const HostReply& reply);

private:
    World& world_;
    int systemId_ = 0;
};

}  // namespace wex
