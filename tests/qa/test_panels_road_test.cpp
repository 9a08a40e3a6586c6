// The testers' panels through the real boot, in a build made with them (WEX_TEST_PANELS, the dev
// preset): the HUD's and the main screen's "QA" buttons open GameQAPanel, whose entries and
// overrides act on the live game, and its switch makes every priced envelope open the eCPM overlay.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "activities/cat/cat_manager.h"
#include "activities/daily/show_daily_info_data_control.h"
#include "activities/lottery/lottery_data_manger.h"
#include "activities/qa/ecpm_panel.h"
#include "activities/qa/game_qa_panel.h"
#include "app/real_boot_fixture.h"
#include "gameplay/progress/data_manager.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "screens/main/main_panel.h"
#include "screens/qa/test_panel_links.h"
#include "wallet/core/red_withdraw_data.h"

namespace {

// Drives the test panel by simulated taps and checks the game state behind it. A test boots a
// level, opens the panel, mostly through openFromHud, then taps entries by label; tapEntry finds
// the entry through labels and waits a quarter second before the test reads the managers. Those
// managers are singletons, so the tests hold references to their live data and copy the starting
// values they compare with. A failed ASSERT in a helper leaves just that helper, not the test that
// called it.
class TestPanelsRoadTest : public RealBootTest {
protected:
    void leaveLevel() {
        GamePanel* hud = UIManager::Instance().GetBase<GamePanel>();
        ASSERT_TRUE(hud && hud->nextBtn);
        hud->nextBtn->onClick().invoke();
        runFor(0.5);
        ASSERT_TRUE(shown<MainPanel>());
    }

    // The switch is static, so a test that stops halfway with it on would leave overlays opening
    // in later tests; the destructor runs even then.
    ~TestPanelsRoadTest() override { EcpmPanel::ShowPanel = false; }

    GameQAPanel* qa() { return shownPanel<GameQAPanel>(); }

    // The list's entries in the order they are shown, as their labels.
    std::vector<std::string> labels() {
        std::vector<std::string> out;
        GameQAPanel* p = qa();
        if (!p || !p->Content) return out;
        wex::GameObject& list = p->Content->gameObject();
        for (int i = 0; i < list.childCount(); ++i) {
            wex::GameObject* item = list.child(i);
            if (!item->activeSelf()) continue;
            wex::GameObject* t = item->findChild("Text");
            // An entry without a label still takes a place as "?", so later positions do not
            // shift.
            out.push_back(t && t->GetComponent<wex::Text>() ? t->GetComponent<wex::Text>()->text() : "?");
        }
        return out;
    }

    // A player's tap on the entry labelled `label`.
    void tapEntry(const std::string& label) {
        const std::vector<std::string> all = labels();
        for (std::size_t i = 0; i < all.size(); ++i)
            if (all[i] == label) {
                // The position in labels() doubles as the child index, which holds only while no
                // inactive child comes before the entry.
                wex::GameObject* item = qa()->Content->gameObject().child(static_cast<int>(i));
                const std::optional<wex::Vec2> at = screenCentre(*item);
                ASSERT_TRUE(at);
                tapScreen(*at);
                runFor(0.25);
                return;
            }
        FAIL() << "no entry " << label;
    }

