// The eCPM overlay's three lines and its 16-bit products, on the real main scene.
#include <gtest/gtest.h>

#include "activities/lottery/lottery_data_manger.h"
#include "activities/qa/ecpm_panel.h"
#include "app/real_boot_fixture.h"
#include "platform/core/error.h"

namespace {

// Pins the rounding and range of the overlay's products, then opens the overlay in the booted
// scene and reads its three text lines back. The first test calls the static ToInt16 directly and
// needs no scene; 30000 * 1.5 is 45000, past the 32767 limit, so it throws instead of wrapping.
TEST(EcpmPanelProducts, AreNearestWithTiesToEvenAndMustFitSixteenBits) {
    EXPECT_EQ(EcpmPanel::ToInt16(1, 1.5f), 2);
    EXPECT_EQ(EcpmPanel::ToInt16(3, 1.5f), 4) << "4.5 goes to the even 4";
    EXPECT_EQ(EcpmPanel::ToInt16(5, 1.5f), 8) << "7.5 goes to the even 8";
    EXPECT_EQ(EcpmPanel::ToInt16(1000, 0.3f), 300);
    EXPECT_EQ(EcpmPanel::ToInt16(21844, 1.5f), 32766);
    EXPECT_THROW(EcpmPanel::ToInt16(30000, 1.5f), wex::GameError);
    EXPECT_THROW(EcpmPanel::ToInt16(-30000, 1.5f), wex::GameError);
}

using EcpmPanelTest = RealBootTest;

TEST_F(EcpmPanelTest, TheThreeLinesShowTheFactorsAndAnOverlongProductChangesNothing) {
    boot({.level = 1});
    LotteryDataManger::Instance().mdata.cashNum = 0.5f;
    EcpmPanel& overlay = UIManager::Instance().ShowPopUp<EcpmPanel>("");
    overlay.RefrishUi(1.2f, 0.8f, 80, 1.5f, 2, 1000, 1.6f, 1.1f);
    EXPECT_EQ(overlay.hb->text(), "小额红包币：1.2*0.8*80*(1.5+2)*1.5f=1500-红包系数管控：1.1");
    EXPECT_EQ(overlay.pigText->text(), "金猪币：1.2*0.8*80*(1.5+2)*0.3f=300");
    EXPECT_EQ(overlay.lotfillPro->text(), "转盘进度：80/100*1/0.5=1.6");
    // 40000 * 1.5 is 60000, which does not fit sixteen bits, so the call throws; the new 90 never
    // reaches the third line.
    EXPECT_THROW(overlay.RefrishUi(1, 1, 90, 1, 1, 40000, 1, 1), wex::GameError);
    EXPECT_EQ(overlay.lotfillPro->text(), "转盘进度：80/100*1/0.5=1.6");
}

}  // namespace
