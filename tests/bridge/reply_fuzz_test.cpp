// Random and truncated texts at every reply entry point of both receivers, with requests of
// every kind outstanding: nothing may crash, and every figure that reaches a float or int stays
// finite.
#include <cmath>
#include <random>

#include "bridge/server_time.h"
#include "bridge_fixture.h"

namespace {

// Well-formed replies of different shapes, so that a small change still gets deep into the
// parsers, together with numbers at the limits: the lowest 32-bit integer, 1e39 beyond a float and
// 1e400 beyond a double.
std::vector<std::string> seeds() {
    return {
        "1700000000", "\"1700000000000\"", "3#2", "2#0", "-2147483648#-1", "75.5:3.2:10", "A",
        R"([{"coefficientType":1,"ecpmInterval":"0,50","coefficientValue":1.2,"maxValue":1,"minValue":0}])",
        R"({"data":[{"waKey":"dayOne03","fee":0.3,"count":1,"status":1,"createdAt":"a","updatedAt":"b"}]})",
        "nick#http://127.0.0.1:1/a.png#123456789", "1e400", "NaN", "{\"data\":[{\"fee\":1e39}]}", "",
    };
}

// Picks one of four changes: a cut at a random length, up to three overwritten bytes, up to 39
// wholly random bytes, or the text doubled. Zero bytes and invalid UTF-8 can result, so the
// parsers must cope with both.
std::string mutate(const std::string& seed, std::mt19937& rng) {
    std::string s = seed;
    switch (rng() % 4) {
        case 0: s = s.substr(0, s.empty() ? 0 : rng() % (s.size() + 1)); break;  // truncated
        case 1:
            // The check for an empty text guards the remainder, as a division by a size of 0 is
            // undefined.
            for (int i = 0; i < 3 && !s.empty(); ++i) s[rng() % s.size()] = static_cast<char>(rng() % 256);
            break;
        case 2: {
            s.clear();
            int n = static_cast<int>(rng() % 40);
            for (int i = 0; i < n; ++i) s.push_back(static_cast<char>(rng() % 256));
            break;
        }
        default: s += s; break;
    }
    return s;
}

}  // namespace

TEST_F(BridgeTest, RandomAndTruncatedRepliesNeverCrash) {
    makeReceivers();
    auto& l = BridgeLinks::Get();
    // The popup fakes answer at once by calling open or close, so the code that normally waits for
    // the player runs as well and its figures are checked too.
    l.openRedPopup3.open = [](const std::string&, int, std::function<void()> open, std::function<void()>) { open(); };
    l.openRedPopup3.hideDefault = [] {};
    l.redTwoPopup.open = [](float p, int, const std::string&, std::function<void()> close, bool) {
        EXPECT_TRUE(std::isfinite(p));
        close();
    };
    l.redTwoPopup.hideEffect = [] {};
    WeChatContral::Instance().OnAddWithdraw += wex::Delegate<std::string, std::string, float, int>::keyed(
        this, [](std::string, std::string, float rmb, int) { EXPECT_TRUE(std::isfinite(rmb)); });

    // A fixed seed makes every run use the same texts, so a failure can be repeated. Adding or
    // removing a draw changes all the texts after it.
    std::mt19937 rng(12345);
    auto base = seeds();
    auto adMethods = AndroidHelper::ReplyMethods();
    for (int round = 0; round < 400; ++round) {
        // Keep requests of every kind outstanding.
        auto& ad = AdControl::Instance();
        ad.ShowRwAd("v", [] {}, [] {}, [] {});
        ad.Parameter("p_half", 0, [] {});
        ad.GetAdIntDynamicParams([](const std::string&) {});
        ad.GetEdition([](const std::string&) {});
        WeChatContral::Instance().GetHistory([] {});
        // Login and withdrawal are started only in some rounds, both of them in round 0, so
        // replies meet changing mixtures of waiting requests.
        if (round % 7 == 0) WeChatContral::Instance().Login([](bool) {});
        if (round % 5 == 0) WeChatContral::Instance().Withdraw("k", [](const std::string&) {});

        std::string text = mutate(base[rng() % base.size()], rng);
        // Both receivers get the same text within one frame, whether or not it suits the method,
        // so replies also arrive in formats their handler does not expect.
        host.reply(AndroidHelper::kObjectName, adMethods[rng() % adMethods.size()], text);
        host.reply(WeChat_AndroidHelps::kObjectName, rng() % 2 ? "OnCompleteCallback" : "OnFaildCallback", text);
        (void)parseServerTime(200, text);
        world.tick();
    }
    // Checked after all rounds, because coefficient rows taken from any reply stay in the table.
    for (float rate : {AndroidHelper::Instance().ToRate(RewDynType::Red), AndroidHelper::Instance().ToRate(RewDynType::Pig)})
        EXPECT_TRUE(std::isfinite(rate));
}
