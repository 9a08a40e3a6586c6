// Money totals shown in texts are added in whole fen: three withdrawals of 0.3 yuan read 0.9,
// not the 0.90000004 that single-precision sums give.
#include "wallet/core/money_sum.h"

#include "platform/core/format.h"
#include "withdraw_fixture.h"

namespace {

// Checks that yuan amounts are summed in whole fen, first on the helper itself, then through the
// banner's total and the wallet's two withdrawn sums.
TEST(MoneySumTest, YuanAddedInFenShowAsTheTextsShowThem) {
    float floatSum = 0, fenSum = 0;
    for (int i = 0; i < 3; ++i) {
        floatSum += 0.3f;
        fenSum = money::AddYuan(fenSum, 0.3f);
    }
    ASSERT_NE(wex::defaultText(floatSum), "0.9") << "the drift this guards against";
    EXPECT_EQ(wex::defaultText(fenSum), "0.9");
    float many = 0;
    // A thousand additions of 10 fen make exactly 10000 fen, so no error builds up over a long
    // run.
    for (int i = 0; i < 1000; ++i) many = money::AddYuan(many, 0.1f);
    EXPECT_EQ(wex::defaultText(many), "100");
    EXPECT_EQ(wex::defaultText(money::AddYuan(0.4f, 0.5f)), "0.9");
    EXPECT_EQ(money::ToFen(0.3f), 30);
    EXPECT_EQ(money::ToFen(100.0f), 10000);
}

class MoneyTotalsTest : public withdraw_test::WithdrawFixture {};

TEST_F(MoneyTotalsTest, TheBannersTotalOfThreeWithdrawalsOfPointThreeReadsPointNine) {
    auto& banner = WithdrawSucManger::Instance();
    for (int i = 0; i < 3; ++i) banner.AddTotalMoney(0.3f);
    EXPECT_EQ(WithdrawSucPanel::BannerText("我", 0.3f, banner.mdata.totalMoney),
              "恭喜玩家<color=#5E66BC>我</color>成功提现到账<color=#FF2F00>0.3元</color>\n"
              "已累计提现<color=#FF2F00>0.9元</color>");
    // Drops the live object, so the next line reads the total back from the saved record.
    WithdrawSucManger::Depose();
    EXPECT_EQ(wex::defaultText(WithdrawSucManger::Instance().mdata.totalMoney), "0.9") << "saved as 0.9";
}

TEST_F(MoneyTotalsTest, TheWalletsWithdrawnSumsAddInFen) {
    // Each voucher has its own key, k0 to k2. One booking raises both today's sum and the overall
    // sum.
    for (int i = 0; i < 3; ++i) wallet().OnVoucherWD("k" + std::to_string(i), 0.3f, 1);
    EXPECT_EQ(wex::defaultText(wallet().redDayData.todayWithdrawRmb), "0.9");
    EXPECT_EQ(wex::defaultText(wallet().redData.withdrawRmb), "0.9");
}

}  // namespace
