// The configuration manager: creation, envelope pricing, bands, value level, the day's withdraw
// cap, the wheel fill, the random multiple and the host-figure chains (on recording links).
#include "foundation/config/config_mgr.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "foundation/config/config_get_mgr.h"
#include "foundation/config/config_mgr_links.h"
#include "foundation/core/random_by_weight.h"
#include "platform/core/error.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/scene/world.h"
#include "tables_copy.h"

namespace {

// Pricing sheets with round numbers, so that every expected price below is worked out by hand.
constexpr const char* kVedio =
    "ID,VedioMin,VedioMax,GetNum\n1,0,5,1.2\n2,5,10,1.1\n3,10,100000,0.5\n";
// A lower bound belongs to its row and an upper bound does not, so 3000 coins already takes 0.25.
constexpr const char* kRedValue = "ID,WxMin,WxMax,GetNum\n1,0,3000,0.8\n2,3000,100000000,0.25\n";
// RewNum is a factor and NorNum the constant added to it, which shrinks as videos are watched. An
// eCPM of 100 belongs to the second row.
constexpr const char* kEcpm = "ID,EcpmMin,EcpmMax,RewNum,NorNum\n1,0,100,2.5,3\n2,100,200,3,5\n3,200,500,3.5,8\n";

// Gives each test its own copy of the tables and a full set of fake links whose answers come from
// the fields below. Requests for host figures are parked in pending1 and pending2 until the test
// replies, so the test decides when, and whether, the host answers.
class ConfigMgrTest : public ::testing::Test {
protected:
    ConfigMgrTest() {
        tables.write("MainConfig/VedioConfig.csv", kVedio);
        tables.write("MainConfig/RedValueConfig.csv", kRedValue);
        tables.write("MainConfig/EcpmConfig.csv", kEcpm);
        ConfigMgr::TablesRoot = tables.path();
        // The next Instance call builds a manager from TablesRoot, so the sheets and the root have
        // to be in place first, and no manager from an earlier test may survive.
        ConfigMgr::Depose();
        // Comes before installFakes, because a later reset would wipe the fakes.
        ConfigMgrLinks::Reset();
        installFakes();
    }
    ~ConfigMgrTest() override {
        ConfigMgr::Depose();
        // The fakes capture this fixture, so they must be gone before its fields are.
        ConfigMgrLinks::Reset();
        ConfigMgr::TablesRoot.clear();
    }

    void installFakes() {
        auto& l = ConfigMgrLinks::Get();
        l.getDynamicInfo = [this](ConfigMgrLinks::Reply r) { pending1 = std::move(r); };
        l.getDynamicInfo2 = [this](ConfigMgrLinks::Reply r) { pending2 = std::move(r); };
        // The fakes read the fields at each call, so a test can change a figure midway without
        // installing them again.
        l.redRate = [this] { return rate; };
        l.countOnNumber = [this](const std::string& k, const std::string& v) { events.push_back(k + "|" + v); };
        l.isFirstBag = [this] { return firstBag; };
        l.totalRedIcon = [this] { return lifetimeCoins; };
        l.todayWithdrawRmb = [this] { return todayRmb; };
        l.lotteryCashNum = [this] { return cashNum; };
        l.lotteryEcpm = [this] { return wheelEcpm; };
        l.lotteryFillPro = [] { return 0.0f; };
        l.setLoteryEcpm = [this](float e) { wheelEcpmSets.push_back(e); };
        l.setDailyVedio = [this](int n) { dailyVedio.push_back(n); };
        l.setDailyFirstEcpm = [this](float e) { dailyEcpm.push_back(e); };
    }

    // Sends one reply through the pending "GetDynamicInfo" handler.
    void answer1(const std::string& text) {
        // A failed assert leaves only this helper, not the test that called it.
        ASSERT_TRUE(pending1);
        // The slot is emptied before the handler runs, so a request made by the handler is kept
        // and no request can be answered twice.
        auto h = std::exchange(pending1, nullptr);
        h(text);
    }
    void answer2(const std::string& text) {
        ASSERT_TRUE(pending2);
        auto h = std::exchange(pending2, nullptr);
        h(text);
    }

