#pragma once
// Monkey: random taps on the real game, through as many levels and panels as they reach, and a
// report of what went wrong on the way (wexaloo --headless --monkey --seed S --frames N).
//
// It runs as a system at the end of each frame (FramePhase::Render), after everything of that
// frame has happened:
//  - it looks: the panels shown (a panel going from hidden to shown counts as opened), the level
//    (a new load counts as started; a level counts as won once its targets are all met after it
//    began to play, and as lost once its steps ran out with targets left), whether anything at all
//    would be drawn (a frame with nothing is a blank frame);
//  - it taps, every kMinTapGap..kMaxTapGap frames, for the next frame: an interactable widget a
//    finger can reach (monkey_eyes.h; mostly one of those it has tapped least, before one that
//    started a level), a piece on the board or any point of the screen, chosen by
//    its own generator seeded with the run's seed, so a seed plays the same run again. The tap is
//    a press and release injected into the Input service, the player's own road.
//  - it watches for soft locks. The game's state that a player sees change (the level loaded, its
//    steps, score, targets, pieces and props, whether it is over or in its bonus phase, the panels
//    shown, the input mask, the unlocked level) is compared frame by frame. When it has not changed
//    for kExploreSeconds of game time the taps stop being random and try every reachable widget,
//    the board's best group and every prop in turn; when it has not changed for kLockSeconds the
//    state is a soft lock, reported with its kind:
//      kLockLevelStuck    no panel (kAmbientPanels aside), the level running and not over, nothing a
//                         tap does;
//      kLockLevelOverIdle no panel, the level over (won or lost) and nothing pending;
//      kLockNoLevel       no panel and no level either;
//      kLockPanelStuck    a panel shown and none of its taps leads anywhere.
//    After a soft lock the monkey takes the way a player would have to take (the app restarted on
//    its unlocked level: every pop-up hidden, the level loaded afresh) and goes on.
//  - error lines: every log line at error level counts, and the first few texts are kept.
#include <cstdint>
#include <random>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/monkey_eyes.h"
#include "app/monkey_report.h"
#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/scene/ref.h"
#include "platform/scene/world.h"

namespace wex {
class LevelSetting;
class GameManager;
}  // namespace wex

namespace wex::app {

struct MonkeyConfig {
    std::uint64_t seed = 1;
};

class Monkey {
public:
    static constexpr int kMinTapGap = 6;
    static constexpr int kMaxTapGap = 30;
    static constexpr double kExploreSeconds = 4;
    static constexpr double kLockSeconds = 20;
    static constexpr int kWidgetShare = 45;  // percent of the random taps that go to a widget, when one is reachable
    // Percent of the widget taps that go to one of the reachable widgets tapped least so far, doors
    // aside: a curious finger tries what it has not seen before it walks out, so the buttons of
    // screens it passes through get their turn within a short run, not only the ones of the level.
    // A door is the last widget tapped before a level started, when it was tapped within kDoorFrames.
    // Widgets are told apart by kind: the cells of one list (the map's level buttons, the days of
    // the sign-in) are one widget.
    static constexpr int kNoveltyShare = 85;
    static constexpr int kDoorFrames = 600;
    static constexpr const char* kLockLevelStuck = "level_stuck";
    static constexpr const char* kLockLevelOverIdle = "level_over_idle";
    static constexpr const char* kLockNoLevel = "no_level";
    static constexpr const char* kLockPanelStuck = "panel_stuck";
    // Panels that come and go by themselves over whatever the player does and take no part in
    // where the player is: the in-level HUD and the withdraw-success ticker. They are counted as
    // opened, but neither their coming nor their going is a change of state, and a soft lock with
    // only these shown is one with "no panel".
    static constexpr const char* kAmbientPanels[] = {"GamePanel", "WithdrawSucPanel"};

    Monkey(World& world, MonkeyConfig config);
    ~Monkey();
    Monkey(const Monkey&) = delete;
    Monkey& operator=(const Monkey&) = delete;

    // The game asked to quit (its exit pop-up's confirmation).
    void noteQuit() { report_.quit = true; }
    const MonkeyReport& report() const { return report_; }

private:
    struct Tap {
        Vec2 screen;
        bool widget = false;
    };

    void endFrame();
    void lookAtPanels(const std::vector<std::string>& shown);
    void lookAtLevel(GameManager& gm);
    void watchForLocks(GameManager& gm, const std::vector<std::string>& shown);
    void recover(GameManager& gm);
    std::string stateOf(GameManager& gm, const std::vector<std::string>& shown) const;
    std::string lockKind(GameManager& gm, const std::vector<std::string>& shown) const;
    void tap(GameManager& gm);
    Tap randomTap(GameManager& gm);
    Tap exploringTap(GameManager& gm);
    Tap widgetTap(const std::vector<UiTarget>& widgets);
    std::vector<Vec2> pieceTaps(GameManager& gm) const;
    int draw(int n);  // uniform in [0, n)

    World& world_;
    MonkeyConfig config_;
    MonkeyReport report_;
    std::mt19937_64 rng_;
    int systemId_ = 0;
    log::Sink previousSink_;

    std::vector<std::string> lastShown_;
    Ref<LevelSetting> lastLevel_;
    bool levelPlayed_ = false, levelWon_ = false, levelLost_ = false;
    std::string lastState_;
    Micros lastChange_ = 0;
    bool lockReported_ = false;
    std::set<std::string> explored_;  // the ways tried since the state last changed
    std::map<std::string, int> widgetTaps_;  // taps so far by widget kind
    std::set<std::string> doors_;            // widget kinds that started a level
    std::string lastWidget_;
    int lastWidgetFrame_ = -kDoorFrames;
    int nextTapFrame_ = 1;
};

}  // namespace wex::app
