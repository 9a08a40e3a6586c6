// The cash bubble's whole road on the real main scene (MainSceneBoot, as `wexaloo` boots it),
// headless, with taps on the board and on the pop-ups' buttons going through the Input service as
// a player's would: a collected bubble's pop-ups, then the win's bonus phase, envelope, pass
// pop-up and the next level, whichever way the player leaves the large-cash pop-ups.
//
// The boards are small level templates of this test (tests/app/data/large_cash/Level): one
// colour only, three of it to clear, so one tap wins. The host is a present scripted one whose
// ad replies the road delivers. Each road runs in a child process of its own (the wallet and the
// meter are process-wide and load their records once).
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/main_scene_boot.h"
#include "bridge/android_helper.h"
#include "bridge/game_clock.h"
#include "foundation/ui/ui_manager.h"
#include "gameplay/level/game_manager.h"
#include "gameplay/pieces/color_ball.h"
#include "gameplay/pieces/money_ball.h"
#include "gameplay/progress/data_manager.h"
#include "gameplay/progress/progress_links.h"
#include "gameplay/progress/time_clock.h"
#include "gameplay/progress/time_mgr.h"
#include "platform/assets/template_library.h"
#include "platform/camera/camera.h"
#include "platform/host/scripted_host.h"
#include "platform/input/input.h"
#include "platform/input/screen.h"
#include "platform/scene/game_object.h"
#include "platform/storage/temp_dir.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "screens/hud/game_panel.h"
#include "screens/popups/pass_pop.h"
#include "platform/ui/text.h"
#include "wallet/envelope/open_red_popup3.h"
#include "wallet/envelope/red_two_popup.h"
#include "wallet/largecash/large_cash_data_control.h"
#include "wallet/largecash/large_cash_panel.h"
#include "wallet/largecash/large_cash_two_panel.h"

using namespace wex;
using namespace wex::app;

namespace {

const std::filesystem::path kBoards = std::filesystem::path(__FILE__).parent_path() / "data" / "large_cash";

// What a road reached, in order, or where it stopped.
struct RoadResult {
    std::vector<std::string> reached;
    std::string failure;
    float meter = -1;
    float firstStep = -1;  // the amount the sheet's first step adds
    int unlockLevel = 0;
};

// One road on a freshly booted main scene, in this process.
class Road {
public:
    Road() {
        GameTime::GameClock::ServerBaseUrl = "http://127.0.0.1:9";
        ProgressLinks::Reset();
        TimeClock::Reset();
        TimeMgr::Instance().Reset();
        for (const char* folder : {"Scenes", "Prefabs", "Pools"})
            std::filesystem::copy(std::filesystem::path(WEX_ASSETS_DIR) / folder, assets_.path() / folder,
                                  std::filesystem::copy_options::recursive);
        std::filesystem::copy(kBoards / "Level", assets_.path() / "Level", std::filesystem::copy_options::recursive);
        world.service<TemplateLibrary>().setRoot(assets_.path());
        world.service<Screen>().setWindowSize(static_cast<int>(Screen::kDesignWidth),
                                              static_cast<int>(Screen::kDesignHeight));
        boot_.emplace(world, BootConfig{.seed = 5, .dataDir = data_.path(), .startLevel = 2, .tutorial = false});
        gm = &GameManager::Instance();
    }

    // Each step returns false (with the failure noted) when the road cannot go on.
    bool check(bool ok, const std::string& what) {
        if (!ok && result.failure.empty()) result.failure = what;
        return ok;
    }
    void reached(const std::string& what) { result.reached.push_back(what); }

    bool waitFor(const std::function<bool()>& done, double seconds, const std::string& what) {
        const Micros end = world.clock().now() + secondsToMicros(seconds);
        while (!done() && world.clock().now() < end) world.tick();
        return check(done(), "waited " + std::to_string(seconds) + " s for " + what);
    }

    bool levelTakesTaps(int level) {
        return waitFor([&] { return gm->level && gm->CurrentLevel == level && !gm->OverGame; }, 10,
                       "level " + std::to_string(level) + " to take taps");
    }

