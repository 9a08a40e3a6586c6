#pragma once
// RealBootTest: the real game, booted headless the way `wexaloo` boots it (MainSceneBoot), for
// tests of the connections between subsystems. Records go to a temporary data folder, the clock
// moves only when the test ticks it, and the test plays by taps: on board points (through the
// main camera and the Input service) and on UI objects found by path (through the UI event
// system at the object's screen centre), so a panel in front of a button takes the tap as it
// would from a player.
//
//   class MyTest : public RealBootTest {};
//   TEST_F(MyTest, ...) {
//       boot({.level = 3});                       // straight into level 3, waiting for taps
//       tapUi<GamePanel>("pauseBtn");             // a widget of an open panel, by its path
//       EXPECT_TRUE(shown<InGamePause>());
//   }
//
// Level templates of a test can be served beside the shipped ones (BootOptions::levels: a folder
// holding Level/LevelN.json), to win or lose a level in a few taps.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "activities/cat/cat_manager.h"
#include "activities/daily/show_daily_info_data_control.h"
#include "activities/lottery/lottery_data_manger.h"
#include "activities/lottery/order_system_control.h"
#include "activities/sign/sign_data_control.h"
#include "app/board_bot.h"
#include "app/main_scene_boot.h"
#include "bridge/ad_control.h"
#include "bridge/android_control.h"
#include "bridge/bridge_links.h"
#include "bridge/game_clock.h"
#include "bridge/um_check.h"
#include "bridge/umeng_dis_mgr.h"
#include "bridge/wechat_android_helps.h"
#include "bridge/wechat_contral.h"
#include "foundation/audio/audio_mgr.h"
#include "foundation/config/config_mgr.h"
#include "foundation/config/config_mgr_links.h"
#include "foundation/ui/ui_manager.h"
#include "foundation/ui/ui_root.h"
#include "gameplay/level/board_links.h"
#include "gameplay/level/game_manager.h"
#include "gameplay/pieces/color_ball.h"
#include "gameplay/level/level_end_links.h"
#include "gameplay/pieces/piece_links.h"
#include "gameplay/progress/main_tables.h"
#include "gameplay/progress/progress_links.h"
#include "gameplay/progress/time_clock.h"
#include "gameplay/progress/time_mgr.h"
#include "platform/assets/template_library.h"
#include "platform/camera/camera.h"
#include "platform/input/input.h"
#include "platform/input/screen.h"
#include "platform/scene/game_object.h"
#include "platform/host/scripted_host.h"
#include "platform/storage/temp_dir.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "screens/hud/game_panel.h"
#include "screens/hud/hud_wallet.h"
#include "screens/popups/pass_pop.h"
#include "screens/tutorial/guide_links.h"
#include "screens/tutorial/guide_mgr.h"
#include "wallet/banner/withdraw_suc_manger.h"
#include "wallet/core/red_withdraw_data.h"
#include "wallet/envelope/envelope_links.h"
#include "wallet/fly/wallet_hud_links.h"
#include "wallet/seven/seven_withdraw_data_mgr.h"
#include "wallet/sharered/share_red_data_manger.h"
#include "wallet/sharered/share_red_panel.h"
#include "wallet/piggy/piggy_bank_data.h"

struct BootOptions {
    int level = 0;                 // > 0: unlock and open this level
    std::uint64_t seed = 5;
    std::filesystem::path levels;  // a folder with Level/LevelN.json served over the shipped levels
    bool waitForTaps = true;       // tick until the level takes taps
    // The tutorial's steps and the levels' picture guides; off unless a test is about them, so
    // that other roads play on a fresh install without the overlay.
    bool tutorial = false;
};

class RealBootTest : public ::testing::Test {
protected:
    RealBootTest() {
        // Nothing listens there: the server clock's request fails at once and the device clock rules.
        GameTime::GameClock::ServerBaseUrl = "http://127.0.0.1:9";
        resetProcessState();
    }
    ~RealBootTest() override {
        boot_.reset();
        resetProcessState();
        GameTime::GameClock::Reset();
    }

