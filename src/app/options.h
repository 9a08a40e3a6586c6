#pragma once
// The executable's command line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/plan_bot.h"

namespace wex::app {

struct AppOptions {
    bool headless = false;
    int frames = -1;                     // -1: until the window closes (headless: kDefaultHeadlessFrames)
    std::optional<std::uint64_t> seed;   // unset: a seed from the clock
    std::string screenshot;              // PNG of the final frame, when set
    std::string dataDir;                 // saved records; unset: the user's data folder, except for a
                                         // level, bot or replay run, which gets a fresh temporary folder
    std::string checkPng;                // only check that this PNG exists and is not blank
    bool demo = false;                   // the physics demo instead of the game
    int level = 0;                       // > 0: play this level (a trial run: see dataDir)
    bool autoplay = false;               // the bot plays the level and the outcome is printed
    bool plan = false;                   // --autoplay=plan: the planning bot instead of the greedy one
    PlanConfig planConfig;               // its horizon and copies at a time
    std::string taps;                    // replay this tap log instead of the bot
    std::string recordTaps;              // write every tap of the run to this log
    int endFrames = 0;                   // a bot or replay run goes on this many frames after its outcome
    bool noTutorial = false;             // no tutorial steps and no picture guides
    bool monkey = false;                 // random taps on the whole game; one JSON report line at the end
    bool help = false;
};

inline constexpr int kDefaultHeadlessFrames = 60;
// A bot or replay run without --frames stops at this many frames (ten minutes of play) at most.
inline constexpr int kDefaultPlayFrameCap = 36000;
// The exit code of a monkey run that found error lines, soft locks or blank frames.
inline constexpr int kMonkeyFoundFaults = 3;

// True when the run plays by itself (bot, tap log or monkey) and prints one JSON line.
inline bool playsByItself(const AppOptions& o) { return o.autoplay || !o.taps.empty() || o.monkey; }
// True when the run plays a level by itself (bot or tap log) and prints its outcome.
inline bool scriptedPlay(const AppOptions& o) { return o.autoplay || !o.taps.empty(); }

struct ParsedOptions {
    bool ok = false;
    AppOptions options;
    std::string error;  // when !ok: one line naming the offending argument
};

// Parses the arguments after the program name.
ParsedOptions parseOptions(const std::vector<std::string>& args);
// The --help text: every option, one line each.
std::string usageText();

}  // namespace wex::app
