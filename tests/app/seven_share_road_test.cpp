// The seven-day withdraw and the dividend gem through the real boot: the seven-day task counts
// what the running game hands it (levels passed through the pass pop-up, envelopes set up,
// withdrawals the chat-app account reports paid) over seven simulated days and pays each day's
// amount once from its panel on the main screen; a gem cleared on the board adds to the dividend
// gem, whose panel the main screen opens (its buttons pressed as the monkey presses them).
//
// A new day is a new run of the app for the seven-day manager: it is made again (as the first
// use in a run makes it) with the device clock, which the game clock follows here, on the next
// date. The star box and the challenge box that count days 3 and 5 are not in the game yet;
// those two days are counted through the task's own entry.
#include <gtest/gtest.h>

#include <string>

#include "gameplay/pieces/gem.h"
#include "gameplay/pieces/piece_links.h"
#include "real_boot_fixture.h"
#include "screens/main/main_panel.h"
#include "screens/popups/pass_pop.h"
#include "wallet/envelope/open_red_popup3.h"
#include "wallet/envelope/red_two_popup.h"
#include "wallet/seven/seven_withdraw_data_mgr.h"
#include "wallet/seven/seven_withdraw_panel.h"
#include "wallet/sharered/share_red_data_manger.h"
#include "wallet/sharered/share_red_panel.h"
#include "wallet/withdraw/withdraw_succeed_ui.h"

namespace {

using State = seven::State;
using wex::DateTime;

class SevenShareRoadTest : public RealBootTest {
protected:
    static DateTime day(int n) { return DateTime(2024, 3, 10 + n, 10, 0, 0, wex::DateTimeKind::Utc); }

    void bootOnDayOne() {
        boot({.level = 2});
        // Every paid withdrawal the chat-app account reports to the task, whoever asked for it.
        auto counted = BridgeLinks::Get().addSevenTask;
        BridgeLinks::Get().addSevenTask = [this, counted](int v, int kind) {
            if (kind == static_cast<int>(SevenTaskType::WithdrawSucceeded)) ++paidWithdrawals;
            counted(v, kind);
        };
    }

    static SevenWithdrawDataMgr& seven() { return SevenWithdrawDataMgr::Instance(); }
    static seven::TaskInfo& running() { return *seven().GetInfo(seven().GetRunningDays()); }

    // The next run of the app, on day `n`.
    void newRunOn(int n) {
        device_.set(day(n));
        SevenWithdrawDataMgr::Depose();
        seven();
    }

    void showMainScreen() {
        UIManager::Instance().Show<MainPanel>(UIType::Normal);
        runFor(1.0);
    }

    // The pass pop-up's bookkeeping, as the level-end flow shows it once per won level.
    void passALevel() {
        UIManager::Instance().Show<PassPop>(UIType::PopUp);
        runFor(0.3);
        UIManager::Instance().Hide<PassPop>();
        runFor(0.3);
    }

    // An envelope without a video (the main screen's test envelope): opened, then taken.
    void openAnEnvelope() {
        MainPanelLinks::testEnvelope();
        ASSERT_TRUE(runUntil([this] { return shown<OpenRedPopup3>(); }, 2));
        runFor(0.5);
        tapUi<OpenRedPopup3>("P/Background/Defult/Open");
        ASSERT_TRUE(runUntil([this] { return shown<RedTwoPopup>(); }, 2)) << "the envelope's second step";
        runFor(2.5);
        tapUi<RedTwoPopup>("Window/Take");
        runFor(1.0);
    }

    // The running day's amount withdrawn from the seven-day panel on the main screen.
    void withdrawTheDay() {
        const int n = seven().GetRunningDays();
        UIManager::Instance().GetBase<MainPanel>()->dayCashBtn->onClick().invoke();
        ASSERT_TRUE(runUntil([this] { return shown<SevenWithdrawPanel>(); }, 2)) << "the seven-day button opens its panel";
        runFor(1.0);  // the carousel settles on the running day
        SevenWithdrawPanel* panel = shownPanel<SevenWithdrawPanel>();
        ASSERT_EQ(panel->mShowingDays, n);
        ASSERT_EQ(running().state, State::Arrived) << "day " << n;
        const int paidBefore = paidWithdrawals;
        tapUi<SevenWithdrawPanel>("Window/Withdraw");
        runFor(0.5);
        EXPECT_EQ(running().state, State::GotReward) << "day " << n << " is paid";
        EXPECT_EQ(paidWithdrawals, paidBefore + 1);
        EXPECT_TRUE(shown<WithdrawSucceedUI>()) << "with the success dialog";
        UIManager::Instance().Hide<WithdrawSucceedUI>();
        runFor(0.5);
        // The paid day's button is gone; a second tap on its place pays nothing more.
        tapUi<SevenWithdrawPanel>("Window/Withdraw");
        runFor(0.5);
        EXPECT_EQ(paidWithdrawals, paidBefore + 1) << "day " << n << " pays once";
        EXPECT_EQ(shownPanel<SevenWithdrawPanel>()->TaskDir->text().rfind("任务：", 0), 0u);
        tapUi<SevenWithdrawPanel>("Window/Close");
        runFor(0.5);
        EXPECT_FALSE(shown<SevenWithdrawPanel>());
    }

