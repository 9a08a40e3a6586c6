// The built program loads SDL's libraries only when it opens SDL: a headless run maps none of
// them (nor the many they bring), a run that draws (a window, a closing screenshot) loads them
// and works as before.
#include "app/program_fixture.h"

namespace {

class SdlOnDemandProgram : public ProgramTest {};

TEST_F(SdlOnDemandProgram, OnlyRunsThatDrawLoadSdl) {
#if !defined(__x86_64__) && !defined(__aarch64__)
    GTEST_SKIP() << "on this processor the program links SDL as usual";
#endif
    struct Case {
        const char* what;
        std::string args;
        bool loadsSdl;
    };
    const Case cases[] = {
        {"headless autoplay", "--headless --level 2 --autoplay --seed 3 --frames 120", false},
        {"headless monkey", "--headless --monkey --seed 2 --frames 120", false},
        {"headless with a closing screenshot", "--headless --level 2 --seed 3 --frames 120 --screenshot " + path("h.png"), true},
        {"a window", "--level 2 --seed 3 --frames 120 --screenshot " + path("w.png"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string out, err;
        // The dynamic loader names every library it opens, at start-up or by dlopen.
        ASSERT_EQ(run(c.args + " --data-dir " + path("data"), out, &err, "LD_DEBUG=files"), 0) << errorTail();
        const bool loaded = err.find("file=libSDL2-2.0.so.0") != std::string::npos;
        EXPECT_EQ(loaded, c.loadsSdl);
        EXPECT_EQ(err.find("file=libSDL2_mixer") != std::string::npos, c.loadsSdl);
        if (c.args.find("--screenshot") != std::string::npos) {
            EXPECT_NE(err.find("screenshot written to"), std::string::npos);
        }
    }
    std::string out;
    ASSERT_EQ(run("--check-png " + path("h.png"), out), 0) << out;
    ASSERT_EQ(run("--check-png " + path("w.png"), out), 0) << out;
}

}  // namespace
