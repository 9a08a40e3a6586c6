#pragma once
// PlanBot: the planning bot. At each decision (the board at rest, a tap possible) it tries a few
// candidate taps on copies of the running game and takes the one whose copy ends best.
//
// A run is deterministic from its seed and taps, so a copy is a fork() of the whole process at
// the decision: the copy taps its candidate, plays on with the greedy bot (planTap) for
// `horizon` more taps or to the level's end, writes its score to a pipe and leaves with _exit.
// Nothing of a copy persists: its records stay in memory (RecordStore::afterForkInChild), it is
// silent and writes no log, no outcome line, no tap log and no screenshot (it never returns from
// the frame loop). The parent then taps the chosen candidate itself, so its own game (and the
// tap log it records) is the game of that copy's first tap.
//
// Candidates: the greedy bot's choice first, then the best group of each other kind and colour
// (groups holding pieces the targets still want before the others), then the props lying on the
// board (bombs, the charged skill's bottle), then the HUD's meteor strike (aimed at the group the
// targets want most) and colour sort while their counts last. A HUD prop is used as a player uses
// it, tap after tap: the prop button, the prop in its bubble, then the aiming tap; it spends no
// step, so its copy plays one greedy tap more. The HUD's +10 steps is taken when one step is left
// and no candidate wins with it. A copy that ends in a win beats any that does not
// (more steps left first); then fewer targets left, then a higher score; a lost copy comes last;
// ties go to the earlier candidate, so with nothing to gain the planner plays as the greedy bot.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace wex {
class Ball;
class GameManager;
class World;
}  // namespace wex

namespace wex::app {

class LevelPlay;

struct PlanConfig {
    int horizon = 2;  // greedy taps a copy plays after its candidate before it is scored
    int groups = 4;   // group candidates at a decision
    int props = 2;    // board props tried at a decision
    int jobs = 1;     // copies running at the same time
};

// The HUD's props the planner uses.
enum class HudProp { None, Steps, Meteor, Sort };

// One tap the planner may take (or, with `hud`, the first tap of a HUD prop's use).
struct PlanCandidate {
    Vec2 world;                    // where the tap lands (a HUD prop: where it is aimed)
    const Ball* piece = nullptr;   // the tapped piece of a group (nullptr for a prop)
    const void* target = nullptr;  // what is tapped (piece or prop), to tell candidates apart
    HudProp hud = HudProp::None;
};

// How a copy's game stood when it was scored.
struct ProbeScore {
    bool ran = false;  // false: the copy failed (it counts below every other)
    bool won = false;
    bool lost = false;
    int targetsLeft = 0;
    int stepsLeft = 0;
    int score = 0;

    // True when this copy's end is strictly better than `other`'s.
    bool beats(const ProbeScore& other) const;
    std::string line() const;  // the copy's report on the pipe
    static ProbeScore parse(const std::string& line);
};

class PlanBot {
public:
    explicit PlanBot(PlanConfig config);

    // The tap to take at a decision of `play` (`skip`: pieces whose tap spent no step lately).
    // In a copy this returns the copy's candidate first, then the greedy bot's taps, and once the
    // horizon is played it reports and ends the copy.
    std::optional<PlanCandidate> decide(World& world, GameManager& gm, const std::vector<const Ball*>& skip,
                                        const LevelPlay& play);
    // After each frame's outcome check: a copy whose run has ended (won, lost) or that has played
    // too long reports and ends.
    void afterWatch(const LevelPlay& play);

    bool inCopy() const { return probe_.has_value(); }
    int decisions() const { return decisions_; }
    int copies() const { return copies_; }

private:
    struct Probe {
        int writeFd = -1;
        int greedyTaps = 0;
        int horizon = 0;  // greedy taps before the copy is scored
        int startFrame = 0;
    };
    // A HUD prop being used: `stage` 0 the prop button, 1 the prop in the bubble, 2 the aim.
    struct HudUse {
        HudProp prop = HudProp::None;
        Vec2 aim;
        int stage = 0;
        int waited = 0;  // decisions spent waiting for the HUD
    };
    struct Running {
        int pid = -1;
        int readFd = -1;
    };

    std::vector<PlanCandidate> candidates(World& world, GameManager& gm, const std::vector<const Ball*>& skip) const;
    // Starts using a chosen candidate: its first tap (a HUD prop's first tap, or nothing yet).
    std::optional<PlanCandidate> take(World& world, const PlanCandidate& c);
    // The next tap of the HUD prop in use; nothing while the HUD is not ready for it.
    std::optional<PlanCandidate> nextHudTap(World& world);
    // Runs a copy for each candidate (config_.jobs at a time); in a copy, returns the index of
    // the copy's own candidate; in the parent, nothing.
    std::optional<std::size_t> probeAll(World& world, const std::vector<PlanCandidate>& list,
                                        std::vector<ProbeScore>& scores, const LevelPlay& play);
    std::optional<Running> fork(World& world, const LevelPlay& play);
    static ProbeScore collect(const Running& r);
    [[noreturn]] void report(const LevelPlay& play);

    PlanConfig config_;
    std::optional<Probe> probe_;
    std::optional<HudUse> hudUse_;
    int decisions_ = 0;
    int copies_ = 0;
    bool forkFailed_ = false;
};

}  // namespace wex::app
