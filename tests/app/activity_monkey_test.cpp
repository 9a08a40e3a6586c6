// The monkey on the real boot, let loose on the main screen of a player past the tutorial. A run of
// the app shows the main screen once (the level's back button hides itself after use and nothing
// leads there again until the next run), so the player here comes back to the app a few times, and
// each time the random taps start on the main screen and go on until they lead into a level. Over
// those runs they must reach every activity the main screen leads to (the wheel, the seven-day
// withdraw, the dividend gem, the star-light box, the sign-in, the piggy bank) and always find a way
// on, with no soft lock and no error line.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/monkey.h"
#include "gameplay/progress/data_manager.h"
#include "platform/storage/record_store.h"
#include "real_boot_fixture.h"
#include "screens/main/main_panel.h"
#include "wallet/largecash/large_cash_data_control.h"

namespace {

class ActivityMonkeyTest : public RealBootTest {
protected:
    static constexpr int kMaxRuns = 20;
    static constexpr int kMaxFramesPerRun = 12000;
    static constexpr const char* kActivityPanels[] = {"LotteryPanel", "SevenWithdrawPanel", "ShareRedPanel",
                                                      "TreasurePop",  "SignPanel",          "PiggyBankUI"};

    ActivityMonkeyTest() { LargeCashDataControl::Depose(); }
    ~ActivityMonkeyTest() override { LargeCashDataControl::Depose(); }

    // A player on level 12 with both boxes full: the star-light box and the challenge box open.
    void savePlayerWithFullBoxes() {
        wex::RecordStore store(dataDir());
        wex::GameData saved;
        saved.UnlockLevel = 12;
        saved.FristJoinGame = false;
        saved.levelStar.assign(11, 2);
        saved.BXLevek.assign(20, 1);
        saved.ChallengeStar = 40;
        store.Save(wex::DataManager::GameDataPath, saved);
    }

    std::vector<std::string> missing(const std::set<std::string>& seen) const {
        std::vector<std::string> out;
        for (const char* panel : kActivityPanels)
            if (!seen.count(panel)) out.emplace_back(panel);
        return out;
    }

    // One run of the app, in a world of its own: the level it opens on, its back button to the main
    // screen, then the monkey until a level is under way again. What the monkey saw goes to `seen`.
    void playOneRun(std::uint64_t seed, std::set<std::string>& seen) {
        // No server: the game clock follows the device without a failed request's error line.
        GameTime::GameClock::ServerBaseUrl.clear();
        wex::World run;
        run.service<wex::TemplateLibrary>().setRoot(WEX_ASSETS_DIR);
        run.service<wex::Screen>().setWindowSize(static_cast<int>(wex::Screen::kDesignWidth),
                                                 static_cast<int>(wex::Screen::kDesignHeight));
        std::optional<wex::app::MainSceneBoot> app;
        app.emplace(run, wex::app::BootConfig{.seed = seed, .dataDir = dataDir(), .quit = [] {}, .tutorial = false});
        wex::GameManager& game = wex::GameManager::Instance();
        GamePanel* hud = nullptr;
        for (int i = 0; i < 600 && !(game.level && !game.OverGame && (hud = UIManager::Instance().GetBase<GamePanel>()));
             ++i)
            run.tick();
        ASSERT_TRUE(hud && hud->nextBtn) << "run " << seed << " opens on its level";
        hud->nextBtn->onClick().invoke();
        run.runFor(1);
        ASSERT_TRUE(UIManager::Instance().GetBase<MainPanel>()) << "run " << seed << " shows the main screen";
        {
            wex::app::Monkey monkey(run, {.seed = seed});
            const auto& r = monkey.report();
            auto inLevel = [&] {
                const MainPanel* main = UIManager::Instance().GetBase<MainPanel>();
                return game.level && !(main && main->gameObject().activeInHierarchy());
            };
            while (r.frames < kMaxFramesPerRun && !inLevel()) run.runFrames(60);
            EXPECT_TRUE(r.softLocks.empty()) << r.jsonLine();
            EXPECT_EQ(r.errorLines, 0) << r.jsonLine();
            seen.insert(r.panels.begin(), r.panels.end());
        }
        app.reset();
        resetProcessState();
        LargeCashDataControl::Depose();
    }
};

TEST_F(ActivityMonkeyTest, OverAFewRunsRandomTapsFromTheMainScreenReachEveryActivityPanel) {
    savePlayerWithFullBoxes();
    std::set<std::string> seen;
    int runs = 0;
    while (runs < kMaxRuns && !missing(seen).empty()) playOneRun(static_cast<std::uint64_t>(++runs), seen);
    EXPECT_TRUE(missing(seen).empty()) << "never reached in " << runs
                                       << " runs: " << ::testing::PrintToString(missing(seen));
    std::printf("every activity panel reached in %d runs\n", runs);
}

}  // namespace
