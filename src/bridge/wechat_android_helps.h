#pragma once
// WeChat_AndroidHelps: the scene object "WeChat_AndroidHelps" to which the host sends its
// chat-app replies, `OnCompleteCallback(text)` for success and `OnFaildCallback(text)` for
// failure.
//
// The pending pair (success and failure callback) belongs to the one chat-app request in flight
// (Wechat sends them one at a time). A reply is first checked against that request (Wechat::
// TakesAnswer): one with nothing waiting or of the wrong form is dropped. The first fitting
// reply takes the pair and empties it and frees the slot. Replies are logged by kind,
// never with their text, which carries nicknames and account ids.
#include <functional>
#include <string>

#include "platform/scene/world.h"

class WeChat_AndroidHelps : public wex::Component {
    WEX_COMPONENT(WeChat_AndroidHelps)
public:
    using Callback = std::function<void(const std::string&)>;
    static constexpr const char* kObjectName = "WeChat_AndroidHelps";

    // The receiver of the running game, once its object exists.
    static inline wex::Ref<WeChat_AndroidHelps> Instance;
    // The pending pair of the request in flight.
    static inline Callback CompleteCallback;
    static inline Callback FaildCallback;

    // Makes the object (kept across scene changes) in the current scene.
    static WeChat_AndroidHelps& Create(wex::World& world);
    // Forgets the pair (tests, or a request given up on).
    static void ClearPending();

    void OnCompleteCallback(const std::string& message);
    void OnFaildCallback(const std::string& message);

protected:
    void Awake() override;
    bool wantsUpdate() const override { return false; }

private:
    void reply(bool success, const std::string& message);
};