    wex::World world;
    wex::test::TablesCopy tables;
    ConfigMgrLinks::Reply pending1, pending2;
    float rate = 1;
    bool firstBag = false;
    int lifetimeCoins = 0;
    float todayRmb = 0;
    float cashNum = 0;
    float wheelEcpm = 0;
    std::vector<std::string> events;
    std::vector<float> wheelEcpmSets, dailyEcpm;
    std::vector<int> dailyVedio;
};

TEST_F(ConfigMgrTest, CreationLoadsTheSheetsAndDrawsAWholeStartEcpmFromTheSeededDraw) {
    std::set<float> seen;
    for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 10u, 11u, 12u}) {
        // The start eCPM is drawn while the manager is created, so the seed has to be set before
        // the old one is dropped and a new one asked for.
        world.service<wex::Random>().setSeed(seed);
        ConfigMgr::Depose();
        float e = ConfigMgr::Instance().ecpm;
        EXPECT_GE(e, 50);
        EXPECT_LE(e, 79);
        EXPECT_EQ(e, std::floor(e));
        seen.insert(e);
        // The same seed replays the same start.
        world.service<wex::Random>().setSeed(seed);
        ConfigMgr::Depose();
        EXPECT_EQ(ConfigMgr::Instance().ecpm, e);
    }
    // Twelve seeds must give at least four different starts, which a fixed value would not.
    EXPECT_GT(seen.size(), 3u);

    auto& m = ConfigMgr::Instance();
    EXPECT_EQ(m._valueLevel, 2);
    EXPECT_TRUE(m.adjustsValueLevel());
    EXPECT_EQ(m.ltv, 0);
    EXPECT_EQ(m.videos, 0);
    EXPECT_EQ(m.mVedioConfigs.size(), 3u);
    EXPECT_EQ(m.mRedValueConfigs.size(), 2u);
    EXPECT_EQ(m.mEcpmConfigs.size(), 3u);
    EXPECT_FALSE(m.hbMult.empty());
    EXPECT_FALSE(m.mLoteryFillConfigs.empty());
    EXPECT_FALSE(m.mLoteryEcpmConfigs.empty());
    // Creation leaves the piggy-bank list empty; only Init fills it.
    EXPECT_TRUE(m.pigConfigs.empty());
    m.Init();
    EXPECT_EQ(m.pigConfigs.size(), m.mConfigData.GetList<wex::PiggyBankSection>().size());
    EXPECT_FALSE(m.pigConfigs.empty());
}

TEST_F(ConfigMgrTest, TypedListsComeFromTheSameStoreInSheetOrder) {
    auto& m = ConfigMgr::Instance();
    auto withdraw = m.GetCongigLsit<wex::WithdrawConfig>();
    ASSERT_FALSE(withdraw.empty());
    // Comparing the pointers shows that both lists share the same row object, not equal copies.
    EXPECT_EQ(withdraw.front().get(), m.mConfigData.GetList<wex::WithdrawConfig>().front().get());

    auto& get = ConfigGetMgr::Instance();
    EXPECT_EQ(get.mLotteryConfig().size(), m.GetCongigLsit<wex::LotteryConfig>().size());
    // The count comes from the shipped sheet, so adding a row there means changing it here.
    EXPECT_EQ(get.mSignRedConfigs().size(), 15u);
    EXPECT_EQ(get.mSignRedConfigs().front()->ID(), 1);
    EXPECT_FALSE(get.mSevenWithDrawConfigs().empty());
    EXPECT_FALSE(get.mRandomNameConfig().empty());
    EXPECT_FALSE(get.mLargeCashConfig().empty());
}

TEST_F(ConfigMgrTest, AnAbsentSheetGivesAnEmptyList) {
    tables.remove("MainConfig/LargeCashConfig.csv");
    ConfigMgr::Depose();
    // An absent sheet is no error in itself: the list is simply empty. The pricing sheets are
    // stricter, and pricing throws when one has no rows.
    EXPECT_TRUE(ConfigMgr::Instance().GetCongigLsit<wex::LargeCashConfig>().empty());
    EXPECT_TRUE(ConfigGetMgr::Instance().mLargeCashConfig().empty());
}

