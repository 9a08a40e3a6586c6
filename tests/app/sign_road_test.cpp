// The sign-in's whole road through the real boot (MainSceneBoot, as `wexaloo` boots it): fifteen
// days, each a fresh start of the app on the next calendar day, in which the daily pop-up opens
// the sign-in panel, the first online gift counts down and pays, today's sign pays its day's
// reward once, and a second start of the same day opens no panel. Taps go through the UI event
// system as a player's would. Videos and withdrawals take the desktop's answers, except where
// a test makes the host present.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "activities/daily/show_daily_info_data_control.h"
#include "activities/sign/lottery_award_panel.h"
#include "activities/sign/sign_data_control.h"
#include "activities/sign/sign_panel.h"
#include "bridge/wechat_android_helps.h"
#include "foundation/ui/show_public_tip.h"
#include "real_boot_fixture.h"
#include "screens/main/main_panel.h"
#include "wallet/envelope/red_two_popup.h"
#include "wallet/withdraw/withdraw_succeed_ui.h"
#include "wallet/withdraw/withdraw_ui.h"

namespace {

using wex::DateTime;

// RealBootTest's emptying of the process-wide state, for a test that boots one world a day.
struct ProcessState : RealBootTest {
    using RealBootTest::resetProcessState;
    using RealBootTest::screenCentre;
};

// One start of the app: its own world on the shared data folder.
class AppStart {
public:
    AppStart(const std::filesystem::path& assets, const std::filesystem::path& data, int level) {
        world.service<wex::TemplateLibrary>().setRoot(assets);
        world.service<wex::Screen>().setWindowSize(static_cast<int>(wex::Screen::kDesignWidth),
                                                   static_cast<int>(wex::Screen::kDesignHeight));
        boot.emplace(world, wex::app::BootConfig{.seed = 5, .dataDir = data, .startLevel = level, .tutorial = false});
    }
    ~AppStart() { boot.reset(); }

    template <class T>
    T* shown() {
        T* ui = UIManager::Instance().GetBase<T>();
        return ui && ui->gameObject().activeInHierarchy() && ui->canvasGroup && ui->canvasGroup->alpha() > 0.99f ? ui
                                                                                                                 : nullptr;
    }
    template <class F>
    bool runUntil(F done, double seconds) {
        const wex::Micros end = world.clock().now() + wex::secondsToMicros(seconds);
        while (!done()) {
            if (world.clock().now() >= end) return false;
            world.tick();
        }
        return true;
    }
    // A tap on the middle of `go` through the event system, then past the button's deaf time.
    void tap(wex::GameObject* go) {
        ASSERT_NE(go, nullptr);
        ASSERT_TRUE(go->activeInHierarchy()) << go->name() << " is hidden";
        const std::optional<wex::Vec2> at = ProcessState::screenCentre(*go);
        ASSERT_TRUE(at);
        wex::Input& in = world.service<wex::Input>();
        in.injectPointerDown(*at);
        world.tick();
        in.injectPointerUp(*at);
        world.tick();
        world.runFor(0.3);
    }
    template <class T>
    void tapUi(std::string_view path) {
        T* panel = shown<T>();
        ASSERT_NE(panel, nullptr) << T::kTypeName << " is not open";
        tap(panel->gameObject().find(path));
    }
    // The texts of the toasts on screen.
    std::vector<std::string> toasts() {
        std::vector<std::string> out;
        wex::GameObject* tips = ShowPublicTip::Instance().container();
        if (!tips) return out;
        for (int i = 0; i < tips->childCount(); ++i) {
            wex::GameObject* tip = tips->child(i);
            if (!tip->activeInHierarchy()) continue;
            if (wex::GameObject* t = tip->find("Text"))
                if (auto* text = t->GetComponent<wex::Text>()) out.push_back(text->text());
        }
        return out;
    }
    bool toasted(const std::string& text) {
        for (const auto& t : toasts())
            if (t == text) return true;
        return false;
    }

    wex::World world;
    std::optional<wex::app::MainSceneBoot> boot;
};

class SignRoadTest : public ::testing::Test {
protected:
    SignRoadTest() {
        GameTime::GameClock::ServerBaseUrl = "http://127.0.0.1:9";
        ProcessState::resetProcessState();
        for (const char* folder : {"Scenes", "Prefabs", "Pools", "Airbubble", "Level", "sprites"})
            if (std::filesystem::exists(std::filesystem::path(WEX_ASSETS_DIR) / folder))
                std::filesystem::copy(std::filesystem::path(WEX_ASSETS_DIR) / folder, assets_.path() / folder,
                                      std::filesystem::copy_options::recursive);
    }
    ~SignRoadTest() override {
        app.reset();
        ProcessState::resetProcessState();
        GameTime::GameClock::Reset();
    }

