/*
 * Receives host replies by method name and routes them to AndroidControl, whose reply steps run
 * the callbacks stored by the requests. Create builds the object and registers a handler for each
 * row of the reply table. The edition and device id replies skip the reply steps and run their
 * slots directly. Apart from this routing, the helper hands the host's coefficient text to dynDic,
 * from which ToRate later picks a band by reward type and current eCPM.
 */
#include "bridge/android_helper.h"

#include <functional>
#include <utility>
#include <vector>

#include "bridge/ad_control.h"
#include "bridge/android_control.h"
#include "bridge/bridge_links.h"
#include "foundation/core/xdebug.h"
#include "platform/core/format.h"
#include "platform/host/host_receiver.h"

namespace {

using Entry = std::pair<std::string, std::function<void(AndroidHelper&, const std::string&)>>;

// Both the handler registration and ReplyMethods read this table, so the two lists cannot drift
// apart. A new reply needs a row here, and its name must match the host's string exactly.
const std::vector<Entry>& entries() {
    static const std::vector<Entry> list = {
        {"AdCompleteCallback", [](AndroidHelper& h, const std::string&) { h.AdCompleteCallback(); }},
        {"AdIntCompleteCallback", [](AndroidHelper& h, const std::string&) { h.AdIntCompleteCallback(); }},
        {"AdCloseCallback", [](AndroidHelper& h, const std::string&) { h.AdCloseCallback(); }},
        {"AdErrorCallback", [](AndroidHelper& h, const std::string&) { h.AdErrorCallback(); }},
        {"AdSkipCallback", [](AndroidHelper& h, const std::string&) { h.AdSkipCallback(); }},
        {"AdIntCloseCallback", [](AndroidHelper& h, const std::string&) { h.AdIntCloseCallback(); }},
        {"AdReadyCallback", [](AndroidHelper& h, const std::string&) { h.AdReadyCallback(); }},
        {"AdNoAdCallback", [](AndroidHelper& h, const std::string&) { h.AdNoAdCallback(); }},
        {"AdBuySucCallback", [](AndroidHelper& h, const std::string&) { h.AdBuySucCallback(); }},
        {"NoConfigCallback", [](AndroidHelper& h, const std::string&) { h.NoConfigCallback(); }},
        {"ConfigInfoCallback", [](AndroidHelper& h, const std::string& t) { h.ConfigInfoCallback(t); }},
        {"IntAdExtraParamsCallback", [](AndroidHelper& h, const std::string& t) { h.IntAdExtraParamsCallback(t); }},
        {"CallBackAdMessage", [](AndroidHelper& h, const std::string& t) { h.CallBackAdMessage(t); }},
        {"ABFlagCallback", [](AndroidHelper& h, const std::string& t) { h.ABFlagCallback(t); }},
        {"DynamicInfoCallback", [](AndroidHelper& h, const std::string& t) { h.DynamicInfoCallback(t); }},
        {"GetEdition", [](AndroidHelper& h, const std::string& t) { h.GetEdition(t); }},
        {"GetAndroidId", [](AndroidHelper& h, const std::string& t) { h.GetAndroidId(t); }},
        {"AdCompleteGameAwake", [](AndroidHelper& h, const std::string&) { h.AdCompleteGameAwake(); }},
        {"GetDynString", [](AndroidHelper& h, const std::string& t) { h.GetDynString(t); }},
    };
    return list;
}

AndroidControl& control() { return AndroidControl::Instance(); }

}  // namespace

const std::vector<std::string>& AndroidHelper::ReplyMethods() {
    // The list is built once, on the first call, so the returned reference stays valid and keeps
    // the order of the table.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const auto& e : entries()) out.push_back(e.first);
        return out;
    }();
    return names;
}

