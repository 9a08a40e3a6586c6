#pragma once
#include <cstdlib>
// GameTime: the game's clock. Every stored date and every daily reset reads GameClock::NowTime().
//
// In server mode the clock asks the game server once for the current time and from then on
// counts forward with the time since the app started. Until a server time has arrived, and
// after the request failed, NowTime follows the device clock: a made-up date would make every
// daily manager reset its day and stamp that date. Only a received time moves the clock to
// server time. The state is published in ServerLoadTimeState for readers that want to tell.
#include <memory>
#include <string>

#include "platform/core/date_time.h"
#include "platform/core/observable.h"
#include "platform/net/http_client.h"
#include "platform/time/timer_service.h"

namespace GameTime {

enum class GameUseTime { SystemTime = 0, ServerTime = 1 };
enum class GameClockServerLoadState { None = 0, Success = 1, Faild = 2 };

class IGameClock {
public:
    virtual ~IGameClock() = default;
    virtual GameUseTime GameUseTimeType() const = 0;
    virtual wex::DateTime EnterGameTime() const = 0;
    virtual wex::DateTime NowTime() const = 0;
    virtual std::string ServerTimeUrl() const = 0;
    virtual wex::ObservableValue<GameClockServerLoadState>& ServerLoadTimeState() = 0;
    virtual wex::ObservableValue<wex::DateTime>& NowTimeSender() = 0;
};

class MGameClock : public IGameClock, public std::enable_shared_from_this<MGameClock> {
public:
    static constexpr const char* kTimestampPath = "/api/apps/game/timestamp.action";
    static constexpr double kTickSeconds = 0.5;

    // Device-clock mode, no log line.
    MGameClock();
    explicit MGameClock(GameUseTime timeType);
    ~MGameClock() override;

    // Device-clock mode: anchored now and ready; server mode: sends the request.
    void Init();
    void NowTimeSenderInit();
    // Takes the server's answer (the HTTP result of the request).
    void OnServerAnswer(const wex::HttpResult& result);

    GameUseTime GameUseTimeType() const override { return type_; }
    wex::DateTime EnterGameTime() const override { return enter_; }
    wex::DateTime NowTime() const override;
    std::string ServerTimeUrl() const override;
    wex::ObservableValue<GameClockServerLoadState>& ServerLoadTimeState() override { return state_; }
    wex::ObservableValue<wex::DateTime>& NowTimeSender() override { return sender_; }

    static const wex::DateTime DefaultTime;  // 1970-01-01 00:00:00

private:
    GameUseTime type_ = GameUseTime::SystemTime;
    wex::DateTime enter_;
    wex::ObservableValue<GameClockServerLoadState> state_{GameClockServerLoadState::None};
    wex::ObservableValue<wex::DateTime> sender_{wex::DateTime::MinValue()};
    wex::TimerHandle ticker_;
};

class GameClock {
public:
    // The game server's base address (scheme, host and port); the path is fixed. It is a
    // setting, read from WEX_SERVER_URL at start; with none configured no request is made and
    // the clock follows the device, as after a failed request.
    static inline std::string ServerBaseUrl = [] {
        const char* env = std::getenv("WEX_SERVER_URL");
        return std::string(env ? env : "");
    }();
    // Connect and read timeouts of the time request.
    static inline wex::HttpOptions RequestOptions = [] {
        wex::HttpOptions o;
        o.connectTimeout = 5 * wex::kMicrosPerSecond;
        o.readTimeout = 5 * wex::kMicrosPerSecond;
        o.maxBodyBytes = 4096;
        return o;
    }();

    static wex::ObservableValue<GameClockServerLoadState> ServerLoadTimeState;
    static wex::ObservableValue<wex::DateTime> NowTimeListening;

    // Makes a new clock (replacing any earlier one) and mirrors its state and ticks.
    static void Init(GameUseTime timeType);
    static wex::DateTime NowTime();
    static wex::DateTime EnterGameTime();
    // The current clock; a device-clock one is made when there is none yet.
    static MGameClock& Current();
    // Drops the clock and its mirrors' subscriptions (tests).
    static void Reset();

private:
    static std::shared_ptr<MGameClock> mGameClock;
    static wex::Subscription stateMirror_, tickMirror_;
};

// Seconds since the app started: the game clock of the running world.
double UptimeSeconds();

// Runs HTTP GET requests for the game's own services and logs them by tag.
class WebRequestAPI {
public:
    using Callback = std::function<void(bool success, const std::string& text)>;
    // success: a response with a 2xx status; text: its body, or the transport's error text.
    static void GetRequest(const std::string& url, Callback callback, wex::HttpOptions options = {});
    // The whole result, for callers that judge the status themselves.
    static void Get(const std::string& url, std::function<void(const wex::HttpResult&)> callback,
                    wex::HttpOptions options);
};

}  // namespace GameTime