    void openFromHud() {
        // The level's start banner passes over the HUD's corner first; the button takes taps once
        // it is gone.
        wex::GameObject* button = ui<GamePanel>("qaBtn");
        ASSERT_NE(button, nullptr);
        // Waits up to six seconds until a ray at the button's centre hits the button itself, which
        // means nothing covers it.
        ASSERT_TRUE(runUntil(
            [&] { return world.service<wex::EventSystem>().raycast(*screenCentre(*button)) == button; }, 6.0));
        tapUi<GamePanel>("qaBtn");
        ASSERT_NE(qa(), nullptr) << "the HUD's QA button opens the test panel";
    }
};


TEST_F(TestPanelsRoadTest, TheHudsQaButtonOpensTheEighteenEntriesInTheirOrder) {
    boot({.level = 1});
    openFromHud();
    const std::vector<std::string> expected = {
        "开启广告", "关闭广告", "直接通关", "188红包+10", "188饼干+100", "增加红包币+1000",
        "增加金猪币+1000", "添加星光宝箱数量", "解锁关卡+10", "解锁关卡+1", "添加星光星星+10", "添加瓶子能量+95",
        "关闭新手引导", "完成当日猫任务", "添加转盘进度条50", "添加转盘次数10", "打开七日提现", "打开/关闭ecpm弹窗"};
    EXPECT_EQ(labels(), expected);
    // labels() skips inactive children, so this count also shows that no hidden entry is left in
    // the list.
    EXPECT_EQ(qa()->Content->gameObject().childCount(), 18) << "one template entry and seventeen copies";

    // Closed and opened again, it shows the same list, not a second one.
    tapUi<GameQAPanel>("Window/Close");
    runFor(0.5);
    EXPECT_FALSE(shown<GameQAPanel>());
    openFromHud();
    EXPECT_EQ(labels(), expected);
}

TEST_F(TestPanelsRoadTest, EntriesActOnTheLiveGame) {
    boot({.level = 2});
    openFromHud();

    // Off comes first because ads start switched on; in the other order the first tap would prove
    // nothing.
    tapEntry("关闭广告");
    EXPECT_FALSE(AdControl::Instance().isShowAd);
    tapEntry("开启广告");
    EXPECT_TRUE(AdControl::Instance().isShowAd);

    auto& cats = wex::CatManager::Instance().catData;
    // A copy, since cats refers to the live record that the taps change.
    const auto before = cats.now;
    tapEntry("188红包+10");
    tapEntry("188饼干+100");
    EXPECT_EQ(cats.now[0], before[0] + 1) << "the first cat task rises by one, not ten";
    EXPECT_EQ(cats.now[1], before[1] + 5) << "the second by five, not a hundred";

    const double coins = RedWithdrawData::Instance().RedCoin.value();
    tapEntry("增加红包币+1000");
    // The wallet counts 10000 coins to the yuan, so 1000 yuan is 10000000.
    EXPECT_DOUBLE_EQ(RedWithdrawData::Instance().RedCoin.value(), coins + 10000000) << "1000 yuan of red coins";

    const int stars = gm->StarShineStarSub.value();
    tapEntry("添加星光宝箱数量");
    tapEntry("添加星光星星+10");
    EXPECT_EQ(gm->StarShineStarSub.value(), stars + 20);

    tapEntry("添加瓶子能量+95");
    EXPECT_EQ(gm->EliminatPower.value(), 290);

    auto& progress = wex::DataManager::Instance().data;
    const int unlocked = progress.UnlockLevel;
    const std::size_t starsListed = progress.levelStar.size();
    tapEntry("解锁关卡+10");
    tapEntry("解锁关卡+1");
    EXPECT_EQ(progress.UnlockLevel, unlocked + 11);
    // The star list grows by the same 11 as UnlockLevel, 10 and then 1, and its newest entry
    // starts at zero stars.
    EXPECT_EQ(progress.levelStar.size(), starsListed + 11);
    EXPECT_EQ(progress.levelStar.back(), 0);

    auto& wheel = LotteryDataManger::Instance().mdata;
    const float fill = wheel.fillPro;
    const int tickets = wheel.totalLottery;
    tapEntry("添加转盘进度条50");
    tapEntry("添加转盘次数10");
    EXPECT_FLOAT_EQ(wheel.fillPro, fill + 50);
    EXPECT_EQ(wheel.totalLottery, tickets + 10);

    tapEntry("打开七日提现");
    EXPECT_FLOAT_EQ(ShowDailyInfoDataControl::Instance().mdata.dailyEpm, 200);

    tapEntry("完成当日猫任务");
    // These are end values, not steps: the earlier taps added 1 and 5, and this one takes the
    // tasks to 10 and 100.
    EXPECT_EQ(cats.now[0], 10);
    EXPECT_EQ(cats.now[1], 100);
    EXPECT_EQ(wex::RecordStore::current().Load<wex::CatData>(std::string(wex::CatManager::kRecordKey)).now[1], 100)
        << "the cat record is saved";

    // Comes last because it ends the level and hides the panel that the other taps need.
    tapEntry("直接通关");
    EXPECT_TRUE(gm->OverGame) << "the running level counts as won";
    runFor(0.5);
    EXPECT_FALSE(shown<GameQAPanel>()) << "and the test panel steps aside";
}

TEST_F(TestPanelsRoadTest, TheOverrideFieldsSetTheEcpmAndTheVideoCount) {
    boot({.level = 1});
    openFromHud();
    ConfigMgr& cfg = ConfigMgr::Instance();
    const float ecpm = cfg.ecpm;

    // The eCPM button switches ads off even when its field holds no number.
    ASSERT_TRUE(AdControl::Instance().isShowAd);
    tapUi<GameQAPanel>("Window/Ecpm/Add");
    runFor(0.25);
    EXPECT_FALSE(AdControl::Instance().isShowAd);
    EXPECT_FLOAT_EQ(cfg.ecpm, ecpm);

    qa()->mInputFill->setText("abc");
    tapUi<GameQAPanel>("Window/Ecpm/Add");
    runFor(0.25);
    EXPECT_FLOAT_EQ(cfg.ecpm, ecpm) << "a field that is not a number changes nothing";

    qa()->mInputFill->setText("123.5");
    tapUi<GameQAPanel>("Window/Ecpm/Add");
    runFor(0.25);
    EXPECT_FLOAT_EQ(cfg.ecpm, 123.5f);

    const int videos = cfg.videos;
    // The empty field comes before the 7, so the comparison is still with the starting count.
    qa()->vedioFill->setText("");
    tapUi<GameQAPanel>("Window/Vedio/Add");
    runFor(0.25);
    EXPECT_EQ(cfg.videos, videos);
    qa()->vedioFill->setText("7");
    tapUi<GameQAPanel>("Window/Vedio/Add");
    runFor(0.25);
    EXPECT_EQ(cfg.videos, 7);
}

TEST_F(TestPanelsRoadTest, TheOverlaySwitchShowsThePriceOfEveryEnvelopeAfterTheFirst) {
    boot({.level = 1});
    openFromHud();
    tapEntry("打开/关闭ecpm弹窗");
    ASSERT_TRUE(EcpmPanel::ShowPanel);

    auto& wallet = RedWithdrawData::Instance();
    ASSERT_TRUE(wallet.redData.isFirstBag) << "a fresh install's first envelope";
    EXPECT_EQ(ConfigMgr::Instance().RedCoin(), 1888);
    EXPECT_EQ(UIManager::Instance().GetBase<EcpmPanel>(), nullptr) << "the fixed first envelope shows no overlay";

    wallet.redData.isFirstBag = false;
    const int coins = ConfigMgr::Instance().RedCoin();
    EcpmPanel* overlay = shownPanel<EcpmPanel>();
    ASSERT_NE(overlay, nullptr) << "a priced envelope opens the overlay";
    const std::string hb = overlay->hb->text();
    EXPECT_NE(hb.find("小额红包币："), std::string::npos);
    // The expected product is computed from the returned price, so no particular price is assumed:
    // 1000 coins would have to read *1.5f=1500-.
    EXPECT_NE(hb.find("*1.5f=" + std::to_string(EcpmPanel::ToInt16(static_cast<float>(coins), 1.5f)) + "-红包系数管控："),
              std::string::npos)
        << hb;
    // rfind from position 0 can match only at the start, so 0 means the line begins with this
    // label.
    EXPECT_EQ(overlay->pigText->text().rfind("金猪币：", 0), 0u);
    EXPECT_EQ(overlay->lotfillPro->text().rfind("转盘进度：", 0), 0u);

    // Closed here so that the last check can tell a fresh opening from this one.
    tapUi<EcpmPanel>("Window/Exit");
    runFor(0.5);
    EXPECT_FALSE(shown<EcpmPanel>());

    // Switched off again, prices open nothing.
    tapEntry("打开/关闭ecpm弹窗");
    // The same entry turned the switch on above, so it flips the flag rather than setting it.
    EXPECT_FALSE(EcpmPanel::ShowPanel);
    ConfigMgr::Instance().RedCoin();
    EXPECT_FALSE(shown<EcpmPanel>());
}

TEST_F(TestPanelsRoadTest, TheMainScreensQaButtonOpensTheTestPanel) {
    boot({.level = 1});
    // The boot opens the level with its HUD, so the level has to be left before the main screen's
    // button can be tapped.
    leaveLevel();
    tapUi<MainPanel>("QaParent/Qa");
    EXPECT_TRUE(shown<GameQAPanel>());
}

}  // namespace
