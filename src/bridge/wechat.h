#pragma once
// Wechat: the chat-app host calls, made strictly one at a time.
//
// The host's chat-app replies carry no request id, so the bridge can only match a reply with the
// request in flight. Requests therefore wait in a queue, in order; the next is sent only when
// the previous one has had its reply or has timed out. A request that times out gets the failure
// text kTimedOut and nothing more; a reply arriving after that finds no pending pair.
//
// Off the host nothing is queued: the account supplies its fallbacks itself (wechat_contral.h).
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "foundation/core/util_singleton.h"
#include "platform/host/host_activity.h"
#include "platform/time/timer_service.h"

class Wechat : public Util::Singleton<Wechat> {
public:
    using Callback = std::function<void(const std::string&)>;

    static constexpr const char* kTimedOut = "timeout";
    // Long enough for a login through the chat app, short enough that a lost reply does not
    // block every later chat-app request.
    static inline double RequestTimeoutSeconds = 60.0;

    void CleanServerCoinData(Callback complete, Callback onfaild);
    void IsLogin(Callback complete, Callback onfaild);
    void Login(Callback complete, Callback onfaild);
    void Withdraw(const std::string& key, Callback complete, Callback onfaild);
    void WithdrawHistory(Callback complete, Callback onfaild);
    void PushCoins(const std::string& key, float speed, int maxLv, Callback complete, Callback onfaild);
    void GetUserData(Callback complete, Callback onfaild);
    void GetGameInfo(Callback complete, Callback onfaild);
    void Share(Callback complete, Callback onfaild);
    void CountLogic();
    void CountEvent(const std::string& eventID, const std::string& key, const std::string& value);
    // The longer forms also write the event and its keys, by their labels, as an error line.
    void CountEvent(const std::string& eventID, const std::string& key1, const std::string& value1,
                    const std::string& key2, const std::string& value2);
    void CountEvent(const std::string& eventID, const std::string& key1, const std::string& value1,
                    const std::string& key2, const std::string& value2, const std::string& key3,
                    const std::string& value3);
    void CountEvent(const std::string& eventID, const std::string& key1, const std::string& value1,
                    const std::string& key2, const std::string& value2, const std::string& key3,
                    const std::string& value3, const std::string& key4, const std::string& value4);
    void CountLevel(const std::string& levelID, int type, int completeTime);

    // The statistics calls' expansion keys: "expand1" to "expand8".
    std::string playerLv = "expand1", CreatCoins = "expand2", CarMaxLv = "expand3", Expand4 = "expand4",
                Expand5 = "expand5", TaskID = "expand6", Expand7 = "expand7", Expand8 = "expand8";
    // Labels of the expansion keys and of the statistics event ids; nullopt for other texts.
    std::optional<std::string> GetInfo(const std::string& key);
    std::optional<std::string> GetKeyName(const std::string& key);
    // The canned reply of a chat-app host method off the host; nullopt for methods without one.
    // addCoins is not used.
    static std::optional<std::string> GetFalseAndroidInfo(const std::string& funcName, int addCoins = 0);
    // Makes one chat-app host call. Off the host it answers a pending request with the method's
    // canned reply, provided the first argument, if any, is a whole number.
    void CallAndroidFunc(const std::string& func, wex::HostArgs args = {});

    ~Wechat() override { timeout_.cancel(); }

    // Called by the receiver when the request in flight has had its reply: the next one goes.
    void RequestAnswered();
    bool busy() const { return inFlight_; }
    std::size_t queued() const { return queue_.size(); }

private:
    struct Request {
        std::string method;
        wex::HostArgs args;
        Callback complete;
        Callback fail;
    };
    void enqueue(Request r);
    void pump();
    void timedOut(std::uint64_t generation);

    const std::map<std::string, std::string>& GetDicInfo();
    const std::map<std::string, std::string>& GetDic2();

    std::map<std::string, std::string> mDic, mDic2;
    std::deque<Request> queue_;
    bool inFlight_ = false;
    std::uint64_t generation_ = 0;
    wex::TimerHandle timeout_;
};