TEST_F(ConfigMgrTest, RedCoinIsPricedInFloatInTheGivenOrderAndTruncated) {
    struct Case {
        float ecpm;
        int videos;
        int lifetime;
        float rate;
        int coins;
    };
    // v × h × e × (r + c) × rate, each step rounded to float:
    const Case cases[] = {
        {60, 1, 0, 1, 259},            // 1.2 × 0.8 × 60 × (2.5 + 2) = 259.2
        {100, 7, 3000, 1, 82},         // e on a band's bound takes the next band: 1.1 × 0.25 × 100 × (3 + 0) = 82.5
        {600, 0, 0, 1.5f, 9936},       // above every band: the last, 1.2 × 0.8 × 600 × (3.5 + 8) × 1.5
        {75.5f, 12, 2999, 1, 75},      // 0.5 × 0.8 × 75.5 × (2.5 + 0) = 75.5
        {199.9f, 4, 5000, 0.7f, 167},  // 1.2 × 0.25 × 199.9 × (3 + (5 − 4)) × 0.7 = 167.9
        {60, 5, 0, 1, 132},            // 1.1 × 0.8 × 60 × 2.5 = 132 in float (131.99… in double)
        {0, 3, 0, 1, 0},
    };
    auto& m = ConfigMgr::Instance();
    for (const auto& c : cases) {
        SCOPED_TRACE("ecpm " + std::to_string(c.ecpm) + " videos " + std::to_string(c.videos));
        m.ecpm = c.ecpm;
        m.videos = c.videos;
        lifetimeCoins = c.lifetime;
        rate = c.rate;
        EXPECT_EQ(m.RedCoin(), c.coins);
    }
}

