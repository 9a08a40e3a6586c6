#pragma once
// Wechat: the chat-app host calls, made strictly one at a time.
//
// The host's chat-app replies carry no request id, so the bridge can only match a reply with the
// request in flight. Requests therefore wait in one queue over all kinds, in order; the next is
// sent only when the one in flight has had its own answer. A timeout never hands the slot on:
// a request that is not answered in time gets the failure text kTimedOut, and its slot stays
// taken until its answer comes (and is dropped), so that late answer is never read as the next
// request's. A withdrawal has no timeout at all: the payment may still go through, so it waits
// for its own answer however long that takes.
//
// An answer that comes when nothing waits, or whose form cannot be the waiting request's (a
// withdraw history while a withdrawal waits, anything but a history while the history waits),
// is logged and dropped; it neither runs a callback nor frees the slot.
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

    // Whether an answer may be the one of the request in flight; logs and refuses it otherwise.
    bool TakesAnswer(bool success, const std::string& text) const;
    // Called by the receiver when the request in flight has had its reply: the next one goes.
    void RequestAnswered();
    bool busy() const { return inFlight_; }
    // The method of the request in flight, empty when none is.
    const std::string& waitingFor() const { return inFlightMethod_; }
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
    std::string inFlightMethod_;
    std::uint64_t generation_ = 0;
    wex::TimerHandle timeout_;
};