    // Starts the app on day `d` of March 2024 at 10:00 (a first start opens `level`).
    void startOn(int d, int level = 8) {
        app.reset();
        ProcessState::resetProcessState();
        GameTime::GameClock::Reset();
        device_.set(DateTime(2024, 3, d, 10, 0, 0, wex::DateTimeKind::Utc));
        app.emplace(assets_.path(), data_.path(), level);
        // The piggy bank is another part's; its coins are watched here.
        EnvelopeLinks::Get().updatePiggyBank = [this](int n) { pigCoins += n; };
        ASSERT_TRUE(app->runUntil([] { return wex::GameManager::Instance().level != nullptr; }, 10));
    }
    SignData& sign() { return *SignDataControl::Instance().mdata; }
    double coins() { return RedWithdrawData::Instance().RedCoin.value(); }

    // The envelope pop-up of a sign-in day or an online gift: taken, it pays its amount once.
    void takeEnvelope() {
        ASSERT_TRUE(app->runUntil([this] { return app->shown<RedTwoPopup>() != nullptr; }, 3)) << "the envelope opens";
        const float amount = app->shown<RedTwoPopup>()->reward;
        const double before = coins();
        app->world.runFor(1.0);  // the bar fills
        app->tapUi<RedTwoPopup>("Window/Take");
        app->world.runFor(0.5);
        EXPECT_DOUBLE_EQ(coins(), before + amount) << "the envelope pays its amount";
        if (app->shown<WithdrawUI>()) app->tapUi<WithdrawUI>("Window/Close");  // a full bar opens it
        app->world.runFor(0.5);
    }

