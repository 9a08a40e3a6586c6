/*
 * Supplies the game's current time from the device or from a time server, and wraps the HTTP
 * client used to ask for it. GameClock holds one shared MGameClock and mirrors its load state and
 * ticks into static observables, which outlive any single clock. In server mode the clock sends
 * one request, and device time is used until a valid answer arrives or for good if it fails. Init
 * must run on a clock already owned by a shared_ptr, because its callbacks hold weak references to
 * it.
 */
#include "bridge/game_clock.h"

#include <utility>

#include "bridge/server_time.h"
#include "foundation/core/xdebug.h"
#include "platform/core/log.h"
#include "platform/scene/world.h"

namespace GameTime {

using wex::DateTime;

const DateTime MGameClock::DefaultTime(1970, 1, 1);

wex::ObservableValue<GameClockServerLoadState> GameClock::ServerLoadTimeState{GameClockServerLoadState::None};
wex::ObservableValue<DateTime> GameClock::NowTimeListening{DateTime::MinValue()};
std::shared_ptr<MGameClock> GameClock::mGameClock;
wex::Subscription GameClock::stateMirror_;
wex::Subscription GameClock::tickMirror_;

double UptimeSeconds() {
    wex::World* w = wex::World::currentOrNull();
    // Without a current world there is no clock to read, so uptime counts as 0.
    return w ? w->clock().seconds() : 0.0;
}

MGameClock::MGameClock() = default;

MGameClock::MGameClock(GameUseTime timeType) : type_(timeType) { wex::log::info("游戏时钟初始化"); }

// The tick lambda also captures the raw this pointer, so the timer must not outlive the clock.
MGameClock::~MGameClock() { ticker_.cancel(); }

void MGameClock::Init() {
    if (type_ == GameUseTime::SystemTime) {
        enter_ = DateTime::Now();
        state_.set(GameClockServerLoadState::Success);
        NowTimeSenderInit();
        return;
    }
    // Without a server address the load ends as Faild at once: no request is sent, no ticker
    // starts, and NowTime reads the device.
    if (GameClock::ServerBaseUrl.empty()) {
        XDebug::Log("未配置服务器地址，使用设备时间");
        state_.set(GameClockServerLoadState::Faild);
        return;
    }
    // A weak reference lets the clock be replaced while the request is pending; a late answer then
    // finds nothing to update.
    std::weak_ptr<MGameClock> self = weak_from_this();
    WebRequestAPI::Get(
        ServerTimeUrl(),
        [self](const wex::HttpResult& r) {
            if (auto clock = self.lock()) clock->OnServerAnswer(r);
        },
        GameClock::RequestOptions);
}

void MGameClock::OnServerAnswer(const wex::HttpResult& result) {
    // Only the first answer counts, since both outcomes below move the state away from None.
    if (state_.value() != GameClockServerLoadState::None) return;
    std::optional<DateTime> at;
    // A completed request can still fail here: a body that doesn't parse leaves the time empty and
    // is logged with its HTTP status.
    if (result.ok()) at = parseServerTime(result.status, result.body);
    if (!at) {
        std::string why = result.ok() ? "HTTP " + std::to_string(result.status) + ", body not a time"
                                      : std::string(wex::httpErrorName(result.error));
        XDebug::LogError("时钟失败" + why);
        state_.set(GameClockServerLoadState::Faild);
        return;
    }
    XDebug::LogError("时钟成功" + result.body);
    // The time is stored before Success is announced, because an observer of the state may call
    // NowTime straight away.
    enter_ = *at;
    state_.set(GameClockServerLoadState::Success);
    NowTimeSenderInit();
}

void MGameClock::NowTimeSenderInit() {
    // Ticks need a world's timers; without one NowTime still works when asked, but nothing is
    // pushed to listeners.
    if (!wex::World::currentOrNull()) return;
    // Stops an earlier ticker, so repeated calls never leave two running.
    ticker_.cancel();
    std::weak_ptr<MGameClock> self = weak_from_this();
    auto tick = [self, this] {
        if (self.lock()) sender_.set(NowTime());
    };
    // A clock made outside any shared owner (never in the game) only ticks while alive anyway.
    ticker_ = wex::timers().every(kTickSeconds, tick);
}

DateTime MGameClock::NowTime() const {
    if (type_ == GameUseTime::ServerTime && state_.value() == GameClockServerLoadState::Success)
        return enter_.AddSeconds(static_cast<float>(UptimeSeconds()));
    return DateTime::Now();
}

std::string MGameClock::ServerTimeUrl() const { return GameClock::ServerBaseUrl + kTimestampPath; }

void GameClock::Init(GameUseTime timeType) {
    // The old clock is disconnected first, so it can no longer write to the static observables.
    stateMirror_.unsubscribe();
    tickMirror_.unsubscribe();
    mGameClock = std::make_shared<MGameClock>(timeType);
    // Both mirrors are attached before Init, which in system-time mode sets Success before it
    // returns.
    stateMirror_ = mGameClock->ServerLoadTimeState().subscribe([](const GameClockServerLoadState& s) {
        ServerLoadTimeState.set(s);
    });
    tickMirror_ = mGameClock->NowTimeSender().subscribe([](const DateTime& t) { NowTimeListening.set(t); });
    mGameClock->Init();
}

MGameClock& GameClock::Current() {
    // Creates a clock on first use. It is not mirrored into the static observables, as the
    // subscriptions are made only in GameClock::Init.
    if (!mGameClock) {
        mGameClock = std::make_shared<MGameClock>();
        mGameClock->Init();
    }
    return *mGameClock;
}

DateTime GameClock::NowTime() { return Current().NowTime(); }
DateTime GameClock::EnterGameTime() { return Current().EnterGameTime(); }

// Drops the clock and returns the observables to their starting values; the next Current call
// builds a new one.
void GameClock::Reset() {
    stateMirror_.unsubscribe();
    tickMirror_.unsubscribe();
    mGameClock.reset();
    ServerLoadTimeState.set(GameClockServerLoadState::None);
    NowTimeListening.set(DateTime::MinValue());
}

void WebRequestAPI::Get(const std::string& url, std::function<void(const wex::HttpResult&)> callback,
                        wex::HttpOptions options) {
    XDebug::Log("请求数据");
    // Logs carry only the text after the last slash: "a/b/time" gives "time", and a text without a
    // slash is kept whole.
    std::string tag = url.substr(url.rfind('/') == std::string::npos ? 0 : url.rfind('/') + 1);
    wex::World::current().service<wex::HttpClient>().get(
        url,
        [tag, callback = std::move(callback)](const wex::HttpResult& r) {
            if (!r.ok())
                XDebug::Log(tag + ": Error: " + std::string(wex::httpErrorName(r.error)));
            else
                XDebug::Log(tag + ":\nReceived: HTTP " + std::to_string(r.status));
            // The callback runs for failed requests too, so the caller must check the result.
            if (callback) callback(r);
        },
        options);
}

void WebRequestAPI::GetRequest(const std::string& url, Callback callback, wex::HttpOptions options) {
    Get(
        url,
        [callback = std::move(callback)](const wex::HttpResult& r) {
            // Success needs both a completed request and a 2xx status. A 404 reports false with
            // the response body; a request that never completed reports false with the error text.
            bool success = r.ok() && r.status >= 200 && r.status <= 299;
            if (callback) callback(success, r.ok() ? r.body : r.errorText);
        },
        options);
}

}  // namespace GameTime
