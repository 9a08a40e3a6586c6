/*
 * Turns the argument list into an options record in two stages. A single left-to-right pass reads
 * each option with its value and checks that value alone; the rules about combinations run after
 * the pass, so they hold whatever order the options came in. The first problem found ends the
 * parse with one message, and success is marked only after the last check.
 */
#include "app/options.h"

#include "gameplay/progress/game_data.h"

#include <charconv>
#include <limits>
#include <string_view>

namespace wex::app {
namespace {

// Accepts plain decimal digits that fill the whole text and fit T. On false, out may already have
// been written: "12x" stores 12 before the leftover x is noticed.
template <class T>
bool parseNumber(std::string_view text, T& out) {
    // from_chars would read "-5" into an int, so the sign is refused here; callers can then rely
    // on a result of zero or more.
    if (text.empty() || text.front() == '-' || text.front() == '+') return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // Both tests are needed: ec catches text without digits and overflow, such as 2147483648 for a
    // 32-bit int, while the end pointer catches trailing characters.
    return ec == std::errc{} && end == text.data() + text.size();
}

}  // namespace

// The text is kept by hand apart from the parser, so an option added to parseOptions appears here
// only if it is written here too.
std::string usageText() {
    return "usage: wexaloo [options]\n"
           "  --headless          run without a window, as fast as possible (default 60 frames)\n"
           "  --frames N          stop after N frames\n"
           "  --seed S            seed of every random draw (a whole number); default: from the clock\n"
           "  --screenshot FILE   write the final frame to FILE as PNG (also headless)\n"
           "  --data-dir DIR      keep saved records in DIR (default: the user's data folder)\n"
           "  --level N           play level N (the progress record says N is unlocked; without --data-dir\n"
           "                      the run keeps its records in a fresh temporary folder)\n"
           "  --autoplay          a bot plays the level (tapping the largest group) and one JSON line with\n"
           "                      the outcome goes to stdout (default frame cap 36000)\n"
           "  --autoplay=plan     a planning bot plays the level instead: at each tap it tries a few (groups,\n"
           "                      props on the board, the HUD's props) on copies of the game played on a few\n"
           "                      taps and takes the best; same outcome line; its --record-taps log replays\n"
           "  --plan-jobs N       copies of the game the planning bot runs at the same time (default 1)\n"
           "  --plan-horizon N    taps each copy plays after the one it tries (default 2)\n"
           "  --taps FILE         replay the taps in FILE instead of the bot (same outcome line)\n"
           "  --record-taps FILE  write every tap of the run to FILE (lines: frame world-x world-y)\n"
           "  --end-frames N      with --autoplay or --taps: go on N frames after the outcome before stopping,\n"
           "                      e.g. so that --screenshot shows how the level ends (same outcome line)\n"
           "  --monkey            random taps on buttons and the board through the whole game (seeded by --seed;\n"
           "                      default frame cap 36000); one JSON line with what it found goes to stdout,\n"
           "                      and the exit code is 3 when it found error lines, soft locks or blank frames\n"
           "  --no-tutorial       play without the tutorial's steps and the levels' picture guides (bot plays\n"
           "                      and tap replays never show them)\n"
           "  --check-png FILE    check that FILE is a readable PNG that is not blank, then exit\n"
           "  --demo              show the physics demo instead of the game\n"
           "  --help              show this text\n";
}

ParsedOptions parseOptions(const std::vector<std::string>& args) {
    ParsedOptions r;
    AppOptions& o = r.options;
    // Returns a copy of r, so the options read before the problem travel back with the error.
    auto fail = [&](std::string message) {
        r.error = std::move(message);
        return r;
    };
    // Remembers that a planning option was given, even with a value equal to the default, for the
    // check after the loop.
    bool planTuned = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Steps i onto the value, so the loop does not read it again as an option. The next
        // argument is taken whatever it looks like: in "--frames --headless" the value is
        // "--headless", which then fails as a number. Null means the option came last.
        auto value = [&]() -> const std::string* { return i + 1 < args.size() ? &args[++i] : nullptr; };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--demo") {
            o.demo = true;
        } else if (a == "--help" || a == "-h") {
            // Only recorded: parsing goes on, so an unknown option after --help is still an error.
            o.help = true;
        } else if (a == "--frames") {
            const std::string* v = value();
            int n = 0;
            if (!v) return fail("--frames needs a number of frames");
            if (!parseNumber(*v, n)) return fail("--frames: not a whole number of frames: " + *v);
            o.frames = n;
        } else if (a == "--seed") {
            const std::string* v = value();
            // Read as 64-bit unsigned, so seeds up to 18446744073709551615 pass and larger ones
            // are refused.
            std::uint64_t s = 0;
            if (!v) return fail("--seed needs a number");
            if (!parseNumber(*v, s)) return fail("--seed: not a whole number: " + *v);
            o.seed = s;
        } else if (a == "--monkey") {
            o.monkey = true;
        } else if (a == "--no-tutorial") {
            o.noTutorial = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--autoplay=plan") {
            o.autoplay = true;
            o.plan = true;
        } else if (a == "--plan-jobs" || a == "--plan-horizon") {
            const std::string* v = value();
            int n = 0;
            if (!v) return fail(a + " needs a number");
            // The lower bounds differ: 0 is refused for --plan-jobs but allowed for
            // --plan-horizon, and both stop at 64. Negative numbers never get this far, because
            // parseNumber refuses the sign.
            if (!parseNumber(*v, n) || (a == "--plan-jobs" && n < 1) || n > 64)
                return fail(a + ": not a number from " + (a == "--plan-jobs" ? "1" : "0") + " to 64: " + *v);
            (a == "--plan-jobs" ? o.planConfig.jobs : o.planConfig.horizon) = n;
            planTuned = true;
        } else if (a == "--end-frames") {
            const std::string* v = value();
            if (!v) return fail("--end-frames needs a number of frames");
            if (!parseNumber(*v, o.endFrames)) return fail("--end-frames: not a whole number of frames: " + *v);
        } else if (a == "--level") {
            const std::string* v = value();
            if (!v) return fail("--level needs a level number");
            if (!parseNumber(*v, o.level) || o.level < 1) return fail("--level: not a level number: " + *v);
            // Tested apart from the line above so that a well-formed but too high number gets a
            // message naming the range.
            if (o.level > kMaxLevel) return fail("--level: levels go from 1 to " + std::to_string(kMaxLevel) + ": " + *v);
        } else if (a == "--taps" || a == "--record-taps") {
            const std::string* v = value();
            // An empty path is refused because the checks after the loop read an empty taps or
            // recordTaps as the option not being given.
            if (!v || v->empty()) return fail(a + " needs a path");
            (a == "--taps" ? o.taps : o.recordTaps) = *v;
        } else if (a == "--screenshot" || a == "--data-dir" || a == "--check-png") {
            const std::string* v = value();
            if (!v || v->empty()) return fail(a + " needs a path");
            (a == "--screenshot" ? o.screenshot : a == "--data-dir" ? o.dataDir : o.checkPng) = *v;
        } else {
            // Stray words end up here, and so does the joined form "--frames=10", since values are
            // read only from the following argument.
            return fail("unknown option: " + a);
        }
    }
    // planTuned is tested here rather than in the loop so that "--plan-jobs 4 --autoplay=plan"
    // passes as well as the reverse order.
    if (planTuned && !o.plan) return fail("--plan-jobs and --plan-horizon tune --autoplay=plan");
    // Comes before the --level check, whose message names just one of the two options.
    if (o.autoplay && !o.taps.empty())
        return fail("--autoplay and --taps: a run is played by the bot or by the log, not both");
    // Level 0 can only mean that --level was not given, since the loop refuses numbers below 1.
    if (scriptedPlay(o) && o.level == 0)
        return fail(std::string(o.autoplay ? "--autoplay" : "--taps") + " needs --level N");
    if (scriptedPlay(o) && o.demo) return fail("--demo has no level to play");
    // "--end-frames 0" passes without a bot or a log, as it asks for no extra frames.
    if (o.endFrames > 0 && !scriptedPlay(o)) return fail("--end-frames goes with --autoplay or --taps");
    if (o.monkey && (scriptedPlay(o) || !o.recordTaps.empty()))
        return fail("--monkey taps by itself: not with --autoplay, --taps or --record-taps");
    if (o.monkey && o.demo) return fail("--monkey plays the game, not the demo");
    r.ok = true;
    return r;
}

}  // namespace wex::app
