#pragma once
// LevelPlay: a level played by the bot or by a tap log, watched until it is won or lost, and the
// tap recorder.
//
// Frame by frame (as systems of the world):
//  - Input phase, after the Input service has read the frame: a press seen this frame is added
//    to the recorded taps (the bot's and the log's at the very point they aimed at; a player's
//    at the pointer's world point, as the level engine reads it).
//  - Render phase, at the end of the frame: the outcome is checked; then the tap due next frame
//    (the bot's choice, or the log's line for that frame) is injected into the Input service as a
//    press and release at the point's screen position, so it takes the player's road.
//
// The outcome is decided the same way whoever taps, so a seed and the taps of a run play it again
// to the same end on the same frame:
//  - won: every target is down to zero (GameManager::IsPass) once the level runs;
//  - lost: the steps are spent and kLandingFrames have passed since the last one (target pieces
//    still in flight land first), or the board has lain still and uncovered (no pop-up, no input
//    mask over it) for kStuckFrames with steps left and no group that can be tapped (taps wait while
//    the game holds its input mask up);
//  - otherwise the run ends at its frame cap, neither won nor lost.
//
// The bot taps when the board has been at rest (boardAtRest) for kSettleFrames; a tap that spent
// no step is not tried again on the same piece until a step is spent. With a plan the planning
// bot (PlanBot) chooses those taps instead of the greedy planTap; pop-ups are closed alike.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/plan_bot.h"
#include "app/tap_log.h"
#include "platform/scene/world.h"

namespace wex {
class Ball;
class GameManager;
}  // namespace wex

namespace wex::app {

struct PlayConfig {
    int level = 1;
    std::uint64_t seed = 0;         // reported in the outcome
    bool autoplay = false;          // the bot taps
    std::optional<PlanConfig> plan; // with autoplay: the planning bot chooses the taps
    std::vector<RecordedTap> taps;  // replayed (when not autoplay)
    bool watchOutcome = true;       // end the run when the level is won or lost
    std::function<void()> onEnd;    // the run has ended (called once, at the end of that frame)
};

struct PlayOutcome {
    int level = 0;
    std::uint64_t seed = 0;
    bool won = false;
    bool lost = false;
    bool loaded = false;  // false: the level never opened (its template failed, say)
    int stepsUsed = 0;
    int stepsBudget = 0;
    int score = 0;
    std::vector<std::pair<std::string, int>> targetsLeft;  // in target order
    int frames = 0;

    // {"level":N,"seed":S,"won":b,"steps_used":n,"score":n,"targets_left":{...},"frames":n}, with
    // "error":"level did not load" after the frames when the level never opened.
    std::string jsonLine() const;
};

class LevelPlay {
public:
    static constexpr int kSettleFrames = 6;
    static constexpr int kRetryFrames = 12;
    static constexpr int kLandingFrames = 180;
    static constexpr int kStuckFrames = 120;

    LevelPlay(World& world, PlayConfig config);
    ~LevelPlay();
    LevelPlay(const LevelPlay&) = delete;
    LevelPlay& operator=(const LevelPlay&) = delete;

    bool ended() const { return ended_; }
    // The outcome when the run ended, else the state now.
    PlayOutcome outcome() const;
    // Every press the run has seen, in the tap log's form.
    const std::vector<RecordedTap>& recorded() const { return recorded_; }
    int frames() const { return frames_; }

private:
    void readFrame();
    void endFrame();
    void watch(GameManager& gm);
    void autoplay(GameManager& gm);
    void injectDueTaps();
    void inject(Vec2 world);
    void end();
    PlayOutcome snapshot() const;
    std::optional<PlanCandidate> chooseTap(GameManager& gm);

    World& world_;
    PlayConfig config_;
    std::vector<int> systems_;
    std::vector<RecordedTap> recorded_;
    std::size_t nextTap_ = 0;
    int frames_ = 0;
    bool started_ = false;
    bool ended_ = false;
    PlayOutcome final_;
    int budget_ = 0;
    int lastSteps_ = -1;
    int lastStepFrame_ = 0;
    int restFrames_ = 0;
    int openFrames_ = 0;  // of those, the frames with nothing over the board
    Vec3 lastCamera_{};
    int injectedFor_ = 0;  // the frame whose press is ours, and where it aimed
    Vec2 injectedAt_{};
    int botTapFrame_ = -1000;  // the frame the bot's last tap was read
    int botTapSteps_ = 0;      // the steps left when it was made
    const Ball* botTapPiece_ = nullptr;
    std::vector<const Ball*> failed_;  // pieces whose tap spent no step since the last step
    std::unique_ptr<PlanBot> planner_;
};

}  // namespace wex::app
