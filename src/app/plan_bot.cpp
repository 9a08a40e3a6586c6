#include "app/plan_bot.h"

#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <tuple>

#include <fmt/format.h>

#include "app/board_bot.h"
#include "app/level_play.h"
#include "foundation/ui/ui_manager.h"
#include "gameplay/level/game_manager.h"
#include "gameplay/pieces/ball.h"
#include "gameplay/progress/data_manager.h"
#include "platform/assets/template_library.h"
#include "platform/audio/audio_service.h"
#include "platform/camera/camera.h"
#include "platform/core/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/storage/record_store.h"
#include "platform/tables/table_store.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/graphic.h"
#include "screens/hud/game_panel.h"

namespace wex::app {
namespace {

// A copy that has not reached its horizon after this many frames per tap is scored where it is
// (a board that never settles, a pop-up that never closes).
constexpr int kProbeFramesPerTap = 900;
// A copy that has not reported after this long is stuck for good (a lock no thread will free):
// it is ended and counts as failed, so the run goes on.
constexpr auto kProbeTimeout = std::chrono::seconds(120);
// The HUD's meteor strike and colour sort are kept for the end of a level, as a player keeps a
// rare prop: they are tried from this many steps left.
constexpr int kHudPropsFromStepsLeft = 5;
// A HUD prop whose next button has not shown after this many decisions is given up.
constexpr int kHudWaitLimit = 240;

// 2 won, 1 still running, 0 lost; within a class the larger tuple is better.
std::tuple<int, int, int> rank(const ProbeScore& s) {
    if (s.won) return {2, s.stepsLeft, s.score};
    return {s.lost ? 0 : 1, -s.targetsLeft, s.score};
}

int targetsLeftOf(const GameManager& gm) {
    int left = 0;
    for (const auto& [key, n] : gm.nowConditionR) left += std::max(0, n);
    return left;
}

std::string kindOf(const Ball& b) {
    return pieceKey(b.ballType, b.sort);
}

GamePanel* hudPanel() {
    GamePanel* p = UIManager::Instance().GetBase<GamePanel>();
    return p && p->gameObject().activeInHierarchy() ? p : nullptr;
}

// The world point whose tap lands on the button's centre, as a finger on the screen would.
std::optional<Vec2> buttonPoint(World& world, const wex::Button* button) {
    if (!button || !button->gameObject().activeInHierarchy() || !button->interactable()) return std::nullopt;
    for (const UiDrawItem& item : collectUiGraphics(world))
        if (&item.graphic->gameObject() == &button->gameObject()) {
            const Vec2 screen = item.screenRect.center();
            const Camera* cam = Camera::main(world);
            return cam ? cam->screenToWorldPoint(Vec3{screen, 0}).xy() : screen;
        }
    return std::nullopt;
}

int hudCount(HudProp p) {
    const GameData& d = DataManager::Instance().data;
    switch (p) {
        case HudProp::Steps: return d.addStepN;
        case HudProp::Meteor: return d.addBombN;
        case HudProp::Sort: return d.addRefreshN;
        default: return 0;
    }
}

// The HUD offers the prop now: it has some left and the prop button can be tapped.
bool hudOffers(World& world, HudProp p) {
    GamePanel* hud = hudPanel();
    return hud && hudCount(p) > 0 && hud->inputPos == 0 && buttonPoint(world, hud->propBtn.get()).has_value();
}

Vec2 boardCentre(World& world) {
    const Camera* cam = Camera::main(world);
    return cam ? cam->worldRect().center() : Vec2{};
}

}  // namespace

bool ProbeScore::beats(const ProbeScore& other) const {
    if (ran != other.ran) return ran;
    return rank(*this) > rank(other);
}

std::string ProbeScore::line() const {
    return fmt::format("{} {} {} {} {}\n", won ? 1 : 0, lost ? 1 : 0, targetsLeft, stepsLeft, score);
}

ProbeScore ProbeScore::parse(const std::string& text) {
    ProbeScore s;
    std::istringstream in(text);
    int won = 0, lost = 0;
    if (in >> won >> lost >> s.targetsLeft >> s.stepsLeft >> s.score) {
        s.ran = true;
        s.won = won != 0;
        s.lost = lost != 0;
    }
    return s;
}

PlanBot::PlanBot(PlanConfig config) : config_(config) {
    config_.horizon = std::max(0, config_.horizon);
    config_.jobs = std::max(1, config_.jobs);
}

std::vector<PlanCandidate> PlanBot::candidates(World& world, GameManager& gm,
                                               const std::vector<const Ball*>& skip) const {
    std::vector<PlanCandidate> out;
    const std::vector<TapPlan> groups = groupTaps(world, gm, skip);
    if (!groups.empty()) {
        const TapPlan& first = groups.front();
        out.push_back({first.world, first.piece.get(), first.piece.get()});
        // The best group of every other kind: those the targets want first, larger first.
        std::vector<const TapPlan*> rest;
        for (std::size_t i = 1; i < groups.size(); ++i) rest.push_back(&groups[i]);
        std::stable_sort(rest.begin(), rest.end(), [](const TapPlan* a, const TapPlan* b) {
            if ((a->wanted > 0) != (b->wanted > 0)) return a->wanted > 0;
            return a->groupSize > b->groupSize;
        });
        std::vector<std::string> kinds{kindOf(*first.piece.get())};
        for (const TapPlan* g : rest) {
            if (static_cast<int>(out.size()) >= config_.groups) break;
            const std::string kind = kindOf(*g->piece.get());
            if (std::find(kinds.begin(), kinds.end(), kind) != kinds.end()) continue;
            kinds.push_back(kind);
            out.push_back({g->world, g->piece.get(), g->piece.get()});
        }
    }
    int props = 0;
    for (const PropTap& p : propTaps(world, gm)) {
        if (props++ >= config_.props) break;
        out.push_back({p.world, nullptr, p.prop});
    }
    // The meteor strike falls on the group the targets want most; the colour sort takes any tap.
    if (gm.RemainingSteps.value() > kHudPropsFromStepsLeft) return out;
    const auto wanted = std::find_if(groups.begin(), groups.end(), [](const TapPlan& g) { return g.wanted > 0; });
    if (wanted != groups.end() && hudOffers(world, HudProp::Meteor))
        out.push_back({wanted->world, nullptr, nullptr, HudProp::Meteor});
    if (!groups.empty() && hudOffers(world, HudProp::Sort))
        out.push_back({boardCentre(world), nullptr, nullptr, HudProp::Sort});
    return out;
}

std::optional<PlanCandidate> PlanBot::take(World& world, const PlanCandidate& c) {
    if (c.hud == HudProp::None) return c;
    hudUse_ = HudUse{c.hud, c.world};
    return nextHudTap(world);
}

std::optional<PlanCandidate> PlanBot::nextHudTap(World& world) {
    GamePanel* hud = hudPanel();
    if (!hud || ++hudUse_->waited > kHudWaitLimit) {
        hudUse_.reset();
        return std::nullopt;
    }
    HudUse& use = *hudUse_;
    std::optional<Vec2> at;
    if (use.stage == 0) {
        at = buttonPoint(world, hud->propBtn.get());
    } else if (use.stage == 1) {
        // The bubble's buttons take taps once it has opened.
        if (!hud->isOpenPropBubble) return std::nullopt;
        at = buttonPoint(world, use.prop == HudProp::Steps    ? hud->stepBtn.get()
                                : use.prop == HudProp::Meteor ? hud->bombBtn.get()
                                                              : hud->refreshBtn.get());
    } else {
        // The aiming mask is armed: the next tap anywhere fires the prop there.
        if (!buttonPoint(world, hud->maskBtn.get())) return std::nullopt;
        at = use.aim;
    }
    if (!at) return std::nullopt;
    ++use.stage;
    if (use.stage == 2 && use.prop == HudProp::Steps) hudUse_.reset();
    else if (use.stage == 3) hudUse_.reset();
    return PlanCandidate{*at};
}

std::optional<PlanCandidate> PlanBot::decide(World& world, GameManager& gm, const std::vector<const Ball*>& skip,
                                             const LevelPlay& play) {
    if (hudUse_) {
        if (std::optional<PlanCandidate> tap = nextHudTap(world)) return tap;
        if (hudUse_) return std::nullopt;  // waiting for the HUD
    }
    if (probe_) {
        if (probe_->greedyTaps >= probe_->horizon) report(play);
        const std::optional<TapPlan> greedy = planTap(world, gm, skip);
        if (!greedy) return std::nullopt;
        ++probe_->greedyTaps;
        return PlanCandidate{greedy->world, greedy->piece.get(), greedy->piece.get()};
    }
    ++decisions_;
    const std::vector<PlanCandidate> list = candidates(world, gm, skip);
    if (list.empty()) return std::nullopt;
    std::vector<ProbeScore> scores(list.size());
    std::size_t best = 0;
    if (list.size() > 1 && !forkFailed_) {
        if (const std::optional<std::size_t> mine = probeAll(world, list, scores, play)) {
            // This process is the copy trying candidate *mine; a HUD prop spends no step, so its
            // copy plays one greedy tap more to be scored at the same steps as the others.
            probe_->horizon = config_.horizon + (list[*mine].hud == HudProp::None ? 0 : 1);
            return take(world, list[*mine]);
        }
        for (std::size_t i = 1; i < list.size(); ++i)
            if (scores[i].beats(scores[best])) best = i;
    }
    // The last step: when no candidate wins with it, ten more first.
    const bool lastStep = gm.RemainingSteps.value() == 1 && !(scores[best].ran && scores[best].won);
    if (lastStep && hudOffers(world, HudProp::Steps)) return take(world, {{}, nullptr, nullptr, HudProp::Steps});
    return take(world, list[best]);
}

void PlanBot::afterWatch(const LevelPlay& play) {
    if (!probe_) return;
    const int cap = kProbeFramesPerTap * (probe_->horizon + 2);
    if (play.ended() || play.frames() - probe_->startFrame >= cap) report(play);
}

std::optional<std::size_t> PlanBot::probeAll(World& world, const std::vector<PlanCandidate>& list,
                                             std::vector<ProbeScore>& scores, const LevelPlay& play) {
    for (std::size_t from = 0; from < list.size(); from += static_cast<std::size_t>(config_.jobs)) {
        const std::size_t to = std::min(list.size(), from + static_cast<std::size_t>(config_.jobs));
        std::vector<std::pair<std::size_t, Running>> batch;
        for (std::size_t i = from; i < to; ++i) {
            std::optional<Running> r = fork(world, play);
            if (!r) {
                if (probe_) return i;  // this process is the copy of candidate i
                continue;              // the fork failed: candidate i counts as failed
            }
            batch.emplace_back(i, *r);
        }
        for (const auto& [i, r] : batch) scores[i] = collect(r);
    }
    return std::nullopt;
}

// In the parent: the running copy. In the copy: nothing, with probe_ set. On a failed fork:
// nothing, probe_ unset, and the planner plays on as the greedy bot.
std::optional<PlanBot::Running> PlanBot::fork(World& world, const LevelPlay& play) {
    int fds[2];
    if (::pipe(fds) != 0) {
        forkFailed_ = true;
        log::warning("planning bot: no pipe for a copy of the game ({}); it plays on as the greedy bot",
                     std::strerror(errno));
        return std::nullopt;
    }
    // No worker thread may be running at the fork: the copy has none of them to finish its parse.
    if (auto* templates = world.findService<TemplateLibrary>()) templates->finishPrefetches();
    TableStore::finishSharedLoads();
    RecordStore* store = RecordStore::currentOrNull();
    if (store) store->prepareFork();
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        // A copy never outlives the run that made it.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (store) store->afterForkInChild();
        // The parent's audio thread is not in the copy: closing its device would wait for it.
        (void)world.service<Audio>().replacePlayer(nullptr).release();
        log::setEnabled(false);
        ::close(fds[0]);
        probe_ = Probe{fds[1], 0, config_.horizon, play.frames()};
        return std::nullopt;
    }
    if (store) store->afterForkInParent();
    ::close(fds[1]);
    if (pid < 0) {
        ::close(fds[0]);
        forkFailed_ = true;
        log::warning("planning bot: the game cannot be copied ({}); it plays on as the greedy bot",
                     std::strerror(errno));
        return std::nullopt;
    }
    ++copies_;
    return Running{pid, fds[0]};
}