    template <class P>
    static bool shown() {
        const P* p = UIManager::Instance().GetBase<P>();
        return p && p->gameObject().activeInHierarchy() && p->canvasGroup && p->canvasGroup->interactable() &&
               p->canvasGroup->alpha() > 0.99f;
    }

    // A press and release at a screen point, taken on the next frame.
    void tapScreen(Vec2 screen) {
        Input& in = world.service<Input>();
        in.injectPointerDown(screen);
        in.injectPointerUp(screen);
        world.tick();
    }
    bool tapBoard(Vec2 at, const std::string& what) {
        const Camera* cam = Camera::main(world);
        if (!check(cam != nullptr, "a main camera")) return false;
        const Vec2 screen = cam->worldToScreenPoint(Vec3{at, 0}).xy();
        if (const EventSystem* ui = world.findService<EventSystem>())
            if (!check(!ui->isPointerOverUI(screen), what + " is not under the UI")) return false;
        tapScreen(screen);
        return true;
    }
    // A tap on the middle of a button's picture, as a player's finger would land on it.
    bool tapButton(const Component* button, const std::string& what) {
        if (!check(button && button->gameObject().activeInHierarchy(), what + " is on screen")) return false;
        for (const UiDrawItem& item : collectUiGraphics(world))
            if (&item.graphic->gameObject() == &button->gameObject()) {
                tapScreen(item.screenRect.center());
                world.runFor(0.3);  // past the button's deaf time
                return true;
            }
        return check(false, what + " has a picture to tap");
    }

    MoneyBall* bubble() {
        for (MoneyBall* m : world.findObjectsOfType<MoneyBall>())
            if (m->gameObject().activeInHierarchy() && m->can) return m;
        return nullptr;
    }
    ColorBall* anyBall() {
        for (const Ref<ColorBall>& r : gm->colorBalls)
            if (ColorBall* b = r.get(); b && !b->isEliminat && b->transform().position().y < 2) return b;
        return nullptr;
    }

    bool tapBubble() {
        if (!waitFor([&] { return bubble() != nullptr; }, 5, "a cash bubble on the board")) return false;
        world.runFor(1.0);  // it lands on the pile
        MoneyBall* m = bubble();
        if (!check(m != nullptr, "the bubble still on the board")) return false;
        if (!tapBoard(m->transform().position().xy(), "the bubble")) return false;
        return check(!gm->CanReward, "the collected bubble holds the win");
    }
    bool tapToWin() {
        ColorBall* b = anyBall();
        if (!check(b != nullptr, "a ball to tap")) return false;
        if (!tapBoard(b->transform().position().xy(), "a ball")) return false;
        return check(gm->IsPass(), "one tap clears the target");
    }
    bool firstPopUp() {
        if (!waitFor([] { return shown<LargeCashPanel>(); }, 2, "the large-cash pop-up")) return false;
        reached("large-cash pop-up");
        return true;
    }
    LargeCashPanel& first() { return *UIManager::Instance().GetBase<LargeCashPanel>(); }
    bool closeFirst() {
        world.runFor(LargeCashPanel::kCloseDelay);
        return tapButton(first().closeBtn.get(), "the large-cash close button");
    }

    // From the win on: the envelope, opened and taken, the pass pop-up and its continue button.
    bool winGoesOn() {
        if (!waitFor([] { return shown<OpenRedPopup3>(); }, 30, "the win envelope")) return false;
        reached("envelope");
        world.runFor(2.0);  // the board's input mask goes, as a player sees the envelope settle
        auto* one = UIManager::Instance().GetBase<OpenRedPopup3>();
        if (!tapButton(one->btnOpen.get(), "the envelope's open button")) return false;
        if (!waitFor([] { return shown<RedTwoPopup>(); }, 3, "the opened envelope")) return false;
        auto* two = UIManager::Instance().GetBase<RedTwoPopup>();
        if (!tapButton(two->btnClose2.get(), "the envelope's take button")) return false;
        if (!waitFor([] { return shown<PassPop>(); }, 5, "the pass pop-up")) return false;
        reached("pass pop-up");
        world.runFor(3);  // the stars are shown
        if (!tapButton(UIManager::Instance().GetBase<PassPop>()->continueBtn.get(), "the continue button"))
            return false;
        if (!levelTakesTaps(3)) return false;
        reached("next level");
        return true;
    }

