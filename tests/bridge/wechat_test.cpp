// The chat-app account on the scripted host: start-up chain, login, withdraw results, the
// one-request-at-a-time rule with its stray, duplicate and late replies, and the history replay.
#include "bridge/login_text.h"
#include "platform/core/format.h"
#include "bridge/withdraw_history.h"
#include "bridge_fixture.h"

// Drives the account through the scripted host: a test makes a call, then hands in the host's
// answer with replyChat, so each exchange finishes in the order the test writes it. The
// constructor sets up the receivers and then clears the host's call list, so that call counts
// start from zero.
class WechatTest : public BridgeTest {
protected:
    WechatTest() {
        makeReceivers();
        host.clearCalls();
    }
    WeChatContral& account() { return WeChatContral::Instance(); }
    // Logs in through the real path, which takes two answers: the login text, then the empty
    // history that the login asks for. Without the second answer the history request would still
    // hold the single request slot and a following Withdraw would not reach the host. The calls
    // are cleared last so that tests count only their own.
    void logIn() {
        account().Login(nullptr);
        replyChat(true, "nick#http://127.0.0.1:1/a.png#123456789");
        replyChat(true, R"({"data":[]})");  // the history that follows every login
        host.clearCalls();
    }
    std::vector<std::string> results;
    // The callback captures the fixture and appends to one shared list, so a callback that runs
    // twice, or out of turn, shows up as an extra or misplaced entry.
    std::function<void(const std::string&)> record() {
        return [this](const std::string& r) { results.push_back(r); };
    }
};

TEST(LoginText, SplitFromTheRightSoANicknameMayHoldHashes) {
    struct Case {
        const char* text;
        const char* name;
        // An absent part is nullopt and not an empty string: "nick##" has both separators but
        // nothing behind them, so url and id must both come out absent.
        std::optional<std::string> url, id;
    };
    const Case cases[] = {
        {"nick#http://a/b.png#123", "nick", "http://a/b.png", "123"},
        {"a#b#c#http://a/b.png#123", "a#b#c", "http://a/b.png", "123"},
        {"nick#http://a/b.png", "nick", "http://a/b.png", std::nullopt},
        {"nick", "nick", std::nullopt, std::nullopt},
        {"nick##", "nick", std::nullopt, std::nullopt},
        {"", "", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        LoginText t = splitLoginText(c.text);
        EXPECT_EQ(t.name, c.name);
        EXPECT_EQ(t.url, c.url);
        EXPECT_EQ(t.id, c.id);
    }
}

TEST_F(WechatTest, StartUpClearsServerCoinsThenLoadsTheAccountAndAsksForTheLogin) {
    WeChatContral::UserData saved{"saved nick", "", "42"};
    // The record has to be in the store before Init, so that the start-up chain can find it.
    store_.Save(WeChatContral::kRecordKey, saved);
    account().Init();
    // Only CleanHbCoin goes out at first. The saved account counts as logged in only once that
    // call succeeds, so the flag is checked on both sides of the answer.
    EXPECT_EQ(host.calls().size(), 1u);
    EXPECT_EQ(host.calls()[0].method, "CleanHbCoin");
    EXPECT_FALSE(account().mWexinIsLogin.value());
    replyChat(true, "ok");
    EXPECT_TRUE(account().mWexinIsLogin.value());
    EXPECT_EQ(account().UserName.value(), "saved nick");
    EXPECT_EQ(host.callCount("IsWXLogin"), 1u);
    replyChat(true, "0");  // expired: a player logged in by the record stays logged in
    EXPECT_TRUE(account().mWexinIsLogin.value());
}

TEST_F(WechatTest, FailedStartUpLeavesTheAccountUnstarted) {
    // With a usable record in the store, the flag can stay false only because the first call
    // failed, not for want of an account.
    store_.Save(WeChatContral::kRecordKey, WeChatContral::UserData{"n", "", "1"});
    account().Init();
    replyChat(false, "server down");
    EXPECT_FALSE(account().mWexinIsLogin.value());
    EXPECT_EQ(host.callCount("IsWXLogin"), 0u);
}

TEST_F(WechatTest, LoginStoresTheAccountAndReplaysTheHistory) {
    std::vector<bool> outcomes;
    account().Login([&](bool ok) { outcomes.push_back(ok); });
    // Read before the answer arrives, because the value that counts is the one while the login is
    // still pending.
    EXPECT_FALSE(AdControl::Instance().canAwake);
    replyChat(true, "ni#ck#http://127.0.0.1:1/a.png#123456789");
    EXPECT_EQ(outcomes, std::vector<bool>{true});
    EXPECT_EQ(account().UserName.value(), "ni#ck");
    // A numeric id is kept twice: as a number in User_ConverCoin and as text in userId.
    EXPECT_EQ(account().User_ConverCoin.value(), 123456789);
    EXPECT_EQ(account().userId, "123456789");
    auto saved = store_.TryLoad<WeChatContral::UserData>(WeChatContral::kRecordKey);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->userId, "123456789");
    // The login sends the history request by itself; it is still unanswered when this test ends.
    EXPECT_EQ(host.callCount("wxTixianHistory"), 1u);
}

