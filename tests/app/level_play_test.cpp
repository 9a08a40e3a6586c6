// Levels played by the bot and by tap logs on the real main scene, Box2D and record store: the
// outcome line, the step budget, the same game for the same seed, and a recorded run replayed to
// the same end and the same board.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <stdexcept>

#include <string>
#include <tuple>
#include <vector>

#include "app/level_play.h"
#include "app/main_scene_boot.h"
#include "bridge/game_clock.h"
#include "foundation/ui/ui_manager.h"
#include "foundation/ui/ui_root.h"
#include "gameplay/level/game_manager.h"
#include "gameplay/progress/progress_links.h"
#include "gameplay/progress/time_clock.h"
#include "gameplay/progress/time_mgr.h"
#include "platform/scene/game_object.h"
#include "platform/sdl/frame_driver.h"
#include "platform/storage/temp_dir.h"
#include "wallet/banner/withdraw_suc_panel.h"
#include "wallet/largecash/large_cash_panel.h"

using namespace wex;
using namespace wex::app;

namespace {

// Where every colour piece lies at the end, in the board's order.
using Board = std::vector<std::tuple<std::string, float, float>>;

struct PlayedRun {
    std::string line;  // the outcome line
    PlayOutcome outcome;
    std::vector<RecordedTap> taps;
    Board board;
    bool ended = false;
};

class LevelPlayTest : public ::testing::Test {
protected:
    LevelPlayTest() {
        GameTime::GameClock::ServerBaseUrl = "http://127.0.0.1:9";
        resetProgress();
    }
    ~LevelPlayTest() override {
        resetProgress();
        GameTime::GameClock::Reset();
    }
    static void resetProgress() {
        ProgressLinks::Reset();
        TimeClock::Reset();
        TimeMgr::Instance().Reset();
    }