    RoadResult finish() {
        const LargeCashDataControl& meter = LargeCashDataControl::Instance();
        result.meter = meter.mData.totalNum;
        if (!meter.mLargeCashConfigs.empty()) result.firstStep = meter.mLargeCashConfigs.front()->AD();
        result.unlockLevel = DataManager::Instance().data.UnlockLevel;
        return result;
    }

    ScriptedHost host{true};

private:
    ScopedHost hostGuard_{host};
    test::TempDir assets_, data_;

public:
    World world;
    GameManager* gm = nullptr;
    RoadResult result;

private:
    std::optional<MainSceneBoot> boot_;
};

void replyAd(Road& r, const char* method) {
    r.host.reply(AndroidHelper::kObjectName, method);
    r.world.tick();
}

// The roads: how the player leaves the large-cash pop-ups, and whether the win came while the
// bubble's flow held it.
using RoadFn = std::function<void(Road&)>;

const RoadFn kHeldWinClosed = [](Road& r) {
    if (!r.levelTakesTaps(2) || !r.tapBubble() || !r.tapToWin() || !r.firstPopUp()) return;
    if (!r.check(r.gm->OverGame && !r.gm->isRewardTime, "the win waits for the pop-up")) return;
    if (!r.closeFirst()) return;
    r.winGoesOn();
};

const RoadFn kHeldWinVideoFailedThenClosed = [](Road& r) {
    if (!r.levelTakesTaps(2) || !r.tapBubble() || !r.tapToWin() || !r.firstPopUp()) return;
    if (!r.tapButton(r.first().openBtn.get(), "the large-cash open button")) return;
    replyAd(r, "AdErrorCallback");
    if (!r.check(Road::shown<LargeCashPanel>(), "a failed video leaves the pop-up open")) return;
    replyAd(r, "AdCloseCallback");
    if (!r.closeFirst()) return;
    r.winGoesOn();
};

const RoadFn kHeldWinVideoWatchedThenCollected = [](Road& r) {
    if (!r.levelTakesTaps(2) || !r.tapBubble() || !r.tapToWin() || !r.firstPopUp()) return;
    if (!r.tapButton(r.first().openBtn.get(), "the large-cash open button")) return;
    replyAd(r, "AdCompleteCallback");
    replyAd(r, "AdCompleteCallback");  // a second reply pays nothing more
    if (!r.waitFor([] { return Road::shown<LargeCashTwoPanelB>(); }, 2, "the progress pop-up")) return;
    r.reached("progress pop-up");
    if (!r.tapButton(UIManager::Instance().GetBase<LargeCashTwoPanelB>()->getBtn.get(), "the collect button"))
        return;
    r.winGoesOn();
};

const RoadFn kClosedThenWon = [](Road& r) {
    if (!r.levelTakesTaps(2) || !r.tapBubble() || !r.firstPopUp()) return;
    if (!r.closeFirst()) return;
    if (!r.check(r.gm->CanReward, "CanReward is back")) return;
    r.world.runFor(0.5);
    if (!r.tapToWin()) return;
    r.winGoesOn();
};

// Runs one road in a child process and brings back what it reached.
RoadResult runRoad(const RoadFn& road) {
    int fds[2];
    if (::pipe(fds) != 0) throw std::runtime_error("no pipe");
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        nlohmann::json j;
        try {
            Road r;
            road(r);
            const RoadResult res = r.finish();
            j = {{"reached", res.reached}, {"failure", res.failure}, {"meter", res.meter},
                 {"first", res.firstStep}, {"unlock", res.unlockLevel}};
        } catch (const std::exception& e) {
            j = {{"reached", std::vector<std::string>{}}, {"failure", std::string("threw: ") + e.what()},
                 {"meter", -1}, {"first", -1}, {"unlock", 0}};
        }
        const std::string text = j.dump();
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
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<std::size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (text.empty()) throw std::runtime_error("the road's process ended without a result");
    const nlohmann::json j = nlohmann::json::parse(text);
    return {j["reached"].get<std::vector<std::string>>(), j["failure"], j["meter"], j["first"], j["unlock"]};
}

struct RoadCase {
    const char* name;
    const RoadFn* road;
    std::vector<std::string> reached;
    bool paid;  // the large-cash meter took the step's amount
};

TEST(LargeCashRoad, EveryWayOutOfTheCashBubblesPopUpsLeadsTheWinOnToTheNextLevel) {
    const std::vector<RoadCase> cases = {
        {"won while the pop-up was open, then closed", &kHeldWinClosed,
         {"large-cash pop-up", "envelope", "pass pop-up", "next level"}, false},
        {"won while the pop-up was open, its video failed, then closed", &kHeldWinVideoFailedThenClosed,
         {"large-cash pop-up", "envelope", "pass pop-up", "next level"}, false},
        {"won while the pop-up was open, its video watched and the cash collected", &kHeldWinVideoWatchedThenCollected,
         {"large-cash pop-up", "progress pop-up", "envelope", "pass pop-up", "next level"}, true},
        {"closed, then won", &kClosedThenWon, {"large-cash pop-up", "envelope", "pass pop-up", "next level"}, false},
    };
    for (const RoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        const RoadResult r = runRoad(*c.road);
        EXPECT_EQ(r.failure, "");
        EXPECT_EQ(r.reached, c.reached);
        EXPECT_EQ(r.unlockLevel, 3) << "the next level is unlocked";
        if (c.paid)
            EXPECT_FLOAT_EQ(r.meter, r.firstStep) << "the first step's amount, once";
        else
            EXPECT_EQ(r.meter, 0.0f) << "nothing is paid without a watched video";
    }
}

}  // namespace

