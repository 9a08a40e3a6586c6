// The boot wiring: a rewarded video runs from the ad facade through the configuration manager's
// fresh figures to the lottery wheel's cash bar and the daily record, on the desktop fallbacks
// and on a scripted host; links whose owner is not built stay empty and raise.
#include "activities/activity_links.h"
#include "activities_fixture.h"
#include "bridge/android_helper.h"
#include "bridge/bridge_boot.h"
#include "platform/core/error.h"
#include "platform/core/random.h"

namespace {

class BootTest : public ActivitiesTest {
protected:
    void boot() {
        world.service<wex::Random>().setSeed(7);
        InstallBridge(world);
        InstallActivityLinks();
        world.tick();
        startEcpm = ConfigMgr::Instance().ecpm;
    }
    void replyAd(const std::string& method, const std::string& text = {}) {
        host.reply(AndroidHelper::kObjectName, method, text);
        world.tick();
    }
    float startEcpm = 0;
};

TEST_F(BootTest, OnTheDesktopARewardedVideoRefreshesTheFiguresAndFillsTheWheel) {
    boot();
    int done = 0;
    AdControl::Instance().ShowRwAd("win_hb_video", [&] { ++done; });
    EXPECT_EQ(done, 1);

    auto& cfg = ConfigMgr::Instance();  // the fallback figures "10:10:10", overall and for the day
    EXPECT_EQ(cfg.ecpm, 10);
    EXPECT_EQ(cfg.ltv, 10);
    EXPECT_EQ(cfg.videos, 10);
    EXPECT_EQ(cfg.dayVideos, 10);
    EXPECT_EQ(cfg._valueLevel, 0);  // 10 videos: re-derived from eCPM 10, the first band
    EXPECT_EQ(UmengDisMgr::Instance().mDic_OnNumber["dau_ecpm"], 1);

    auto& wheel = LotteryDataManger::Instance().mdata;
    EXPECT_EQ(wheel.loteryEcpm, 10);
    EXPECT_EQ(wheel.cashNum, 0.3f);
    EXPECT_EQ(OrderSystemControl::Instance().awardType.value(), 0.3f);
    const float share = (1 / 0.3f) * (10.0f / 100);
    EXPECT_FLOAT_EQ(wheel.fillPro, share);
    EXPECT_FALSE(ShowDailyInfoDataControl::Instance().mdata.dailyVedio);  // the day's count is 10, not 1

    AdControl::Instance().ShowRwAd("bs_add_video", [&] { ++done; });
    EXPECT_EQ(done, 2);
    EXPECT_FLOAT_EQ(LotteryDataManger::Instance().mdata.fillPro, 2 * share);
    EXPECT_FLOAT_EQ(stored<LotteryData>(LotteryDataManger::Local_Key).fillPro, 2 * share);
}

TEST_F(BootTest, WithAdsOffARewardedRequestStillFillsTheWheelButAsksNoFigures) {
    boot();
    AdControl::Instance().isShowAd = false;
    int done = 0;
    AdControl::Instance().ShowRwAd("win_hb_video", [&] { ++done; });
    EXPECT_EQ(done, 1);
    EXPECT_EQ(ConfigMgr::Instance().videos, 0);
    EXPECT_FLOAT_EQ(LotteryDataManger::Instance().mdata.fillPro, startEcpm / 100);  // tier 0 counts as 1
}

TEST_F(BootTest, OnTheHostTheFiguresArriveAsRepliesInTheirOrder) {
    host.setPresent(true);
    boot();
    EXPECT_EQ(host.callCount("GetDynStr"), 1u);
    int done = 0;
    AdControl::Instance().ShowRwAd("win_hb_video", [&] { ++done; });
    ASSERT_EQ(host.callCount("showRwAd"), 1u);
    EXPECT_EQ(done, 0);

    replyAd("AdCompleteCallback");
    EXPECT_EQ(done, 1);
    EXPECT_EQ(host.callCount("GetDynamicInfo"), 1u);
    // The bar fills at once, priced with the figures held before the new ones arrive.
    EXPECT_FLOAT_EQ(LotteryDataManger::Instance().mdata.fillPro, startEcpm / 100);

    replyAd("DynamicInfoCallback", "150:2:1");
    auto& cfg = ConfigMgr::Instance();
    EXPECT_EQ(cfg.ecpm, 150);
    EXPECT_EQ(LotteryDataManger::Instance().mdata.cashNum, 0.5f);
    EXPECT_EQ(UmengDisMgr::Instance().mDic_OnNumber["new_user_ecpm"], 1);
    EXPECT_EQ(host.callCount("GetDynamicInfo2"), 1u);

    replyAd("DynamicInfoCallback", "150:2:1");
    EXPECT_EQ(cfg.dayVideos, 1);
    EXPECT_EQ(ShowDailyInfoDataControl::Instance().mdata.dailyVedio, 1);
    EXPECT_EQ(ShowDailyInfoDataControl::Instance().mdata.dailyEpm, 150);

    // Stray replies: no handler waits, nothing changes.
    replyAd("DynamicInfoCallback", "999:9:9");
    replyAd("AdCompleteCallback");
    EXPECT_EQ(cfg.ecpm, 150);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(LotteryDataManger::Instance().mdata.fillPro, startEcpm / 100);
}

TEST_F(BootTest, TheEnvelopeCoefficientComesFromTheHostsTableAtTheCurrentEcpm) {
    host.setPresent(true);
    boot();
    ConfigMgr::Instance().ecpm = 120;
    EXPECT_EQ(ConfigMgrLinks::Get().redRate(), 1);  // no table yet
    replyAd("GetDynString",
            R"([{"coefficientType":1,"ecpmInterval":"100,200","coefficientValue":1.5,"maxValue":9,"minValue":1}])");
    EXPECT_EQ(ConfigMgrLinks::Get().redRate(), 1.5f);
}

TEST_F(BootTest, LinksOfLayersNotBuiltYetStayEmptyAndRaise) {
    boot();
    auto& links = BridgeLinks::Get();
    EXPECT_TRUE(links.toast);
    EXPECT_TRUE(links.addLotteryFill);
    EXPECT_FALSE(links.getRedIcon);
    EXPECT_FALSE(links.openRedPopup3.open);
    EXPECT_FALSE(links.currentLevel);
    EXPECT_FALSE(ConfigMgrLinks::Get().isFirstBag);
    EXPECT_THROW(ConfigMgr::Instance().RedCoin(), wex::GameError);  // the wallet's first-envelope flag
    EXPECT_THROW(ConfigMgr::Instance().IsRestrictWD(0.3f), wex::GameError);
}

}  // namespace
