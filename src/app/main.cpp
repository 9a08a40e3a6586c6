// wexaloo: the game in a window, or headless for tests, bots and benchmarks.
#include <cstdio>
#include <string>
#include <vector>

#include "app/app_runner.h"
#include "app/options.h"

// Returns 2 when the arguments are refused, 1 when the run throws, 0 after printing help, and
// otherwise whatever runApp returns.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    wex::app::ParsedOptions parsed = wex::app::parseOptions(args);
    if (!parsed.ok) {
        std::fprintf(stderr, "wexaloo: %s\n%s", parsed.error.c_str(), wex::app::usageText().c_str());
        return 2;
    }
    // Help that was asked for goes to stdout; after a bad argument the same text goes to stderr.
    if (parsed.options.help) {
        std::fputs(wex::app::usageText().c_str(), stdout);
        return 0;
    }
    try {
        return wex::app::runApp(parsed.options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "wexaloo: %s\n", e.what());
        return 1;
    }
}