    // Empties what outlives a World: the links tables, the plain managers and their records.
    static void resetProcessState() {
        wex::ProgressLinks::Reset();
        wex::BoardLinks::Reset();
        wex::LevelEndLinks::Reset();
        wex::PieceLinks::Reset();
        BridgeLinks::Reset();
        ConfigMgrLinks::Reset();
        EnvelopeLinks::Reset();
        GuideLinks::Reset();
        GuideMgr::Depose();
        WalletHudLinks::Reset();
        GamePanel::level = {};
        GamePanel::levelEnd = {};
        HudWallet::RedCoin = nullptr;
        HudWallet::openWithdrawUI = nullptr;
        HudWallet::pigDeposit = nullptr;
        HudWallet::openPiggyBank = nullptr;
        PassPopLinks::addOrderLevel = nullptr;
        OrderSystemControl::Levels = {};
        AudioMgr::weChatSource = {};
        AudioMgr::vibrateHook = nullptr;
        wex::TimeClock::Reset();
        wex::TimeMgr::Instance().Reset();
        RedWithdrawData::Depose();
        PiggyBankData::Depose();
        WithdrawSucManger::Depose();
        LotteryDataManger::Depose();
        OrderSystemControl::Depose();
        ShowDailyInfoDataControl::Depose();
        SignDataControl::Depose();
        wex::CatManager::Depose();
        SevenWithdrawDataMgr::Depose();
        SevenWithdrawLinks::Reset();
        ShareRedDataManger::Depose();
        ShareRedLinks::Reset();
        ConfigMgr::Depose();
        AndroidControl::Depose();
        AdControl::Depose();
        UmengDisMgr::Depose();
        WeChatContral::Depose();
        UMCheck::Reset();
        WeChat_AndroidHelps::ClearPending();
        wex::MainTables::Reset();
    }

    void boot(const BootOptions& o) {
        for (const char* folder : {"Scenes", "Prefabs", "Pools", "Airbubble", "Level", "sprites"})
            if (std::filesystem::exists(std::filesystem::path(WEX_ASSETS_DIR) / folder))
                std::filesystem::copy(std::filesystem::path(WEX_ASSETS_DIR) / folder, assets_.path() / folder,
                                      std::filesystem::copy_options::recursive);
        if (!o.levels.empty())
            std::filesystem::copy(o.levels / "Level", assets_.path() / "Level",
                                  std::filesystem::copy_options::recursive |
                                      std::filesystem::copy_options::overwrite_existing);
        world.service<wex::TemplateLibrary>().setRoot(assets_.path());
        world.service<wex::Screen>().setWindowSize(static_cast<int>(wex::Screen::kDesignWidth),
                                                   static_cast<int>(wex::Screen::kDesignHeight));
        boot_.emplace(world, wex::app::BootConfig{
                                 .seed = o.seed, .dataDir = data_.path(), .quit = [this] { ++quits; },
                                 .startLevel = o.level, .tutorial = o.tutorial});
        gm = &wex::GameManager::Instance();
        if (o.waitForTaps) waitForTaps();
    }

    // Ticks until a level is loaded, not over, and its start banner has let go of the input.
    void waitForTaps() {
        for (int i = 0; i < 600 && (!gm->level || gm->OverGame || UIRoot::Instance().IsMaskShown()); ++i)
            world.tick();
        ASSERT_TRUE(gm->level) << "a level is loaded";
        ASSERT_FALSE(gm->OverGame) << "the level takes taps";
        ASSERT_FALSE(UIRoot::Instance().IsMaskShown()) << "the start banner released the input";
    }

    void runFor(double seconds) { world.runFor(seconds); }

    // Ticks until `done` holds or `seconds` of game time pass; whether it holds.
    template <class F>
    bool runUntil(F done, double seconds) {
        const wex::Micros end = world.clock().now() + wex::secondsToMicros(seconds);
        while (!done()) {
            if (world.clock().now() >= end) return false;
            world.tick();
        }
        return true;
    }