TEST_F(WechatTest, LoginWhoseIdIsNoNumberKeepsTheCoinIdButSavesTheId) {
    account().Login(nullptr);
    replyChat(true, "nick#http://127.0.0.1:1/a.png#wx_abc");
    // "wx_abc" does not parse as a number, so User_ConverCoin stays 0 while userId still takes the
    // text.
    EXPECT_EQ(account().User_ConverCoin.value(), 0);
    EXPECT_EQ(account().userId, "wx_abc");
}

TEST_F(WechatTest, OnDemandLoginToastsAndDoesNothingWhenLoggedIn) {
    int after = 0;
    account().MLogin([&] { ++after; });
    replyChat(false, "cancel");
    EXPECT_EQ(toasts, std::vector<std::string>{"登录失败"});
    account().MLogin([&] { ++after; });
    replyChat(true, "n#u#1");
    EXPECT_EQ(after, 1);
    EXPECT_EQ(toasts.back(), "登录成功");
    host.clearCalls();
    // For a player who is logged in, MLogin makes no host call and does not run the action either,
    // so a caller must not rely on the action running in that state.
    account().MLogin([&] { ++after; });
    EXPECT_TRUE(host.calls().empty());
    EXPECT_EQ(after, 1);
}

TEST_F(WechatTest, WithdrawResultTexts) {
    logIn();
    struct Case {
        bool success;
        const char* reply;
        const char* result;
        bool booked;
    };
    // A success gives the caller "1" whatever the reply says, and only a success books a task. A
    // failure hands its text through unchanged, even when it is empty.
    const Case cases[] = {
        {true, "anything", "1", true},
        {false, "code 213 under review", "code 213 under review", false},
        {false, "402", "402", false},
        {false, "209", "209", false},
        {false, "214", "214", false},
        {false, "", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        results.clear();
        // Both lists collect across rows, so they are emptied here; otherwise a booking from the
        // first row would be counted in the later ones.
        sevenTasks.clear();
        EXPECT_TRUE(account().Withdraw("dayOne03", record()));
        // The host's call list is not cleared between rows, so the newest wxTixian call is the one
        // this row made.
        EXPECT_EQ(host.callsTo("wxTixian").back().args, wex::HostArgs{"dayOne03"});
        replyChat(c.success, c.reply);
        EXPECT_EQ(results, std::vector<std::string>{c.result});
        EXPECT_EQ(sevenTasks.size(), c.booked ? 1u : 0u);
    }
}

TEST_F(WechatTest, WithdrawOffTheHostBooksAtOnceWithoutLogin) {
    // With the host absent the result arrives inside the Withdraw call itself: no login comes
    // first and no answer is handed in.
    host.setPresent(false);
    account().Withdraw("dayOne03", record());
    EXPECT_EQ(results, std::vector<std::string>{"1"});
    EXPECT_EQ(sevenTasks, (std::vector<std::pair<int, int>>{{1, 5}}));
    EXPECT_TRUE(host.calls().empty());
}

TEST_F(WechatTest, WithdrawWhileLoggedOutLogsInAndAnswersEmptyFirst) {
    account().Withdraw("dayOne03", [&](const std::string& r) {
        results.push_back(r);
        EXPECT_TRUE(toasts.empty());  // the toast follows the result
    });
    EXPECT_EQ(host.callCount("wxLogin"), 1u);
    EXPECT_EQ(host.callCount("wxTixian"), 0u);
    replyChat(true, "n#u#1");
    // The login's success answers the withdraw caller with an empty text, which the caller can
    // tell from the "1" of a payment.
    EXPECT_EQ(results, std::vector<std::string>{""});
    EXPECT_EQ(toasts, std::vector<std::string>{"登陆成功"});
}

TEST_F(WechatTest, DoubleTapBooksOnePayment) {
    logIn();
    EXPECT_TRUE(account().Withdraw("dayOne03", record()));
    // The refused tap returns false and its callback never runs, which is why results holds a
    // single entry after both replies.
    EXPECT_FALSE(account().Withdraw("dayOne03", record()));
    EXPECT_EQ(host.callCount("wxTixian"), 1u);
    replyChat(true, "ok");
    replyChat(true, "ok");  // a duplicate reply finds nothing pending
    EXPECT_EQ(results, std::vector<std::string>{"1"});
    EXPECT_EQ(sevenTasks.size(), 1u);
    EXPECT_TRUE(account().Withdraw("dayOne03", record()));  // the next one may go
}

TEST_F(WechatTest, StartUpAnswerCannotBeTakenForAWithdrawal) {
    store_.Save(WeChatContral::kRecordKey, WeChatContral::UserData{"n", "", "1"});
    account().Init();
    replyChat(true, "ok");  // CleanHbCoin; IsWXLogin now in flight
    // The saved record logged the player in at the first answer, so this withdrawal starts no
    // login and only queues behind the check.
    account().Withdraw("dayOne03", record());
    EXPECT_EQ(host.callCount("wxTixian"), 0u);  // waits for the login check's answer
    replyChat(true, "1");                      // the IsWXLogin answer
    // Had the withdrawal taken this answer, a success meant for the login check would have been
    // booked as a payment.
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(host.callCount("wxTixian"), 1u);
    replyChat(false, "214");
    EXPECT_EQ(results, std::vector<std::string>{"214"});
}

TEST_F(WechatTest, ReplyWithNothingPendingDoesNothing) {
    replyChat(true, "1");
    replyChat(false, "x");
    EXPECT_FALSE(account().mWexinIsLogin.value());
    EXPECT_TRUE(sevenTasks.empty());
}

// What the host may send, in order, and what must come of it: exactly the paid withdrawals
// booked, whatever stray, repeated, late or out-of-order answers come in between.
struct AnswerScript {
    const char* name;
    // H asks the history, W asks a withdrawal, + and - answer success and failure with the
    // text, T lets that many seconds pass.
    std::vector<std::pair<char, std::string>> steps;
    std::vector<std::string> results;  // what the withdraw callers heard
    std::size_t booked;
};
// GoogleTest finds this function through the argument's namespace, so it must stay in the same one
// as AnswerScript. It makes a failing script appear by name instead of as raw bytes.
void PrintTo(const AnswerScript& s, std::ostream* os) { *os << s.name; }

// Scripts also send this text while a withdrawal waits, as a success and as a failure. Neither may
// be taken for the withdrawal's answer.
const std::string kHistoryText = R"({"data":[{"waKey":"dayOne03","fee":0.3,"count":1,"status":1,"createdAt":"a","updatedAt":"b"}]})";

class WechatAnswers : public WechatTest, public ::testing::WithParamInterface<AnswerScript> {};

TEST_P(WechatAnswers, BookExactlyThePaidWithdrawals) {
    logIn();
    // A limit of 30 seconds puts the "31" step just past it. The setting is shared by all tests,
    // so it goes back to 60 after the loop.
    Wechat::RequestTimeoutSeconds = 30.0;
    for (const auto& [op, text] : GetParam().steps) {
        SCOPED_TRACE(std::string(1, op) + " " + text);
        switch (op) {
            case 'H': account().GetHistory(nullptr); break;
            // The return value is ignored, so a refused withdrawal shows only as a result missing
            // from the list.
            case 'W': account().Withdraw("dayOne03", record()); break;
            case '+': replyChat(true, text); break;
            case '-': replyChat(false, text); break;
            case 'T': world.runFor(std::stod(text)); break;
        }
    }
    Wechat::RequestTimeoutSeconds = 60.0;
    EXPECT_EQ(results, GetParam().results);
    EXPECT_EQ(sevenTasks.size(), GetParam().booked);
}

// In failure_then_success_of_one_withdrawal the first W takes "500", the "ok" after it finds
// nothing pending and is dropped, and the second W takes the last "ok": results "500" and "1", one
// booking. In late_success_after_ten_minutes, 600 seconds is twenty times the limit and the
// payment is still booked. The last argument makes each name part of a test name, so names must be
// unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Scripts, WechatAnswers,
    ::testing::Values(
        AnswerScript{"repeated_history_then_failed_withdrawal",
                     {{'H', ""}, {'+', kHistoryText}, {'W', ""}, {'+', kHistoryText}, {'-', "500"}},
                     {"500"},
                     0},
        AnswerScript{"history_sent_as_a_failure_while_a_withdrawal_waits",
                     {{'W', ""}, {'-', kHistoryText}, {'+', "ok"}},
                     {"1"},
                     1},
        AnswerScript{"stray_answers_with_nothing_waiting",
                     {{'+', "ok"}, {'-', "500"}, {'W', ""}, {'-', "214"}, {'+', "ok"}},
                     {"214"},
                     0},
        AnswerScript{"late_success_after_ten_minutes",
                     {{'W', ""}, {'T', "600"}, {'+', "ok"}},
                     {"1"},
                     1},
        AnswerScript{"failure_then_success_of_one_withdrawal",
                     {{'W', ""}, {'-', "500"}, {'+', "ok"}, {'W', ""}, {'+', "ok"}},
                     {"500", "1"},
                     1},
        AnswerScript{"withdrawal_queued_behind_a_timed_out_history",
                     {{'H', ""}, {'W', ""}, {'T', "31"}, {'+', "ok"}, {'+', kHistoryText}, {'+', "ok"}},
                     {"1"},
                     1},
        AnswerScript{"second_withdrawal_while_the_first_waits_is_refused",
                     {{'W', ""}, {'T', "120"}, {'W', ""}, {'+', "ok"}, {'+', "ok"}},
                     {"1"},
                     1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WechatTest, WithdrawalWaitsForItsOwnAnswerAndRefusesASecondOneMeanwhile) {
    logIn();
    Wechat::RequestTimeoutSeconds = 1.0;
    EXPECT_TRUE(account().Withdraw("dayOne03", record()));
    world.runFor(5.0);
    Wechat::RequestTimeoutSeconds = 60.0;
    EXPECT_TRUE(results.empty()) << "no timeout result for a payment that may still go through";
    EXPECT_TRUE(account().withdrawInFlight());
    EXPECT_FALSE(account().Withdraw("dayOne03", record()));
    EXPECT_EQ(toasts, std::vector<std::string>{"上一笔提现处理中，请稍后再试"});
    EXPECT_EQ(host.callCount("wxTixian"), 1u);
    // The late answer still belongs to the first withdrawal, so its callback gets "1"; the refused
    // one stays silent.
    replyChat(true, "late");
    EXPECT_EQ(results, std::vector<std::string>{"1"});
    EXPECT_EQ(sevenTasks.size(), 1u);
}

TEST_F(WechatTest, TimedOutRequestKeepsTheSlotUntilItsAnswerComes) {
    logIn();
    Wechat::RequestTimeoutSeconds = 1.0;
    int failures = 0;
    // A login check is put in the slot because, unlike a withdrawal, it does report a timeout. The
    // comparison adds 1 only for the timeout text, so another failure would not be counted.
    Wechat::Instance().IsLogin([](const std::string&) {}, [&](const std::string& t) { failures += t == Wechat::kTimedOut; });
    account().Withdraw("dayOne03", record());
    world.runFor(1.5);
    Wechat::RequestTimeoutSeconds = 60.0;
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(host.callCount("wxTixian"), 0u) << "the timeout must not hand the slot on";
    replyChat(true, "1");  // the login check's late answer: dropped, frees the slot
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(host.callCount("wxTixian"), 1u);
    replyChat(true, "ok");
    EXPECT_EQ(results, std::vector<std::string>{"1"});
}

// Puts the clear, each row and the final callback into one list, so that tests can check their
// order as well as their number. The handlers are attached after logIn, which keeps the login's
// own history out of the list.
class HistoryTest : public WechatTest {
protected:
    HistoryTest() {
        logIn();
        account().OnClear += wex::Delegate<>::keyed(this, [this] { events.push_back("clear"); });
        account().OnAddWithdraw += wex::Delegate<std::string, std::string, float, int>::keyed(
            this, [this](std::string key, std::string time, float rmb, int state) {
                // defaultText gives the amount in short form, so 0.3 reads "0.3" where
                // std::to_string would give "0.300000".
                events.push_back(key + "|" + time + "|" + wex::defaultText(rmb) + "|" + std::to_string(state));
            });
    }
    void history(const std::string& text) {
        account().GetHistory([this] { events.push_back("done"); });
        replyChat(true, text);
    }
    std::vector<std::string> events;
};

TEST_F(HistoryTest, RowsAreReplayedAfterOneClear) {
    // The second row has its fee and status as strings and lacks count and createdAt, yet it must
    // read as amount 1 and state 2. The time shown is updatedAt, "t1", and not createdAt.
    history(R"({"data":[{"waKey":"dayOne03","fee":0.3,"count":1,"status":1,"createdAt":"a","updatedAt":"t1"},)"
            R"({"waKey":"day1","fee":"1","status":"2","updatedAt":"t2"}]})");
    EXPECT_EQ(events, (std::vector<std::string>{"clear", "dayOne03|t1|0.3|1", "day1|t2|1|2", "done"}));
    EXPECT_EQ(firstLogingSets, (std::vector<bool>{false, false}));
}

TEST_F(HistoryTest, EmptyListRunsOnlyTheCallbackAndShortTextsRunNothing) {
    history(R"({"data":[]})");
    // An empty list announces no clear; only the callback runs.
    EXPECT_EQ(events, std::vector<std::string>{"done"});
    events.clear();
    history("");
    history("{");
    EXPECT_TRUE(events.empty());
}

TEST_F(HistoryTest, ABadRowIsFoundBeforeAnyRecordIsCleared) {
    // In the first two texts row "a" is good and row "b" fails, so replaying row by row would
    // already have cleared the records and added "a". 1e300 is valid JSON but does not fit a
    // float, and 99999999999 does not fit a 32-bit int. The others have a negative fee, a missing
    // status, a row that is no object, or the wrong outer shape.
    const char* bad[] = {
        R"({"data":[{"waKey":"a","fee":0.3,"status":1},{"waKey":"b","fee":"x","status":1}]})",
        R"({"data":[{"waKey":"a","fee":0.3,"status":1},{"waKey":"b","fee":1e300,"status":1}]})",
        R"({"data":[{"waKey":"a","fee":-1,"status":1}]})",
        R"({"data":[{"waKey":"a","fee":0.3,"status":99999999999}]})",
        R"({"data":[{"waKey":"a","fee":0.3}]})",
        R"({"data":[3]})",
        R"({"data":{}})",
        R"([1,2])",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        history(text);
        EXPECT_TRUE(events.empty());
    }
}

TEST_F(HistoryTest, HistoryFailureLeavesTheRecords) {
    account().GetHistory([this] { events.push_back("done"); });
    // A failure skips the callback too, so a caller cannot count on it to learn that the request
    // has ended.
    replyChat(false, "no");
    EXPECT_TRUE(events.empty());
}

TEST(WithdrawHistory, DesktopHistoryHoldsTheFirstDayRow) {
    auto rows = parseWithdrawHistory(desktopWithdrawHistory());
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 1u);
    EXPECT_EQ((*rows)[0].key, "dayOne03");
    EXPECT_FLOAT_EQ((*rows)[0].rmb, 0.3f);
    EXPECT_EQ((*rows)[0].state, 1);
}

TEST_F(WechatTest, RepliesAreLoggedByKindNotByText) {
    wex::log::Capture logs;
    account().Login(nullptr);
    replyChat(true, "secretnick#http://127.0.0.1:1/a.png#987654321");
    for (const auto& line : logs.lines()) {
        EXPECT_EQ(line.text.find("secretnick"), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("987654321"), std::string::npos) << line.text;
    }
    // Shows that the reply was logged at all; with an empty log the loop above would pass without
    // checking anything.
    EXPECT_TRUE(logs.contains("安卓回调:OnCompleteCallback"));
}