    wex::ScopedZoneOffset zone_{0};
    wex::ScopedDeviceClock device_{DateTime(2024, 3, 1, 10, 0, 0, wex::DateTimeKind::Utc)};
    wex::ScriptedHost host{false};
    wex::ScopedHost hostGuard_{host};
    wex::test::TempDir assets_, data_;
    std::optional<AppStart> app;
    int pigCoins = 0;
};

TEST_F(SignRoadTest, FifteenDaysPayEachDaysRewardOnceAndTheDailyPanelOpensOncePerDay) {
    int cashDays = 0, pigDays = 0, envelopeDays = 0;
    for (int d = 1; d <= 16; ++d) {
        SCOPED_TRACE("day " + std::to_string(d));
        startOn(d);
        ASSERT_TRUE(app->runUntil([this] { return app->shown<SignPanel>() != nullptr; }, 6))
            << "the daily pop-up opens the sign-in panel";
        const int cycleDay = d <= 15 ? d : 1;
        ASSERT_EQ(sign().indexSign, cycleDay);
        ASSERT_TRUE(sign().canSign);

        // The first online gift: counting down, then claimable, then paid.
        app->tapUi<SignPanel>("Window/Online");
        EXPECT_TRUE(app->toasted("倒计时结束即可领取~"));
        EXPECT_EQ(SignDataControl::Instance().CanGetIndex(), 1) << "every day starts at the first gift";
        ASSERT_TRUE(app->runUntil(
            [] { return SignDataControl::Instance().nowTimeType.value() == SignDataControl::TimeType::Stop; }, 62));
        auto* online = app->shown<SignPanel>()->onLineBtn->transform().child(0)->gameObject().GetComponent<wex::Text>();
        EXPECT_EQ(online->text(), "可领取");
        app->tapUi<SignPanel>("Window/Online");
        takeEnvelope();
        EXPECT_EQ(SignDataControl::Instance().CanGetIndex(), 2) << "the first gift is claimed";
        EXPECT_EQ(SignDataControl::Instance().nowTimeType.value(), SignDataControl::TimeType::Playing)
            << "the second gift counts down";
        EXPECT_EQ(online->text(), SignDataControl::Instance().ActiveRemainTime.value() + "\n后可领取");
        EXPECT_EQ(SignDataControl::Instance().ActiveRemainTime.value().substr(0, 3), "02:");

        // Today's sign, with the day's reward.
        const int kind = SignDataControl::Instance().mSignRedConfigs[static_cast<std::size_t>(cycleDay - 1)]->AwardType();
        app->tapUi<SignPanel>("Window/Sign");
        if (sign().canSign && cycleDay == 2) {
            // Day 2 asks for the chat login first (the desktop logs in at once); the next tap signs.
            EXPECT_TRUE(WeChatContral::Instance().mWexinIsLogin.value());
            app->tapUi<SignPanel>("Window/Sign");
        }
        app->world.runFor(0.1);
        ASSERT_FALSE(sign().canSign) << "signed";
        EXPECT_EQ(sign().indexSign, cycleDay == 15 ? 1 : cycleDay + 1);
        if (kind == 7) {
            ++envelopeDays;
            takeEnvelope();
        } else if (kind == 8) {
            ++pigDays;
            ASSERT_NE(app->shown<LotteryAwardPanel>(), nullptr) << "the pig coins' pop-up";
            const int pigBefore = pigCoins;
            EXPECT_EQ(app->shown<LotteryAwardPanel>()->addValue->text(),
                      "+" + std::to_string(SignDataControl::Instance().mSignRedConfigs[cycleDay - 1]->AwardCount()));
            app->tapUi<LotteryAwardPanel>("Window/Ok");
            EXPECT_EQ(pigCoins - pigBefore,
                      SignDataControl::Instance().mSignRedConfigs[cycleDay - 1]->AwardCount());
        } else if (kind == 1) {
            ++cashDays;
            EXPECT_TRUE(app->toasted("提现成功，请留意微信信息！"));
            ASSERT_NE(app->shown<WithdrawSucceedUI>(), nullptr);
            EXPECT_EQ(app->shown<WithdrawSucceedUI>()->txtReward->text().find("0.3") != std::string::npos, true);
            app->tapUi<WithdrawSucceedUI>("Window/Sure");
        }
        app->world.runFor(0.5);

        // Signed: a second tap pays nothing.
        const double coinsAfter = coins();
        app->tapUi<SignPanel>("Window/Sign");
        EXPECT_TRUE(app->toasted("今天已签到~"));
        app->world.runFor(0.5);
        EXPECT_DOUBLE_EQ(coins(), coinsAfter);
        EXPECT_EQ(app->shown<RedTwoPopup>(), nullptr);
        app->tapUi<SignPanel>("Window/Exit");
        app->world.runFor(0.5);
        EXPECT_EQ(app->shown<SignPanel>(), nullptr);
        EXPECT_EQ(ShowDailyInfoDataControl::Instance().mdata.dailyShowPigPanel, 1);

        // A second start the same day: no sign-in panel, the day stays signed.
        startOn(d);
        EXPECT_FALSE(app->runUntil([this] { return app->shown<SignPanel>() != nullptr; }, 6))
            << "the daily pop-up shows once a day";
        EXPECT_FALSE(sign().canSign);
    }
    EXPECT_EQ(cashDays, 3);
    EXPECT_EQ(pigDays, 3);
    EXPECT_EQ(envelopeDays, 10) << "fifteen days and the first of the next cycle";
}

TEST_F(SignRoadTest, TheHudAndTheMainScreenButtonsOpenThePanelAndItsPlainCloseCountsNoDailyClose) {
    startOn(3, /*level=*/2);  // below level 6: no daily pop-up; no ticket level
    app->world.runFor(5);
    EXPECT_EQ(app->shown<SignPanel>(), nullptr) << "no daily pop-up below level 6";

    app->tapUi<GamePanel>("signBtn");
    ASSERT_TRUE(app->runUntil([this] { return app->shown<SignPanel>() != nullptr; }, 1)) << "the HUD's button";
    app->tapUi<SignPanel>("Window/Exit");
    app->world.runFor(0.5);
    EXPECT_EQ(app->shown<SignPanel>(), nullptr);

    app->tapUi<GamePanel>("nextBtn");
    ASSERT_TRUE(app->runUntil([this] { return app->shown<MainPanel>() != nullptr; }, 3)) << "the main screen";
    app->world.runFor(1.5);
    EXPECT_EQ(app->shown<SignPanel>(), nullptr) << "no daily pop-up below level 6";
    app->tapUi<MainPanel>("SignParent/Sign");
    ASSERT_TRUE(app->runUntil([this] { return app->shown<SignPanel>() != nullptr; }, 1)) << "the main screen's button";
    // A cell other than today's does nothing.
    app->tapUi<SignPanel>("Window/Days/Day5");
    EXPECT_TRUE(sign().canSign);
    EXPECT_EQ(sign().indexSign, 1);
    app->tapUi<SignPanel>("Window/Exit");
    app->world.runFor(0.5);
    EXPECT_EQ(ShowDailyInfoDataControl::Instance().mdata.dailyShowPigPanel, 0) << "only the daily form counts closes";
}

}  // namespace