    // One run in a world and data folder of its own, in a child process of its own: the program
    // plays one game per process, and some process-wide state outlives a World, so a second game
    // in the same process does not start from the same state.
    // From frame `coverFrom` on (0: never), `cover` runs every frame: it lays something over the board.
    using Cover = std::function<void()>;
    static PlayedRun play(int level, std::uint64_t seed, int frameCap, bool autoplay,
                          std::vector<RecordedTap> taps = {}, int coverFrom = 0, Cover cover = {}) {
        int fds[2];
        if (::pipe(fds) != 0) throw std::runtime_error("no pipe");
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(fds[0]);
            std::string text;
            try {
                text = playHere(level, seed, frameCap, autoplay, std::move(taps), coverFrom, cover).dump();
            } catch (const std::exception& e) {
                text = nlohmann::json{{"error", e.what()}}.dump();
            }
            for (std::size_t done = 0; done < text.size();) {
                const ssize_t n = ::write(fds[1], text.data() + done, text.size() - done);
                if (n <= 0) break;
                done += static_cast<std::size_t>(n);
            }
            ::_exit(0);
        }
        ::close(fds[1]);
        std::string text;
        char buf[4096];
        for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;)
            text.append(buf, static_cast<std::size_t>(n));
        ::close(fds[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        if (text.empty()) throw std::runtime_error("the run's process ended without a result");
        const nlohmann::json j = nlohmann::json::parse(text);
        if (j.contains("error")) throw std::runtime_error(j["error"].get<std::string>());
        PlayedRun r;
        r.line = j["line"];
        r.outcome.stepsBudget = j["budget"];
        r.outcome.stepsUsed = j["steps_used"];
        r.outcome.won = j["won"];
        r.outcome.lost = j["lost"];
        r.outcome.frames = j["frames"];
        r.outcome.targetsLeft = j["targets"].get<std::vector<std::pair<std::string, int>>>();
        r.ended = j["ended"];
        const TapLogRead log = parseTapLog(j["taps"].get<std::string>());
        if (!log.ok) throw std::runtime_error(log.error);
        r.taps = log.taps;
        for (const auto& p : j["board"]) r.board.emplace_back(p[0], p[1], p[2]);
        return r;
    }

    static nlohmann::json playHere(int level, std::uint64_t seed, int frameCap, bool autoplay,
                                   std::vector<RecordedTap> taps, int coverFrom, const Cover& cover) {
        resetProgress();
        test::TempDir data;
        World world;
        MainSceneBoot boot(world, {.seed = seed, .dataDir = data.path(), .startLevel = level, .tutorial = false});
        sdl::FrameDriver* driver = nullptr;
        LevelPlay play(
            world,
            {.level = level, .seed = seed, .autoplay = autoplay, .taps = std::move(taps), .onEnd = [&] {
                 driver->requestQuit();
             }});
        int frame = 0;
        if (coverFrom > 0)
            world.addSystem(FramePhase::Timers, "test.cover", [&] {
                if (++frame >= coverFrom) cover();
            });
        sdl::FrameHooks hooks;
        hooks.onFocusLost = [&] { boot.onFocusLost(); };
        sdl::FrameDriver frames(world, std::move(hooks));
        driver = &frames;
        frames.runHeadless(frameCap);

        const PlayOutcome o = play.outcome();
        nlohmann::json board = nlohmann::json::array();
        for (const Ref<ColorBall>& b : GameManager::Instance().colorBalls)
            if (const ColorBall* piece = b.get()) {
                const Vec2 p = piece->transform().position().xy();
                board.push_back({pieceKey(piece->ballType, piece->sort), p.x, p.y});
            }
        return {{"line", o.jsonLine()},
                {"budget", o.stepsBudget},
                {"steps_used", o.stepsUsed},
                {"won", o.won},
                {"lost", o.lost},
                {"frames", o.frames},
                {"targets", o.targetsLeft},
                {"ended", play.ended()},
                {"taps", formatTapLog(play.recorded())},
                {"board", std::move(board)}};
    }

    static void expectWellFormed(const PlayedRun& r, int level, int frameCap) {
        SCOPED_TRACE("level " + std::to_string(level));
        const PlayOutcome& o = r.outcome;
        const nlohmann::ordered_json j = nlohmann::ordered_json::parse(r.line);
        std::vector<std::string> keys;
        for (const auto& [k, v] : j.items()) keys.push_back(k);
        EXPECT_EQ(keys, (std::vector<std::string>{"level", "seed", "won", "steps_used", "score",
                                                  "targets_left", "frames"}));
        EXPECT_EQ(j["level"], level);
        EXPECT_TRUE(j["won"].is_boolean());
        ASSERT_TRUE(j["targets_left"].is_object());
        EXPECT_EQ(j["targets_left"].size(), o.targetsLeft.size());
        EXPECT_FALSE(o.targetsLeft.empty()) << "every level has targets";
        EXPECT_GT(o.stepsBudget, 0);
        EXPECT_GE(o.stepsUsed, 1) << "the bot got to play";
        EXPECT_LE(o.stepsUsed, o.stepsBudget);
        EXPECT_LE(o.frames, frameCap);
        int left = 0;
        for (const auto& [key, n] : o.targetsLeft) left += n;
        EXPECT_EQ(o.won, left == 0);
        if (o.lost) {
            EXPECT_FALSE(o.won);
        }
    }
};

TEST_F(LevelPlayTest, TheBotPlaysASampleOfLevelsWithinTheirBudgets) {
    constexpr int kCap = 900;
    for (int level : {1, 2, 5, 20}) {
        const PlayedRun r = play(level, 5, kCap, true);
        expectWellFormed(r, level, kCap);
        EXPECT_EQ(nlohmann::json::parse(r.line)["seed"], 5u);
        EXPECT_GE(static_cast<int>(r.taps.size()), r.outcome.stepsUsed)
            << "every step spent was a recorded tap";
    }
}

TEST_F(LevelPlayTest, TheSameSeedPlaysTheSameGame) {
    constexpr int kCap = 700;
    const PlayedRun a = play(2, 31, kCap, true);
    const PlayedRun b = play(2, 31, kCap, true);
    EXPECT_EQ(a.line, b.line);
    EXPECT_EQ(a.taps, b.taps);
    EXPECT_EQ(a.board, b.board);
}

TEST_F(LevelPlayTest, ARecordedRunReplaysToTheSameEndAndBoard) {
    constexpr int kCap = 900;
    const PlayedRun original = play(3, 9, kCap, true);
    ASSERT_GE(original.taps.size(), 2u);
    // Through the log's text form, as --record-taps and --taps pass it on.
    const TapLogRead log = parseTapLog(formatTapLog(original.taps));
    ASSERT_TRUE(log.ok) << log.error;
    const PlayedRun replay = play(3, 9, kCap, false, log.taps);
    EXPECT_EQ(replay.line, original.line);
    EXPECT_EQ(replay.taps, original.taps) << "the replay's presses are the log's";
    EXPECT_EQ(replay.board, original.board);
    EXPECT_EQ(replay.ended, original.ended);
}

TEST_F(LevelPlayTest, ATapOnNothingSpendsNoStepAndIsStillRecorded) {
    const std::vector<RecordedTap> taps = {{200, {0.0f, 40.0f}}};
    const PlayedRun r = play(2, 3, 260, false, taps);
    EXPECT_EQ(r.outcome.stepsUsed, 0);
    EXPECT_EQ(r.taps, taps);
    EXPECT_FALSE(r.ended);
    EXPECT_FALSE(r.outcome.won || r.outcome.lost) << "a run cut by its frame cap is neither";
}

// A board held under the input mask (the start banner or a reward flow holds it up) offers no
// group to tap, yet it is waiting, not stuck: the run goes on to its frame cap instead of being
// called lost once the board has lain still for kStuckFrames.
TEST_F(LevelPlayTest, ABoardUnderTheInputMaskIsWaitingNotStuck) {
    constexpr int kCap = 200 + LevelPlay::kSettleFrames + 3 * LevelPlay::kStuckFrames;
    const PlayedRun r = play(2, 3, kCap, false, {}, 120, [] {
        if (UIRoot* root = UIManager::Instance().root.get()) root->ShowMask();
    });
    EXPECT_FALSE(r.ended) << r.line;
    EXPECT_FALSE(r.outcome.lost);
    EXPECT_EQ(r.outcome.frames, kCap);
}

// The success banner slides over the cash bubble's open button and holds there for 3 s: the board
// under the pop-up is waiting for the banner to go, not stuck.
TEST_F(LevelPlayTest, APopUpWhoseButtonABannerCoversIsWaitingNotStuck) {
    constexpr int kCap = 200 + LevelPlay::kSettleFrames + 3 * LevelPlay::kStuckFrames;
    const PlayedRun r = play(2, 3, kCap, false, {}, 120, [] {
        UIManager& ui = UIManager::Instance();
        LargeCashPanel* cash = ui.GetBase<LargeCashPanel>();
        if (!cash || !cash->gameObject().activeInHierarchy()) ui.ShowPopUp<LargeCashPanel>();
        if (!WithdrawSucPanel::isShow) ui.ShowPopUp<WithdrawSucPanel>();
    });
    EXPECT_FALSE(r.ended) << r.line;
    EXPECT_FALSE(r.outcome.lost);
    EXPECT_EQ(r.outcome.frames, kCap);
}

}  // namespace