AndroidHelper& AndroidHelper::Create(wex::World& world) {
    wex::GameObject* go = world.createObject(kObjectName);
    auto& receiver = go->AddComponent<wex::HostReceiver>();
    auto& helper = go->AddComponent<AndroidHelper>();
    // The handlers hold this reference instead of a raw pointer, because the receiver keeps them
    // for later replies.
    wex::Ref<AndroidHelper> self(&helper);
    for (const auto& [method, fn] : entries()) {
        receiver.on(method, [self, fn = fn](const std::string& text) {
            // The helper is looked up again for each reply, and the reply is dropped when the
            // reference no longer yields one.
            if (AndroidHelper* h = self.get()) fn(*h, text);
        });
    }
    world.dontDestroyOnLoad(go);
    return helper;
}

// This only sends the request for the coefficient table; no callback is stored, and the text comes
// in through GetDynString.
void AndroidHelper::Awake() { AdControl::Instance().InitRoatContrl(); }

void AndroidHelper::AdCompleteCallback() { control().CompleteCallback(); }
void AndroidHelper::AdIntCompleteCallback() { control().IntCompleteCallback(); }
void AndroidHelper::AdCloseCallback() { control().CloseCallback(); }
void AndroidHelper::AdErrorCallback() { control().ErrorCallback(); }
void AndroidHelper::AdSkipCallback() { control().SkipCallback(); }
void AndroidHelper::AdReadyCallback() { control().ReadyCallback(); }

void AndroidHelper::AdNoAdCallback() {
    // The flag is set before the callback runs, so code called from it already sees the new state.
    m_isNoAd = true;
    control().NoAdCallback();
}

void AndroidHelper::AdBuySucCallback() { control().BuySucCallback(); }
void AndroidHelper::NoConfigCallback() { control().NoUrlConfigCallback(); }
void AndroidHelper::ConfigInfoCallback(const std::string& text) { control().ConfigParamsCompleteCallback(text); }

// Extra-parameter and pacing requests call the same host method, so one reply may answer either
// and is offered to both. The extra-parameter callback stays in its slot and runs on every such
// reply, while the pacing callback is taken out once used. An empty text also counts as a missing
// pacing answer.
void AndroidHelper::IntAdExtraParamsCallback(const std::string& text) {
    control().IntExtraParamsCompleteCallback(text);
    control().GerExcString(text);
}

// This reply concerns pacing alone; the extra-parameter callback is not run.
void AndroidHelper::CallBackAdMessage(const std::string& text) {
    control().GerExcString(text);
    XDebug::Log("执行回调");
}

void AndroidHelper::ABFlagCallback(const std::string& text) { control().ABFlagCompleteCallback(text); }
void AndroidHelper::DynamicInfoCallback(const std::string& text) { control().DynamicParamsCompleteCallback(text); }

void AndroidHelper::GetEdition(const std::string& text) {
    // The slot is copied before the call, so a callback that makes a new edition request does not
    // destroy the closure that is running. GetAndroidId below does the same.
    if (auto slot = control().EditionCallBack) slot(text);
}

void AndroidHelper::GetAndroidId(const std::string& text) {
    if (auto slot = control().AdAndroidId) slot(text);
}

void AndroidHelper::AdCompleteGameAwake() { control().ComplwteAdGameAwakeCallBack(); }

void AndroidHelper::GetDynString(const std::string& s) { dynDic.add(s); }

// Besides returning the coefficient, this sets maxRed and minRed from the chosen band. Read them
// after the call they belong to, because the next successful lookup overwrites them.
float AndroidHelper::ToRate(RewDynType t) {
    float ecpm = BridgeLinks::need(BridgeLinks::Get().currentEcpm, "ConfigMgr.ecpm")();
    const DynUseData* band = dynDic.choose(t, ecpm);
    // With no matching band the rate is a neutral 1, and maxRed and minRed keep the values of an
    // earlier lookup.
    if (!band) return 1.0f;
    maxRed = band->maxValue;
    minRed = band->minValue;
    XDebug::Log("dyn动态系数:" + wex::defaultText(band->coefficientValue) + "----最大" + wex::defaultText(maxRed) +
                "----最小" + wex::defaultText(minRed));
    return band->coefficientValue;
}
