// wexaloo: the game in a window, or headless for tests, bots and benchmarks.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/scene/world.h"

namespace {

struct Options {
    bool headless = false;
    int frames = -1;
};

void printHelp() {
    std::puts(
        "usage: wexaloo [options]\n"
        "  --headless        run without a window, as fast as possible\n"
        "  --frames N        stop after N frames\n"
        "  --help            show this text");
}

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--frames") {
            const char* v = value();
            if (!v) return false;
            o.frames = std::atoi(v);
        } else if (a == "--help") {
            printHelp();
            std::exit(0);
        } else {
            std::fprintf(stderr, "unknown option: %s\n", argv[i]);
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        printHelp();
        return 2;
    }
    wex::World world;
    world.runFrames(options.frames < 0 ? 60 : options.frames);
    return 0;
}
