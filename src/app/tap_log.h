#pragma once
// The tap log: the taps of one run, so a seed plus its log plays the same game again.
//
// A text file, one tap a line: "<frame> <world-x> <world-y>". The frame counts from 1 and is the
// frame in which the press is read (a press and its release, like the shortest click); the point
// is in world units, as the board's camera maps it. Frames rise strictly from line to line. Blank
// lines and lines starting with '#' are comments. Coordinates are written with 9 significant
// digits, so a float read back is the float written.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace wex::app {

struct RecordedTap {
    int frame = 0;
    Vec2 world;
    bool operator==(const RecordedTap&) const = default;
};

struct TapLogRead {
    bool ok = false;
    std::vector<RecordedTap> taps;
    std::string error;  // when !ok: the file, and the line number with what is wrong there
};

TapLogRead parseTapLog(const std::string& text, const std::string& origin = "taps");
TapLogRead readTapLog(const std::filesystem::path& file);

// `header` becomes a comment line at the top (e.g. the level and seed of the run).
std::string formatTapLog(const std::vector<RecordedTap>& taps, const std::string& header = {});
// False when the file cannot be written.
bool writeTapLog(const std::filesystem::path& file, const std::vector<RecordedTap>& taps,
                 const std::string& header = {});

}  // namespace wex::app
