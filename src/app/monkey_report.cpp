/*
 * Turns the counters and lists of a finished or running report into one line of JSON, changing
 * nothing in the report itself.
 */
#include "app/monkey_report.h"

#include <nlohmann/json.hpp>

namespace wex::app {

std::string MonkeyReport::jsonLine() const {
    // ordered_json writes keys in the order they are assigned, where plain json would sort them,
    // so the assignments here and below fix the layout promised in the header. With no soft locks
    // this stays an empty array, and the key is still written.
    nlohmann::ordered_json locks = nlohmann::ordered_json::array();
    for (const SoftLock& l : softLocks) {
        nlohmann::ordered_json j;
        j["kind"] = l.kind;
        j["frame"] = l.frame;
        j["level"] = l.level;
        j["panels"] = l.panels;
        j["detail"] = l.detail;
        locks.push_back(std::move(j));
    }
    nlohmann::ordered_json j;
    j["seed"] = seed;
    j["frames"] = frames;
    j["levels_started"] = levelsStarted;
    j["levels_won"] = levelsWon;
    j["levels_lost"] = levelsLost;
    j["highest_level"] = highestLevel;
    j["panels_opened"] = panelsOpened;
    j["panels"] = panels;
    j["button_taps"] = buttonTaps;
    j["board_taps"] = boardTaps;
    j["error_lines"] = errorLines;
    j["errors"] = errors;
    j["soft_locks"] = std::move(locks);
    j["blank_frames"] = blankFrames;
    j["quit"] = quit;
    // Log texts may hold any bytes; a broken UTF-8 sequence is replaced, never a failed dump.
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace wex::app
