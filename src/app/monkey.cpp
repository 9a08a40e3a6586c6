/*
 * Plays the game with seeded random taps and tallies what happens, one step at the end of each
 * frame. A step compares the shown panels and the level with the frame before, then checks whether
 * the game's state has stood still, and taps last if a tap is due. The tap depends on that order:
 * the time since the last change decides between a random tap and a methodical search for a way
 * on. A state that stands still too long is reported as a soft lock, and the level is loaded
 * again.
 */
#include "app/monkey.h"

#include <algorithm>

#include <fmt/format.h>

#include "app/board_bot.h"
#include "app/monkey_eyes.h"
#include "foundation/ui/ui_manager.h"
#include "foundation/ui/ui_root.h"
#include "screens/main/main_panel.h"
#include "gameplay/level/game_manager.h"
#include "gameplay/progress/data_manager.h"
#include "gameplay/props/prop_manger.h"
#include "platform/camera/camera.h"
#include "platform/input/input.h"
#include "platform/input/screen.h"

namespace wex::app {
namespace {

// Without a main camera the world point is passed on unchanged as the screen point.
Vec2 screenOf(const Camera* cam, Vec2 world) {
    return cam ? cam->worldToScreenPoint(Vec3{world, 0}).xy() : world;
}

bool ambient(const std::string& panel) {
    return std::find(std::begin(Monkey::kAmbientPanels), std::end(Monkey::kAmbientPanels), panel) !=
           std::end(Monkey::kAmbientPanels);
}

// True for an empty list as well, so a screen with no panels is judged by its level in lockKind.
bool onlyAmbient(const std::vector<std::string>& shown) {
    return std::all_of(shown.begin(), shown.end(), ambient);
}

// The panels that say where the player is: the shown ones less the ambient ones.
std::vector<std::string> placePanels(const std::vector<std::string>& shown) {
    std::vector<std::string> out;
    for (const std::string& p : shown)
        if (!ambient(p)) out.push_back(p);
    return out;
}

// A widget's kind: its object path without the numbers, so the cells of one list (the map's
// level buttons, the sign-in days, the withdraw tiers) count as one widget to be curious about.
std::string kindOf(const UiTarget& w) {
    std::string kind;
    // Paths such as "List/Cell3/Btn" and "List/Cell12/Btn" both become "List/Cell/Btn" and share
    // one tap count.
    for (char c : w.path)
        if (c < '0' || c > '9') kind += c;
    return kind;
}

int targetsLeft(const GameManager& gm) {
    int n = 0;
    for (const auto& [key, left] : gm.nowConditionR) n += left;
    return n;
}

// The lists can hold Refs whose object is gone, so their size would overstate what is on the
// board.
template <class T>
int aliveCount(const std::vector<Ref<T>>& list) {
    return static_cast<int>(std::count_if(list.begin(), list.end(), [](const Ref<T>& r) { return r.alive(); }));
}

}  // namespace

Monkey::Monkey(World& world, MonkeyConfig config)
    : world_(world), config_(config), rng_(config.seed ^ 0x6d6f6e6b6579ull) {
    report_.seed = config_.seed;
    world_.service<Input>();
    systemId_ = world_.addSystem(FramePhase::Render, "Monkey", [this] { endFrame(); });
    // Each line is still handed to the sink that was there before. Errors are all counted, but
    // texts are kept only up to kErrorTextsKept.
    previousSink_ = log::setSink([this](log::Level level, std::string_view text) {
        if (level == log::Level::Error) {
            ++report_.errorLines;
            if (report_.errors.size() < MonkeyReport::kErrorTextsKept) report_.errors.emplace_back(text);
        }
        if (previousSink_) previousSink_(level, text);
    });
}

Monkey::~Monkey() {
    world_.removeSystem(systemId_);
    // The sink's lambda holds this, so it has to be replaced before the object goes.
    log::setSink(std::move(previousSink_));
}

// Gives 0 to n - 1. For n of 1 or less it returns 0 without advancing the generator, so list sizes
// also shape the sequence that follows from a seed.
int Monkey::draw(int n) {
    return n <= 1 ? 0 : static_cast<int>(rng_() % static_cast<std::uint64_t>(n));
}

void Monkey::endFrame() {
    // Counted first, so the first frame seen is number 1, which watchForLocks relies on.
    ++report_.frames;
    if (blankFrame(world_)) ++report_.blankFrames;
    GameManager& gm = GameManager::Instance();
    const std::vector<std::string> shown = shownPanels(world_);
    lookAtPanels(shown);
    lookAtLevel(gm);
    watchForLocks(gm, shown);
    if (report_.frames >= nextTapFrame_) {
        tap(gm);
        // Both ends of the gap can occur: with limits of 10 and 30, draw(21) adds 0 to 20, and the
        // next tap comes 10 to 30 frames later.
        nextTapFrame_ = report_.frames + kMinTapGap + draw(kMaxTapGap - kMinTapGap + 1);
    }
}

// ---------------------------------------------------------------- looking

void Monkey::lookAtPanels(const std::vector<std::string>& shown) {
    for (const std::string& p : shown) {
        // Only a panel absent from the previous frame counts as opened. One that closes and comes
        // back raises panelsOpened twice but is listed once in report_.panels.
        if (std::find(lastShown_.begin(), lastShown_.end(), p) != lastShown_.end()) continue;
        ++report_.panelsOpened;
        if (std::find(report_.panels.begin(), report_.panels.end(), p) == report_.panels.end())
            report_.panels.push_back(p);
    }
    lastShown_ = shown;
}

void Monkey::lookAtLevel(GameManager& gm) {
    // Losing the level also lands here and clears the flags; only a level that is present counts
    // as started.
    if (!gm.level.sameAs(lastLevel_)) {
        lastLevel_ = gm.level;
        levelPlayed_ = levelWon_ = levelLost_ = false;
        if (gm.level) {
            ++report_.levelsStarted;
            // A widget tapped shortly before a level starts is taken to have opened it. Its kind
            // is remembered as a door, which widgetTap then holds back from its novelty choice.
            if (report_.frames - lastWidgetFrame_ <= kDoorFrames) doors_.insert(lastWidget_);
            report_.highestLevel = std::max(report_.highestLevel, gm.CurrentLevel);
        }
    }
    if (!gm.level) return;
    // The targets are counted from the moment the level takes taps; before, an empty table reads as met.
    if (!gm.OverGame) levelPlayed_ = true;
    // The first verdict stands until the level changes, so a level is counted as won or lost at
    // most once.
    if (!levelPlayed_ || levelWon_ || levelLost_) return;
    // Asked before the steps, so a level whose targets are met with no steps left counts as won.
    if (gm.IsPass()) {
        levelWon_ = true;
        ++report_.levelsWon;
    } else if (gm.RemainingSteps.value() <= 0) {
        levelLost_ = true;
        ++report_.levelsLost;
    }
}

// Frames that give the same text count as no progress, so whatever should hold off a soft lock
// must show up here. Ambient panels are left out, and their coming and going does not restart the
// clock; neither does a piece that merely moves.
std::string Monkey::stateOf(GameManager& gm, const std::vector<std::string>& shown) const {
    const UIRoot* root = nullptr;
    if (const UIManager* ui = world_.findService<UIManager>()) root = ui->root.get();
    return fmt::format("{}|{}|{}|{}|{}|{}{}|{}|{}|{}|{}|{}", report_.levelsStarted, gm.CurrentLevel,
                       gm.RemainingSteps.value(), gm.LevelScore.value(), targetsLeft(gm), gm.OverGame ? 'o' : '-',
                       gm.isRewardTime ? 'r' : '-', aliveCount(gm.colorBalls),
                       aliveCount(PropManger::Instance().allProp), root && root->IsMaskShown(),
                       DataManager::Instance().data.UnlockLevel, fmt::join(placePanels(shown), ","));
}

std::string Monkey::lockKind(GameManager& gm, const std::vector<std::string>& shown) const {
    // A panel that is not ambient names the lock first, even when there is no level or the level
    // is over.
    if (!onlyAmbient(shown)) return kLockPanelStuck;
    if (!gm.level) return kLockNoLevel;
    if (gm.OverGame) return kLockLevelOverIdle;
    return kLockLevelStuck;
}

// ---------------------------------------------------------------- soft locks

void Monkey::watchForLocks(GameManager& gm, const std::vector<std::string>& shown) {
    const Micros now = world_.clock().now();
    std::string state = stateOf(gm, shown);
    // The first frame has nothing to be compared with, so it always starts the clock.
    if (state != lastState_ || report_.frames == 1) {
        lastState_ = std::move(state);
        lastChange_ = now;
        lockReported_ = false;
        explored_.clear();
        return;
    }
    // A standstill is reported once; lockReported_ is cleared only by a change of state. The limit
    // is measured on the world's clock, not in frames.
    if (lockReported_ || now - lastChange_ < secondsToMicros(kLockSeconds)) return;
    lockReported_ = true;
    SoftLock lock;
    lock.kind = lockKind(gm, shown);
    lock.frame = report_.frames;
    lock.level = gm.CurrentLevel;
    lock.panels = shown;
    const UIRoot* root = nullptr;
    if (const UIManager* ui = world_.findService<UIManager>()) root = ui->root.get();
    lock.detail = fmt::format(
        "steps {}, targets left {}, OverGame {}, isRewardTime {}, CanReward {}, CanPop {}, input mask {}, "
        "{} colour balls, {} live props",
        gm.RemainingSteps.value(), targetsLeft(gm), gm.OverGame, gm.isRewardTime, gm.CanReward, gm.CanPop,
        root && root->IsMaskShown() ? "up" : "down", aliveCount(gm.colorBalls),
        aliveCount(PropManger::Instance().allProp));
    report_.softLocks.push_back(std::move(lock));
    // Comes after the report is filled in, because recovery hides the panels and drops the level
    // the report describes.
    recover(gm);
}

void Monkey::recover(GameManager& gm) {
    // What is left to a player who cannot go on: the app started again on its unlocked level.
    if (UIManager* ui = world_.findService<UIManager>()) {
        ui->HideAllPopUp();
        // A restarted app opens straight into the level, with the main screen put away.
        if (ui->GetBase<MainPanel>()) ui->Hide<MainPanel>();
        if (UIRoot* root = ui->root.get()) root->HideMask();
    }
    gm.DestoryLevel();
    gm.LoadLevel();
}

// ---------------------------------------------------------------- tapping

void Monkey::tap(GameManager& gm) {
    // lastChange_ was brought up to date by watchForLocks earlier in this frame.
    const bool exploring = world_.clock().now() - lastChange_ >= secondsToMicros(kExploreSeconds);
    const Tap t = exploring ? exploringTap(gm) : randomTap(gm);
    Input& in = world_.service<Input>();
    in.injectPointerDown(t.screen);
    in.injectPointerUp(t.screen);
    // The parentheses pick the counter and ++ raises it; taps on pieces, props and bare screen
    // points all count as board taps.
    ++(t.widget ? report_.buttonTaps : report_.boardTaps);
}

std::vector<Vec2> Monkey::pieceTaps(GameManager& gm) const {
    std::vector<Vec2> out;
    const Camera* cam = Camera::main(world_);
    const Rect view = cam ? cam->worldRect() : Rect{};
    auto add = [&](const Component* c) {
        const Vec2 p = c->transform().position().xy();
        // A piece outside the camera's view has no point on the screen to tap. With no camera
        // there is no view to test, and each piece is kept.
        if (!cam || view.contains(p)) out.push_back(screenOf(cam, p));
    };
    for (const Ref<ColorBall>& r : gm.colorBalls)
        if (const ColorBall* b = r.get(); b && !b->isEliminat) add(b);
    for (const Ref<Prop>& r : PropManger::Instance().allProp)
        if (const Prop* p = r.get()) add(p);
    return out;
}

// With a kWidgetShare of 60, about 60 taps in 100 go to a widget, 20 to a piece and 20 to any
// point of the screen. When no widget is reachable, pieces and screen points share the taps
// evenly.
Monkey::Tap Monkey::randomTap(GameManager& gm) {
    const std::vector<UiTarget> widgets = tappableWidgets(world_);
    if (!widgets.empty() && draw(100) < kWidgetShare) return widgetTap(widgets);
    if (draw(2) == 0) {
        const std::vector<Vec2> pieces = pieceTaps(gm);
        // With no piece to tap, control falls through to the random screen point.
        if (!pieces.empty()) return {pieces[static_cast<std::size_t>(draw(static_cast<int>(pieces.size())))], false};
    }
    const Screen& screen = world_.service<Screen>();
    return {Vec2{static_cast<float>(draw(static_cast<int>(screen.width()))),
                 static_cast<float>(draw(static_cast<int>(screen.height())))},
            false};
}

// The list must not be empty, since the first entry is read unchecked; randomTap tests for that
// before calling.
Monkey::Tap Monkey::widgetTap(const std::vector<UiTarget>& widgets) {
    auto tapsOf = [this](const UiTarget& w) {
        const auto it = widgetTaps_.find(kindOf(w));
        return it == widgetTaps_.end() ? 0 : it->second;
    };
    std::vector<const UiTarget*> rooms;  // the widgets that are no door, or all of them when every one is
    for (const UiTarget& w : widgets)
        if (!doors_.count(kindOf(w))) rooms.push_back(&w);
    if (rooms.empty())
        for (const UiTarget& w : widgets) rooms.push_back(&w);
    // With tap counts of 2, 0 and 0, fewest is 0 and the novelty choice is drawn from the last
    // two.
    int fewest = tapsOf(*rooms.front());
    for (const UiTarget* w : rooms) fewest = std::min(fewest, tapsOf(*w));
    std::vector<const UiTarget*> leastTapped;
    for (const UiTarget* w : rooms)
        if (tapsOf(*w) == fewest) leastTapped.push_back(w);
    // Doors are held back only from the novelty choice; the other branch draws from all the
    // widgets, so levels can still be opened.
    const UiTarget& pick = draw(100) < kNoveltyShare
                               ? *leastTapped[static_cast<std::size_t>(draw(static_cast<int>(leastTapped.size())))]
                               : widgets[static_cast<std::size_t>(draw(static_cast<int>(widgets.size())))];
    // The count belongs to the kind, so tapping one cell of a list makes its other cells less
    // novel too.
    ++widgetTaps_[kindOf(pick)];
    lastWidget_ = kindOf(pick);
    lastWidgetFrame_ = report_.frames;
    return {pick.screen, true};
}

Monkey::Tap Monkey::exploringTap(GameManager& gm) {
    // Every way a tap could lead on, in turn: each reachable widget, the board's best group, each
    // prop. What is reachable changes while the taps go on (a pop-up's cells pulse, a flight passes),
    // so the ways tried are remembered by name, not by place in the list, and none is skipped.
    std::vector<std::pair<std::string, Tap>> ways;
    for (const UiTarget& w : tappableWidgets(world_)) ways.push_back({w.path, {w.screen, true}});
    const Camera* cam = Camera::main(world_);
    // The board is a way on only while a level is running, and planTap may still find no group.
    if (gm.level && !gm.OverGame)
        if (const std::optional<TapPlan> plan = planTap(world_, gm))
            ways.push_back({"board", {screenOf(cam, plan->world), false}});
    int prop = 0;
    for (const Ref<Prop>& r : PropManger::Instance().allProp)
        if (const Prop* p = r.get()) ways.push_back({fmt::format("prop {}", prop++), {screenOf(cam, p->transform().position().xy()), false}});
    if (ways.empty()) return randomTap(gm);
    auto untried = std::find_if(ways.begin(), ways.end(), [this](const auto& w) { return !explored_.count(w.first); });
    // Once each way now reachable has been tried, a new round starts from the first.
    if (untried == ways.end()) {
        explored_.clear();
        untried = ways.begin();
    }
    explored_.insert(untried->first);
    // Taps chosen here leave widgetTaps_ and lastWidget_ alone, so the search affects neither
    // novelty nor which kinds become doors.
    return untried->second;
}

}  // namespace wex::app