ProbeScore PlanBot::collect(const Running& r) {
    std::string text;
    char buf[128];
    const auto deadline = std::chrono::steady_clock::now() + kProbeTimeout;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd p{r.readFd, POLLIN, 0};
        const int ready = left.count() > 0 ? ::poll(&p, 1, static_cast<int>(left.count())) : 0;
        if (ready < 0 && errno == EINTR) continue;
        if (ready == 0) {
            log::warning("planning bot: a copy of the game has not reported in {} s; it is ended",
                         kProbeTimeout.count());
            ::kill(r.pid, SIGKILL);
            break;
        }
        const ssize_t n = ::read(r.readFd, buf, sizeof buf);
        if (n > 0) {
            text.append(buf, static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        break;
    }
    ::close(r.readFd);
    int status = 0;
    while (::waitpid(r.pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
    return ProbeScore::parse(text);
}

void PlanBot::report(const LevelPlay& play) {
    const PlayOutcome o = play.outcome();
    const GameManager& gm = GameManager::Instance();
    ProbeScore s;
    s.ran = true;
    s.won = o.won;
    s.lost = o.lost;
    s.targetsLeft = targetsLeftOf(gm);
    s.stepsLeft = gm.RemainingSteps.value();
    s.score = gm.LevelScore.value();
    const std::string line = s.line();
    const char* p = line.data();
    std::size_t left = line.size();
    while (left > 0) {
        const ssize_t n = ::write(probe_->writeFd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) ::_exit(1);
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    ::_exit(0);
}

}  // namespace wex::app