namespace {

// The HUD's large-cash button: its total, and its pop-up in the withdraw form, which pays nothing.
const RoadFn kHudButton = [](Road& r) {
    if (!r.levelTakesTaps(2)) return;
    r.world.runFor(1.0);  // the HUD's entry animations
    GamePanel* hud = UIManager::Instance().GetBase<GamePanel>();
    if (!r.check(hud && hud->largeCashBtn, "the HUD's large-cash button")) return;
    const Transform& button = hud->largeCashBtn->transform();
    const Text* total = button.childCount() ? button.child(0)->GetComponent<Text>() : nullptr;
    if (!r.check(total && total->text() == "0.00<size=20>元</size>", "the meter's total on the button")) return;
    r.reached("total on the button");
    if (!r.tapButton(hud->largeCashBtn.get(), "the HUD's large-cash button")) return;
    if (!r.waitFor([] { return Road::shown<LargeCashTwoPanelB>(); }, 1, "the large-cash pop-up")) return;
    auto* pop = UIManager::Instance().GetBase<LargeCashTwoPanelB>();
    if (!r.check(pop->OpenType == LargeHbType::Weichat, "the withdraw form")) return;
    r.reached("withdraw form");
    if (!r.tapButton(pop->weiChatBtn.get(), "the withdraw button")) return;
    if (!r.check(Road::shown<LargeCashTwoPanelB>(), "the withdraw button leaves the pop-up open")) return;
    if (!r.tapButton(pop->exitBtn.get(), "the close button")) return;
    if (!r.waitFor([] { return !Road::shown<LargeCashTwoPanelB>(); }, 1, "the pop-up to close")) return;
    r.reached("closed");
};

TEST(LargeCashRoad, TheHudsButtonShowsTheTotalAndOpensTheWithdrawFormWhichPaysNothing) {
    const RoadResult r = runRoad(kHudButton);
    EXPECT_EQ(r.failure, "");
    EXPECT_EQ(r.reached, (std::vector<std::string>{"total on the button", "withdraw form", "closed"}));
    EXPECT_EQ(r.meter, 0.0f);
}

}  // namespace