TEST_F(ConfigMgrTest, RedCoinConvertsOutOfRangePricesWithSaturation) {
    auto& m = ConfigMgr::Instance();
    m.ecpm = 60;
    m.videos = 1;
    // Casting such floats straight to int is undefined in C++, so the conversion has to clamp
    // first and give NaN a value of its own. The other factors are positive here, so the sign of
    // the rate decides the sign of the price.
    const std::pair<float, int> cases[] = {
        {1e30f, INT_MAX},
        {-1e30f, INT_MIN},
        {std::numeric_limits<float>::infinity(), INT_MAX},
        {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (auto [r, coins] : cases) {
        rate = r;
        EXPECT_EQ(m.RedCoin(), coins) << r;
    }
}

TEST_F(ConfigMgrTest, TheFirstEnvelopeIsAlways1888AndAsksNothingElse) {
    // The sheet has no rows and two links are removed below, so any pricing step taken before the
    // first-envelope check would throw instead of giving 1888.
    tables.write("MainConfig/EcpmConfig.csv", "ID,EcpmMin,EcpmMax,RewNum,NorNum\n");
    ConfigMgr::Depose();
    firstBag = true;
    ConfigMgrLinks::Get().redRate = nullptr;
    ConfigMgrLinks::Get().totalRedIcon = nullptr;
    EXPECT_EQ(ConfigMgr::Instance().RedCoin(), 1888);
}

TEST_F(ConfigMgrTest, BandsTakeTheFirstUpperBoundAboveTheMeasureElseTheLastRow) {
    auto& m = ConfigMgr::Instance();
    struct Case {
        float ecpm;
        float modulus;
        float constant;
        bool logged;
    };
    // 99.9 is still in the first row and 100 takes the second. 499.5 is inside the last row, while
    // 500 equals its upper bound, fits no row and falls back to the last one; only that fallback
    // is logged.
    const Case cases[] = {{0, 2.5f, 3, false},   {99.9f, 2.5f, 3, false}, {100, 3, 5, false},
                          {499.5f, 3.5f, 8, false}, {500, 3.5f, 8, true},   {600, 3.5f, 8, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ecpm);
        m.ecpm = c.ecpm;
        // Made anew for each case, so a line logged by an earlier case cannot satisfy this one.
        wex::log::Capture logs;
        EXPECT_EQ(m.RandomRewardModulus(), c.modulus);
        EXPECT_EQ(m.RandomRewardConstant(), c.constant);
        EXPECT_EQ(logs.contains("Ecpm大于500取最大值"), c.logged);
        EXPECT_EQ(logs.contains("Ecpm大于500取常数最大值"), c.logged);
    }

    // 100000 equals the last upper bound, so it gets 0.5 by falling back to the last row, while
    // 99999 gets it by a match.
    const std::pair<int, float> videos[] = {{0, 1.2f}, {4, 1.2f}, {5, 1.1f}, {99999, 0.5f}, {100000, 0.5f}};
    for (auto [n, v] : videos) {
        m.videos = n;
        EXPECT_EQ(m.RandomVedioModulus(), v) << n;
    }
    const std::pair<int, float> coins[] = {{0, 0.8f}, {2999, 0.8f}, {3000, 0.25f}, {200000000, 0.25f}};
    for (auto [n, h] : coins) {
        lifetimeCoins = n;
        EXPECT_EQ(m.RandomHbCoinModulus(), h) << n;
    }
}

TEST_F(ConfigMgrTest, TheRewardConstantLosesTheVideoCountButNotBelowZero) {
    auto& m = ConfigMgr::Instance();
    m.ecpm = 150;  // NorNum 5
    // With NorNum 5, two videos leave 3 and five leave 0; seven would give −2 and are held at 0.
    const std::pair<int, float> cases[] = {{0, 5}, {2, 3}, {5, 0}, {7, 0}};
    for (auto [n, c] : cases) {
        m.videos = n;
        EXPECT_EQ(m.ReturnConstant(), c) << n;
    }
}

TEST_F(ConfigMgrTest, AnEmptyPricingSheetEndsThePricingWithAnError) {
    for (const char* sheet : {"MainConfig/VedioConfig.csv", "MainConfig/RedValueConfig.csv", "MainConfig/EcpmConfig.csv"}) {
        SCOPED_TRACE(sheet);
        // A new copy in each round makes the sheet emptied in the round before whole again. It has
        // to live until the end of the round, since TablesRoot points into it.
        wex::test::TablesCopy copy;
        copy.write("MainConfig/VedioConfig.csv", kVedio);
        copy.write("MainConfig/RedValueConfig.csv", kRedValue);
        copy.write("MainConfig/EcpmConfig.csv", kEcpm);
        std::string header = std::string(sheet).find("Vedio") != std::string::npos ? "ID,VedioMin,VedioMax,GetNum\n"
                             : std::string(sheet).find("RedValue") != std::string::npos
                                 ? "ID,WxMin,WxMax,GetNum\n"
                                 : "ID,EcpmMin,EcpmMax,RewNum,NorNum\n";
        // Overwrites the good sheet with its header alone, so the sheet exists but has no rows.
        copy.write(sheet, header);
        ConfigMgr::TablesRoot = copy.path();
        ConfigMgr::Depose();
        EXPECT_THROW(ConfigMgr::Instance().RedCoin(), wex::GameError);
    }
}

TEST_F(ConfigMgrTest, RedCoinNeedsTheWalletAndTheCoefficient) {
    ConfigMgrLinks::Get().isFirstBag = nullptr;
    EXPECT_THROW(ConfigMgr::Instance().RedCoin(), wex::GameError);
    // Brings isFirstBag back, so that the second throw can come only from the missing redRate.
    installFakes();
    ConfigMgrLinks::Get().redRate = nullptr;
    EXPECT_THROW(ConfigMgr::Instance().RedCoin(), wex::GameError);
}

TEST_F(ConfigMgrTest, TheOverlayIsFilledOnlyWhileItsSwitchIsOn) {
    auto& m = ConfigMgr::Instance();
    m.ecpm = 60;
    m.videos = 1;
    cashNum = 0.5f;
    std::vector<std::vector<float>> shown;
    ConfigMgrLinks::Get().refrishEcpmPanel = [&](float a, float b, float c, float d, float e, float f, float g,
                                                 float h) { shown.push_back({a, b, c, d, e, f, g, h}); };
    m.RedCoin();
    EXPECT_TRUE(shown.empty());  // no switch installed: the overlay is off
    bool on = false;
    ConfigMgrLinks::Get().ecpmPanelShown = [&] { return on; };
    m.RedCoin();
    EXPECT_TRUE(shown.empty());
    on = true;
    m.RedCoin();
    ASSERT_EQ(shown.size(), 1u);
    // The figures are the parts of the price, 1.2 × 0.8 × 60 × (2.5 + 2), cut to 259. The seventh
    // is the wheel fill for cash tier 0.5 and eCPM 60: 60 ÷ 100 ÷ 0.5 = 1.2.
    EXPECT_EQ(shown[0], (std::vector<float>{1.2f, 0.8f, 60, 2.5f, 2, 259, 1.2f, 1}));
}

TEST_F(ConfigMgrTest, OneVideoFillsTheWheelByTheEcpmOverTheCashTier) {
    auto& m = ConfigMgr::Instance();
    // The fill is a hundredth of the eCPM divided by the cash tier: 80 ÷ 100 ÷ 0.5 = 1.6. A tier
    // of 0 counts as 1, which gives 0.8 and avoids dividing by zero.
    const struct {
        float cash, ecpm, fill;
    } cases[] = {{0.5f, 80, 1.6f}, {0, 80, 0.8f}, {1, 250, 2.5f}, {0.3f, 10, 1.0f / 0.3f * 0.1f}};
    for (const auto& c : cases) {
        cashNum = c.cash;
        m.ecpm = c.ecpm;
        EXPECT_FLOAT_EQ(m.LotreyFillPro(), c.fill) << c.cash << " " << c.ecpm;
    }
    ConfigMgrLinks::Get().lotteryCashNum = nullptr;
    EXPECT_THROW(m.LotreyFillPro(), wex::GameError);
}

TEST_F(ConfigMgrTest, TheRandomMultipleIsAUniformRowOfTheSheet) {
    auto& m = ConfigMgr::Instance();
    const int rows = static_cast<int>(m.hbMult.size());
    // With a single row the first and the last would be the same, and the checks below would prove
    // nothing.
    ASSERT_GE(rows, 2);
    std::vector<std::pair<int, int>> asked;
    int next = rows - 1;
    auto previous = RandomByWeight::SetRangeSource([&](int a, int b) {
        asked.push_back({a, b});
        return next;
    });
    EXPECT_EQ(m.ReturnHBMult().get(), m.hbMult.back().get());
    next = 0;
    EXPECT_EQ(m.ReturnHBMult().get(), m.hbMult.front().get());
    // The upper bound passed is the row count and is exclusive: the largest index a draw may give
    // is rows − 1, the last row.
    EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{0, rows}, {0, rows}}));
    // The source refers to this test's locals, so the previous one is put back before they go.
    RandomByWeight::SetRangeSource(previous);

    m.hbMult.clear();
    EXPECT_THROW(m.ReturnHBMult(), wex::GameError);
}

