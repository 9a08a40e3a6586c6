/*
 * Hands each host message to the callback pair that is waiting for it. Create binds both message
 * names to the component, and both handlers end in reply, which asks Wechat whether the text fits,
 * takes the static pair, runs one half of it and then tells Wechat that the request is over.
 */
#include "bridge/wechat_android_helps.h"

#include <utility>

#include "bridge/wechat.h"
#include "foundation/core/xdebug.h"
#include "platform/host/host_receiver.h"

WeChat_AndroidHelps& WeChat_AndroidHelps::Create(wex::World& world) {
    wex::GameObject* go = world.createObject(kObjectName);
    auto& receiver = go->AddComponent<wex::HostReceiver>();
    auto& helps = go->AddComponent<WeChat_AndroidHelps>();
    wex::Ref<WeChat_AndroidHelps> self(&helps);
    // The handlers hold a Ref and test it on each message; when get() gives null, the message is
    // dropped.
    receiver.on("OnCompleteCallback", [self](const std::string& text) {
        if (auto* h = self.get()) h->OnCompleteCallback(text);
    });
    receiver.on("OnFaildCallback", [self](const std::string& text) {
        if (auto* h = self.get()) h->OnFaildCallback(text);
    });
    world.dontDestroyOnLoad(go);
    return helps;
}

void WeChat_AndroidHelps::Awake() { Instance = this; }

void WeChat_AndroidHelps::ClearPending() {
    CompleteCallback = nullptr;
    FaildCallback = nullptr;
}

void WeChat_AndroidHelps::OnCompleteCallback(const std::string& message) { reply(true, message); }
void WeChat_AndroidHelps::OnFaildCallback(const std::string& message) { reply(false, message); }

void WeChat_AndroidHelps::reply(bool success, const std::string& message) {
    XDebug::Log(std::string("安卓回调:") + (success ? "OnCompleteCallback" : "OnFaildCallback"));
    if (!Wechat::Instance().TakesAnswer(success, message)) return;
    // Both callbacks leave the statics before either runs, so a pair stored during the callback is
    // not wiped, and the unused half cannot answer a later request.
    Callback complete = std::exchange(CompleteCallback, nullptr);
    Callback fail = std::exchange(FaildCallback, nullptr);
    if (Callback& run = success ? complete : fail) wex::guarded("chat-app reply", [&] { run(message); });
    // The next request goes only after this reply's callback has made its own follow-ups.
    Wechat::Instance().RequestAnswered();
}
