// A rewarded video through the real boot: from the ad facade through the configuration manager's
// fresh figures to the lottery wheel's cash bar, the cash-draw widget's tier and the daily record,
// on the desktop fallbacks and on a scripted host. A fresh install has no cash-draw record yet:
// the wheel's tier publication makes it from the level tables, and the video still pays.
#include <gtest/gtest.h>

#include "activities/daily/show_daily_info_data_control.h"
#include "activities/lottery/lottery_data_manger.h"
#include "activities/lottery/order_system_control.h"
#include "bridge/ad_control.h"
#include "bridge/android_helper.h"
#include "foundation/config/config_mgr.h"
#include "platform/storage/record_store.h"
#include "real_boot_fixture.h"

namespace {

class RewardedVideoTest : public RealBootTest {
protected:
    void replyAd(const std::string& method, const std::string& text = {}) {
        host.reply(AndroidHelper::kObjectName, method, text);
        world.tick();
    }
};

TEST_F(RewardedVideoTest, TheFirstVideoOfAFreshInstallPaysFillsTheWheelAndMakesTheCashDrawRecord) {
    boot({.level = 1});
    ASSERT_FALSE(wex::RecordStore::current().TryLoad<OrderSystemData>(OrderSystemControl::local_Key))
        << "a fresh install";
    int done = 0;
    AdControl::Instance().ShowRwAd("win_hb_video", [&] { ++done; });
    EXPECT_EQ(done, 1) << "the video pays";

    auto& cfg = ConfigMgr::Instance();  // the desktop's fallback figures "10:10:10", overall and for the day
    EXPECT_EQ(cfg.ecpm, 10);
    EXPECT_EQ(cfg.videos, 10);
    EXPECT_EQ(cfg.dayVideos, 10);
    auto& wheel = LotteryDataManger::Instance().mdata;
    EXPECT_EQ(wheel.loteryEcpm, 10);
    EXPECT_EQ(wheel.cashNum, 0.3f);
    EXPECT_EQ(OrderSystemControl::Instance().awardType.value(), 0.3f) << "the widget shows the tier";
    const float share = (1 / 0.3f) * (10.0f / 100);
    EXPECT_FLOAT_EQ(wheel.fillPro, share);
    EXPECT_FALSE(ShowDailyInfoDataControl::Instance().mdata.dailyVedio);  // the day's count is 10, not 1

    const auto order = wex::RecordStore::current().TryLoad<OrderSystemData>(OrderSystemControl::local_Key);
    ASSERT_TRUE(order) << "the cash-draw record was made from the level tables";
    EXPECT_FALSE(order->mListLevel.empty()) << "with the raffle levels";
    EXPECT_GT(order->targetlevlel, 1);

    AdControl::Instance().ShowRwAd("bs_add_video", [&] { ++done; });
    EXPECT_EQ(done, 2);
    EXPECT_FLOAT_EQ(LotteryDataManger::Instance().mdata.fillPro, 2 * share);
}

TEST_F(RewardedVideoTest, WithAdsOffARewardedRequestStillFillsTheWheelButAsksNoFigures) {
    boot({.level = 1});
    const float ecpm = ConfigMgr::Instance().ecpm;
    AdControl::Instance().isShowAd = false;
    int done = 0;
    AdControl::Instance().ShowRwAd("win_hb_video", [&] { ++done; });
    EXPECT_EQ(done, 1);
    EXPECT_EQ(ConfigMgr::Instance().videos, 0);
    EXPECT_FLOAT_EQ(LotteryDataManger::Instance().mdata.fillPro, ecpm / 100);  // tier 0 counts as 1
}

TEST_F(RewardedVideoTest, OnTheHostTheVideoPaysOnItsReplyAndTheFiguresArriveInOrder) {
    host.setPresent(true);
    boot({.level = 1, .waitForTaps = false});
    world.runFor(0.5);
    const float ecpm = ConfigMgr::Instance().ecpm;
    int done = 0;
    AdControl::Instance().ShowRwAd("win_hb_video", [&] { ++done; });
    ASSERT_EQ(host.callCount("showRwAd"), 1u);
    EXPECT_EQ(done, 0);

    replyAd("AdCompleteCallback");
    EXPECT_EQ(done, 1);
    EXPECT_EQ(host.callCount("GetDynamicInfo"), 1u);
    EXPECT_FLOAT_EQ(LotteryDataManger::Instance().mdata.fillPro, ecpm / 100);

    replyAd("DynamicInfoCallback", "150:2:1");
    EXPECT_EQ(ConfigMgr::Instance().ecpm, 150);
    EXPECT_EQ(LotteryDataManger::Instance().mdata.cashNum, 0.5f);
    EXPECT_EQ(OrderSystemControl::Instance().awardType.value(), 0.5f);
    replyAd("DynamicInfoCallback", "150:2:1");
    EXPECT_EQ(ShowDailyInfoDataControl::Instance().mdata.dailyVedio, 1);
    EXPECT_EQ(ShowDailyInfoDataControl::Instance().mdata.dailyEpm, 150);
}

TEST_F(RewardedVideoTest, TheBootInstallsTheWalletSideTheConfigurationManagerAsksFor) {
    boot({.level = 1});
    EXPECT_NO_THROW(ConfigMgr::Instance().RedCoin());  // the wallet's first-envelope flag
    EXPECT_NO_THROW(ConfigMgr::Instance().IsRestrictWD(0.3f));
}

}  // namespace