TEST_F(ConfigMgrTest, TheDaysWithdrawCapIsReachedAtEquality) {
    auto& m = ConfigMgr::Instance();  // level 2 → row id 3, cap 20 yuan in the shipped sheet
    // 19.5 + 0.5 is exactly the cap of 20 and already counts as restricted; 19.5 + 0.3 = 19.8 is
    // still below it.
    todayRmb = 19.5f;
    EXPECT_TRUE(m.IsRestrictWD(0.5f));
    EXPECT_TRUE(m.IsRestrictWD(1));
    EXPECT_FALSE(m.IsRestrictWD(0.3f));
    m._valueLevel = 0;  // id 1, cap 5
    todayRmb = 0;
    EXPECT_FALSE(m.IsRestrictWD(4.9f));
    EXPECT_TRUE(m.IsRestrictWD(5));
    m._valueLevel = 9;  // no row 10
    EXPECT_THROW(m.IsRestrictWD(0.3f), wex::GameError);
}

TEST_F(ConfigMgrTest, TheValueLevelIsTheHighestRowWhoseThresholdIsMet) {
    auto& m = ConfigMgr::Instance();  // shipped ids 1..5, value1 0 60 120 200 300, value2 0 1.5 3 5 8
    struct Case {
        int videos;
        float measure;
        int id;
    };
    // Below 20 videos the measure is held against value1, from 20 on against value2. So 130 gives
    // id 3 at 12 videos (120 is met, 200 is not) but id 5 at 20 videos, where the highest
    // threshold is 8. A measure of −1 meets no row and gives id 3, the row of the starting level
    // 2.
    const Case cases[] = {{12, 130, 3}, {12, 59, 1}, {12, 60, 2},   {19, 1000, 5}, {0, 0, 1},
                          {20, 3, 3},   {20, 130, 5}, {25, 1.49f, 1}, {12, -1, 3}};  // none met: the level stays
    for (const auto& c : cases) EXPECT_EQ(m.GetDynamicValue(c.videos, c.measure), c.id) << c.videos << " " << c.measure;
}

