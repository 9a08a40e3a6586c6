#pragma once
// The executable's command line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace wex::app {

struct AppOptions {
    bool headless = false;
    int frames = -1;                     // -1: until the window closes (headless: kDefaultHeadlessFrames)
    std::optional<std::uint64_t> seed;   // unset: a seed from the clock
    std::string screenshot;              // PNG of the final frame, when set
    std::string dataDir;                 // saved records; unset: the user's data folder
    std::string checkPng;                // only check that this PNG exists and is not blank
    bool demo = false;                   // the physics demo instead of the game
    bool help = false;
};

inline constexpr int kDefaultHeadlessFrames = 60;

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
