#pragma once
// What a monkey run found, and its one JSON line.
#include <cstdint>
#include <string>
#include <vector>

namespace wex::app {

// A state the player cannot leave by tapping (see monkey.h for how it is told).
struct SoftLock {
    std::string kind;    // one of the Monkey::kLock* names
    int frame = 0;       // the frame it was reported on (20 s of game time after it began)
    int level = 0;       // GameManager.CurrentLevel then
    std::vector<std::string> panels;  // the panels shown then (the HUD included)
    std::string detail;  // what the level engine's state was
};

struct MonkeyReport {
    static constexpr std::size_t kErrorTextsKept = 5;

    std::uint64_t seed = 0;
    int frames = 0;
    int levelsStarted = 0;
    int levelsWon = 0;
    int levelsLost = 0;
    int highestLevel = 0;             // the highest GameManager.CurrentLevel played
    int panelsOpened = 0;             // times a panel went from hidden to shown
    std::vector<std::string> panels;  // every panel class seen shown, in the order first seen
    int buttonTaps = 0;
    int boardTaps = 0;
    int errorLines = 0;
    std::vector<std::string> errors;  // the first kErrorTextsKept error texts
    std::vector<SoftLock> softLocks;
    int blankFrames = 0;
    bool quit = false;                // the game asked to quit (its exit pop-up)

    // True when the run found nothing wrong: no error line, soft lock or blank frame.
    bool clean() const { return errorLines == 0 && softLocks.empty() && blankFrames == 0; }
    // {"seed":S,"frames":n,"levels_started":n,"levels_won":n,"levels_lost":n,"highest_level":n,
    //  "panels_opened":n,"panels":[...],"button_taps":n,"board_taps":n,"error_lines":n,
    //  "errors":[...],"soft_locks":[{"kind":..,"frame":n,"level":n,"panels":[..],"detail":..}],
    //  "blank_frames":n,"quit":b}
    std::string jsonLine() const;
};

}  // namespace wex::app