    wex::ScopedDeviceClock device_{day(0)};
    wex::ScopedZoneOffset zone_{0};
    int paidWithdrawals = 0;
};

TEST_F(SevenShareRoadTest, TheSevenDayTaskCountsSevenDaysOfPlayAndPaysEachDayOnce) {
    bootOnDayOne();
    showMainScreen();
    ASSERT_EQ(seven().GetRunningDays(), 1);

    // Day 1: three levels passed.
    for (int i = 0; i < 3; ++i) passALevel();
    EXPECT_EQ(running().NowValue, 3);
    withdrawTheDay();
    newRunOn(0);
    EXPECT_EQ(seven().GetRunningDays(), 1) << "a new run on the same date unlocks nothing";

    // Day 2: ten envelopes opened.
    newRunOn(1);
    ASSERT_EQ(seven().GetRunningDays(), 2);
    for (int i = 0; i < 10; ++i) openAnEnvelope();
    EXPECT_EQ(running().NowValue, 10);
    withdrawTheDay();

    // Day 3: two star boxes.
    newRunOn(2);
    for (int i = 0; i < 2; ++i) seven().AddTaskData(1, SevenTaskType::StarlightBox);
    withdrawTheDay();

    // Day 4: ten levels, one of them counted while the clock was set back a day (it still counts:
    // the clock only decides when a day unlocks).
    newRunOn(3);
    for (int i = 0; i < 10; ++i) passALevel();
    withdrawTheDay();
    newRunOn(2);
    EXPECT_EQ(seven().GetRunningDays(), 4) << "a clock set back unlocks nothing";

    // Day 5: two challenge boxes.
    newRunOn(4);
    ASSERT_EQ(seven().GetRunningDays(), 5);
    for (int i = 0; i < 2; ++i) seven().AddTaskData(1, SevenTaskType::ChallengeBox);
    withdrawTheDay();

    // Day 6: two withdrawals the chat-app account reports paid.
    newRunOn(5);
    for (int i = 0; i < 2; ++i) WeChatContral::Instance().Withdraw("dayOne03", [](const std::string&) {});
    EXPECT_EQ(running().NowValue, 2);
    withdrawTheDay();

    // Day 7: twenty levels.
    newRunOn(6);
    for (int i = 0; i < 20; ++i) passALevel();
    withdrawTheDay();

    for (int n = 1; n <= 7; ++n) EXPECT_EQ(seven().GetInfo(n)->state, State::GotReward) << n;
    newRunOn(7);
    EXPECT_FALSE(seven().ActiveIsOpen()) << "the week is over";
}

TEST_F(SevenShareRoadTest, AGemClearedOnTheBoardAddsToTheDividendGemThatTheMainScreenShows) {
    boot({.level = 2});
    ShareRedDataManger& gems = ShareRedDataManger::Instance();
    const int before = gems.CountOf(sharered::DiamondsType::purple);

    // A purple gem on the board, cleared as a tap next to it would clear it.
    wex::GameObject* piece = world.createObject("Gem", &gm->level->gameObject());
    auto& gem = piece->AddComponent<wex::Gem>();
    gem.Init(wex::DiamondsType::purple);
    gem.Elimnt();
    EXPECT_EQ(gems.CountOf(sharered::DiamondsType::purple), before + 1);

    showMainScreen();
    UIManager::Instance().GetBase<MainPanel>()->shareRedBtn->onClick().invoke();
    ASSERT_TRUE(runUntil([this] { return shown<ShareRedPanel>(); }, 2)) << "the dividend button opens its panel";
    runFor(0.5);
    ShareRedPanel* panel = shownPanel<ShareRedPanel>();
    EXPECT_EQ(panel->mlist[1]->numText->text(), std::to_string(before + 1)) << "the purple cell";
    EXPECT_EQ(panel->todayCash->text(), "今日已有<color=#dd8f2a>255421</color>人收集成功");
    EXPECT_EQ(panel->nextDamind->text(), "下个宝石在第<color=#d55624>-</color>关出现");
    tapUi<ShareRedPanel>("Window/Go");
    runFor(0.5);
    EXPECT_FALSE(shown<ShareRedPanel>());
}

}  // namespace
