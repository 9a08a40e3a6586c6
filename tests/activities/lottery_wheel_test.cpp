// The wheel's and the cash-draw widget's rules that need no screen: the cash draw's keys, the
// prizes' log names, the widget's texts and fill, and the cash tier published before the widget's
// count record can be made (an eCPM reply on a fresh install, before the progress is loaded).
#include <gtest/gtest.h>

#include "activities/lottery/lottery_panel.h"
#include "activities/lottery/order_system.h"
#include "activities_fixture.h"

namespace {

TEST(LotteryWheel, TheCashDrawsKeyFollowsTheTier) {
    struct Case {
        float tier;
        const char* key;
    };
    for (const Case& c : {Case{0.3f, "Lokey_0.3"}, Case{0.5f, "Lokey_0.5"}, Case{1.0f, "Lokey_1"}, Case{0, ""},
                          Case{0.4f, ""}, Case{2, ""}}) {
        SCOPED_TRACE(c.tier);
        EXPECT_EQ(LotteryPanel::CashKeyOf(c.tier), c.key);
    }
}

TEST(LotteryWheel, EveryPrizeIdHasItsLogNameAndOthersNone) {
    const char* names[] = {"", "获得微信10元", "红包", "现金", "微信2元", "海量红包", "大量现金", "微信1元", "大量红包", ""};
    for (int id = 0; id <= 9; ++id) EXPECT_EQ(LotteryPanel::AwardLogName(id), names[id]) << id;
    EXPECT_EQ(LotteryPanel::AwardLogName(-1), "");
}

TEST(OrderWidget, TheCountShowsTheLevelsLeftTheBarAndTheSmallerOfCountAndTarget) {
    struct Case {
        int target, v;
        const char* info;
        const char* fill;
        float amount;
    };
    const Case cases[] = {
        {5, 0, "再过<color=#ffea00>5关</color>可抽取现金", "0/5", 0.0f},
        {5, 3, "再过<color=#ffea00>2关</color>可抽取现金", "3/5", 0.6f},
        {5, 5, "可抽取现金", "5/5", 1.0f},
        {7, 9, "可抽取现金", "7/7", 9.0f / 7},  // the image clamps the fill
        // No raffle level ahead: the text says the draw is there, and the bar shows full.
        {0, 0, "可抽取现金", "0/0", 1.0f},
        {0, 3, "可抽取现金", "0/0", 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.target << " " << c.v);
        EXPECT_EQ(OrderSystem::InfoText(c.target, c.v), c.info);
        EXPECT_EQ(OrderSystem::FillText(c.target, c.v), c.fill);
        EXPECT_FLOAT_EQ(OrderSystem::FillAmount(c.target, c.v), c.amount);
    }
}

TEST_F(ActivitiesTest, AnEcpmBeforeTheProgressIsLoadedSetsTheTierWithoutMakingTheWidgetsRecord) {
    OrderSystemControl::Levels = {};  // a fresh install whose progress and tables are not loaded yet
    auto& m = LotteryDataManger::Instance();
    ASSERT_NO_THROW(m.SetLoteryEcpm(150));
    EXPECT_EQ(m.mdata.cashNum, 0.5f);
    EXPECT_EQ(stored<LotteryData>(LotteryDataManger::Local_Key).cashNum, 0.5f);
    EXPECT_EQ(OrderSystemControl::IfMade(), nullptr) << "the widget's count record waits for the progress";

    // Once the progress is there, the widget's manager starts from the stored tier, and follows
    // every later one.
    OrderSystemControl::Levels = {[] { return 1; }, [] { return 5; }, [] { return std::vector<int>{5, 12}; }};
    auto& order = OrderSystemControl::Instance();
    EXPECT_EQ(order.awardType.value(), 0.5f);
    EXPECT_EQ(order.mdata.targetlevlel, 5);
    m.SetLoteryEcpm(250);
    EXPECT_EQ(order.awardType.value(), 1.0f);
}

TEST_F(ActivitiesTest, TheWidgetsManagerMadeAfterARestartStartsFromTheStoredTier) {
    LotteryDataManger::Instance().SetLoteryEcpm(50);
    resetAll();  // a new start: the wheel's record is stored, the widget's manager is made afresh
    EXPECT_EQ(OrderSystemControl::Instance().awardType.value(), 0.3f);
}

}  // namespace