TEST_F(ConfigMgrTest, FreshFiguresSetTheEcpmAndReDeriveTheLevelEveryTenthVideo) {
    struct Case {
        // The eCPM, the ltv and the number of videos, separated by colons.
        const char* reply;
        float todayYuan;
        int level;            // _valueLevel afterwards
        const char* event;    // the analytics event sent, "" for none
    };
    // The level is the row id less one. When nothing was withdrawn today the ltv is divided by 0.3
    // instead of zero. No videos means no change and no event, although 0 is a multiple of ten,
    // and the first video sends an event of its own.
    const Case cases[] = {
        {"75.5:3.2:10", 0, 1, "dau_ecpm|0_75.5"},     // 75.5 ≥ 60: id 2
        {"130:3.2:25", 0, 2, ""},                      // not a multiple of ten: unchanged
        {"30:3.2:20", 0, 4, "dau_ecpm|0_30"},          // from 20 videos: 3.2 ÷ 0.3 = 10.7 → id 5
        {"30:3.2:20", 1, 2, "dau_ecpm|0_30"},          // 3.2 ÷ 1 → id 3
        {"55:0:1", 0, 2, "new_user_ecpm|55"},
        {"250:1:0", 0, 2, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        // Each reply has to start from a new manager at level 2, or "unchanged" would mean the
        // level of the row before.
        ConfigMgr::Depose();
        events.clear();
        todayRmb = c.todayYuan;
        auto& m = ConfigMgr::Instance();
        m.UpdateUserValue();
        answer1(c.reply);
        EXPECT_EQ(m._valueLevel, c.level);
        EXPECT_EQ(events, std::string(c.event).empty() ? std::vector<std::string>{}
                                                       : std::vector<std::string>{c.event});
        EXPECT_TRUE(pending2) << "the day's figures are asked for next";
    }
    // The manager from the last row is still alive, so it holds the figures of "250:1:0".
    auto& m = ConfigMgr::Instance();
    EXPECT_EQ(m.ecpm, 250);
    EXPECT_EQ(m.ltv, 1);
    EXPECT_EQ(m.videos, 0);
}

TEST_F(ConfigMgrTest, TheWheelTakesTheFirstReportedEcpmOnlyWhileItHasNone) {
    auto& m = ConfigMgr::Instance();
    m.UpdateUserValue();
    answer1("88:1:0");
    EXPECT_TRUE(wheelEcpmSets.empty());  // no video yet
    m.UpdateUserValue();
    answer1("88:1:3");
    EXPECT_EQ(wheelEcpmSets, std::vector<float>{88});
    // The fake setter only records its calls, so the test itself has to make the wheel report an
    // eCPM. After that, 120 must not be passed on.
    wheelEcpm = 88;
    m.UpdateUserValue();
    answer1("120:1:4");
    EXPECT_EQ(wheelEcpmSets, std::vector<float>{88});
}

TEST_F(ConfigMgrTest, ABadFieldEndsTheHandlerWithTheEarlierFieldsKept) {
    struct Case {
        const char* reply;
        float ecpm;
        float ltv;
        int videos;
    };
    // Each field is stored as soon as it is read: "80:x:3" keeps 80, stops at the ltv and never
    // gets to the 3. 1e39 is too large for a float, 99999999999 for an int, and 1.5 is no whole
    // count. NaN and Infinity are refused although many parsers accept them.
    const Case cases[] = {
        {"abc:1:1", 65, 0, 0}, {"80:x:3", 80, 0, 0},        {"80:2", 80, 2, 0},   {"80:2:1.5", 80, 2, 0},
        {"NaN:1:1", 65, 0, 0}, {"Infinity:1:1", 65, 0, 0}, {"1e39:1:1", 65, 0, 0}, {"80:2:99999999999", 80, 2, 0},
        {"", 65, 0, 0},        {":::", 65, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        ConfigMgr::Depose();
        auto& m = ConfigMgr::Instance();
        // 65 appears in none of the replies, so finding it afterwards proves that the eCPM was not
        // touched.
        m.ecpm = 65;
        m.UpdateUserValue();
        answer1(c.reply);
        EXPECT_EQ(m.ecpm, c.ecpm);
        EXPECT_EQ(m.ltv, c.ltv);
        EXPECT_EQ(m.videos, c.videos);
        EXPECT_FALSE(pending2) << "no day request after a bad reply";
        EXPECT_TRUE(wheelEcpmSets.empty());
    }
}

TEST_F(ConfigMgrTest, TheDaysFiguresMarkTheDaysFirstVideo) {
    auto& m = ConfigMgr::Instance();
    m.UpdateUserValue();
    // The overall figures must be answered first, because their handler is what asks for the
    // day's.
    answer1("70:1:3");
    answer2("90:0.5:1");
    EXPECT_EQ(m.dayEcpm, 90);
    EXPECT_EQ(m.DayLtv, 0.5f);
    EXPECT_EQ(m.dayVideos, 1);
    EXPECT_EQ(dailyVedio, std::vector<int>{1});
    EXPECT_EQ(dailyEcpm, std::vector<float>{70});  // the overall eCPM, not the day's

    m.UpdateUserValue();
    answer1("70:1:4");
    // The day's count is now 2, so this is no longer its first video and nothing is marked.
    answer2("90:0.5:2");
    EXPECT_EQ(dailyVedio.size(), 1u);

    m.UpdateUserValue();
    answer1("70:1:5");
    // The bad ltv ends the handler before the count is read, so this 1 cannot mark a first video a
    // second time.
    answer2("91:zz:1");
    EXPECT_EQ(m.dayEcpm, 91);
    EXPECT_EQ(m.dayVideos, 2);  // ended at the bad field
    EXPECT_EQ(dailyVedio.size(), 1u);
}

TEST_F(ConfigMgrTest, TheUncalledVariantsKeepTheirBehaviour) {
    auto& m = ConfigMgr::Instance();
    m.SetDynamicConfig("4");
    EXPECT_EQ(m._valueLevel, 4);
    // A negative level is refused and 4 stays.
    m.SetDynamicConfig("-1");
    EXPECT_EQ(m._valueLevel, 4);
    EXPECT_TRUE(m.adjustsValueLevel());

    m.UpdateUserValue1();
    // 12 is not a multiple of ten, yet the level is derived and the event sent, so this variant
    // does not wait for the tenth video. 130 meets the threshold of 120 but not 200, hence id 3.
    answer1("130:3:12");
    EXPECT_EQ(m._valueLevel, 2);  // id 3 − 1, figures kept local
    EXPECT_EQ(m.videos, 0);
    EXPECT_EQ(events, std::vector<std::string>{"dau_ecpm|0_130"});

    m.ecpm = 150;  // LoteryEcpmConfig bands 100, 200, 500
    EXPECT_EQ(m.RandomLotEcpmMoudles(), 1.2f);
    EXPECT_EQ(m.RandomLotModules(), 1.0f);  // fill 0: first band
}

}  // namespace