    // A player's tap at a board point (world units): pressed on one frame, released on the next.
    void tapBoard(wex::Vec2 at) {
        const wex::Camera* cam = wex::Camera::main(world);
        ASSERT_NE(cam, nullptr);
        tapScreen(cam->worldToScreenPoint(wex::Vec3{at, 0}).xy());
    }

    // A tap at a screen point.
    void tapScreen(wex::Vec2 screen) {
        wex::Input& in = world.service<wex::Input>();
        in.injectPointerDown(screen);
        world.tick();
        in.injectPointerUp(screen);
        world.tick();
    }

    // The panel T when it is open (made and shown), else null.
    template <class T>
    T* shownPanel() {
        T* ui = UIManager::Instance().GetBase<T>();
        return ui && ui->gameObject().activeInHierarchy() ? ui : nullptr;
    }
    template <class T>
    bool shown() {
        return shownPanel<T>() != nullptr;
    }

    // A UI object by its path under the open panel T ("Balances/cashBtn"; "" for the panel).
    template <class T>
    wex::GameObject* ui(std::string_view path) {
        T* panel = shownPanel<T>();
        if (!panel) return nullptr;
        return path.empty() ? &panel->gameObject() : panel->gameObject().find(path);
    }

    // The screen centre of a UI rectangle.
    static std::optional<wex::Vec2> screenCentre(wex::GameObject& go) {
        wex::RectTransform* rect = go.rectTransform();
        if (!rect) return std::nullopt;
        wex::Canvas* canvas = go.GetComponentInParent<wex::Canvas>();
        for (wex::Canvas* up = canvas; up;) {
            canvas = up;
            wex::Transform* parent = up->transform().parent();
            up = parent ? parent->gameObject().GetComponentInParent<wex::Canvas>() : nullptr;
        }
        if (!canvas) return std::nullopt;
        return canvas->worldToScreen().apply(rect->transformPoint(rect->rect().center()));
    }

    // Taps the bot's group once the board is at rest, with the targets set so that one piece of
    // the group's kind is all that is still wanted: the tap wins the running level. With
    // `stepsLeft`, the level has that many steps left at the tap.
    void tapAWinningGroup(int stepsLeft = 0) {
        ASSERT_TRUE(runUntil([this] { return wex::app::boardAtRest(world, *gm); }, 10));
        const auto plan = wex::app::planTap(world, *gm);
        ASSERT_TRUE(plan) << "a group to tap";
        auto* ball = dynamic_cast<wex::ColorBall*>(plan->piece.get());
        ASSERT_NE(ball, nullptr);
        const std::string key = wex::pieceKey(ball->ballType, ball->sort);
        for (auto& [k, n] : gm->nowConditionR) n = 0;
        if (int* n = gm->nowConditionR.find(key))
            *n = 1;
        else
            gm->nowConditionR.add(key, 1);
        if (stepsLeft > 0) gm->RemainingSteps.set(stepsLeft);
        tapBoard(plan->world);
    }

    // A player's tap on the UI object `path` of the shown panel `panel`, through the event system:
    // whatever is drawn on top at that point takes it.
    template <class T>
    void tapUi(std::string_view path) {
        wex::GameObject* go = ui<T>(path);
        ASSERT_NE(go, nullptr) << "no " << path << " under an open " << T::kTypeName;
        ASSERT_TRUE(go->activeInHierarchy()) << path << " is hidden";
        const std::optional<wex::Vec2> at = screenCentre(*go);
        ASSERT_TRUE(at) << path << " is not on a canvas";
        tapScreen(*at);
    }

    // The host layer: absent, as on the desktop, unless a test makes it present before booting
    // (then every host call is recorded and waits for the test's reply).
    wex::ScriptedHost host{false};
    wex::ScopedHost hostGuard_{host};
    wex::World world;
    wex::GameManager* gm = nullptr;
    int quits = 0;

private:
    wex::test::TempDir assets_, data_;

protected:
    std::optional<wex::app::MainSceneBoot> boot_;
    const std::filesystem::path& dataDir() const { return data_.path(); }
};
