/*
 * Tests coroutine routines that are owned by components and stepped by World ticks. startRoutine
 * runs a routine up to its first wait; after that, ticks resume it until it ends, is stopped,
 * throws, or loses its owner. Most tests have routines append to a shared log and compare the
 * whole log, so order is checked along with content. Tracer objects inside the coroutines add a
 * line when a frame is destroyed. The last tests use chains of 100,000 routines to check that
 * awaiting, finishing and stopping do not consume stack per level.
 */
#include "platform/time/routine_service.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/log.h"

using namespace wex;

namespace {

using Log = std::vector<std::string>;

// A component without behaviour, needed because each routine must have an owner.
class Host : public Component {
    WEX_COMPONENT(Host)
};

// Records its own destruction, to show when a suspended routine's frame goes.
struct Tracer {
    Log* log;
    std::string name;
    // This also runs when a routine ends normally, so it is the absence of a ".resumed" line
    // before "~" that shows a routine was cut short.
    ~Tracer() { log->push_back("~" + name); }
};

// Waits after every step, including the last: with n = 2 and gap 0 it logs a0 at the start, a1 on
// the first tick and a.end on the second. id is taken by value so that the text lives in the
// coroutine frame across the waits.
Routine steps(Log* log, std::string id, int n, double gap) {
    for (int i = 0; i < n; ++i) {
        log->push_back(id + std::to_string(i));
        co_await waitSeconds(gap);
    }
    log->push_back(id + ".end");
}

Routine traced(Log* log, std::string id, double wait) {
    Tracer t{log, id};
    co_await waitSeconds(wait);
    log->push_back(id + ".resumed");
}

Routine child(Log* log) {
    log->push_back("c1");
    co_await waitFrame();
    log->push_back("c2");
}

Routine parent(Log* log) {
    log->push_back("p1");
    co_await child(log);
    log->push_back("p2");
    co_await child(log);
    log->push_back("p3");
}

class RoutineTest : public ::testing::Test {
protected:
    // Must be declared first, since r, host and other are initialised from it.
    World world;
    RoutineService& r = routines(world);
    Host& host = world.createObject("host")->AddComponent<Host>();
    Host& other = world.createObject("other")->AddComponent<Host>();
    Log log;
    std::int64_t frame() const { return world.clock().frameCount(); }
};

TEST_F(RoutineTest, StartRunsAtOnceUpToFirstWait) {
    RoutineHandle h = startRoutine(host, steps(&log, "a", 2, 0));
    EXPECT_EQ(log, Log{"a0"});
    EXPECT_TRUE(h.active());
    world.tick();
    EXPECT_EQ(log, (Log{"a0", "a1"}));
    world.tick();
    EXPECT_EQ(log, (Log{"a0", "a1", "a.end"}));
    EXPECT_FALSE(h.active());
    EXPECT_EQ(r.running(), 0u);
}

TEST_F(RoutineTest, RoutineWithoutWaitEndsInsideStart) {
    // Coroutine lambdas here get their state through parameters, which are copied into the frame.
    // Captures would stay in the closure object, which the frame does not keep alive.
    auto quick = [](Log* log) -> Routine {
        log->push_back("done");
        co_return;
    };
    RoutineHandle h = startRoutine(host, quick(&log));
    EXPECT_EQ(log, Log{"done"});
    EXPECT_FALSE(h.active());
    EXPECT_EQ(r.running(), 0u);
}

struct WaitCase {
    double seconds;
    std::int64_t frames;
};

class WaitSecondsTest : public RoutineTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(WaitSecondsTest, TakesWholeFramesAndAtLeastOne) {
    // Starting at four different frames checks that the length of a wait does not depend on when
    // it begins, for instance through rounding in the accumulated time.
    for (int start = 0; start < 4; ++start) {
        std::int64_t resumedAt = -1;
        auto waiter = [](double s, std::int64_t* out, World* w) -> Routine {
            co_await waitSeconds(s);
            *out = w->clock().frameCount();
        };
        const std::int64_t begun = frame();
        startRoutine(host, waiter(GetParam().seconds, &resumedAt, &world));
        // Two spare frames let a routine that resumes slightly late record its frame, so the
        // failure shows the wrong count and not just the initial -1.
        world.runFrames(GetParam().frames + 2);
        EXPECT_EQ(resumedAt - begun, GetParam().frames) << "started at frame " << begun;
    }
}

// At 60 frames per second 0.1 s is 6 frames. Zero and negative waits still take one frame, so a
// loop around such a wait cannot spin within a single tick.
INSTANTIATE_TEST_SUITE_P(Durations, WaitSecondsTest,
                         ::testing::Values(WaitCase{0, 1}, WaitCase{-1, 1}, WaitCase{1.0 / 60, 1},
                                           WaitCase{0.1, 6}, WaitCase{0.5, 30}, WaitCase{1.0, 60}));

TEST_F(RoutineTest, WaitUntilAndWhileTestFromTheNextFrame) {
    int counter = 0;
    auto run = [](int* c, Log* log) -> Routine {
        co_await waitUntil([] { return true; });  // already true: still one frame
        log->push_back("until-true");
        co_await waitUntil([c] { return *c >= 3; });
        log->push_back("until-3");
        co_await waitWhile([c] { return *c < 5; });
        log->push_back("while-5");
    };
    startRoutine(host, run(&counter, &log));
    EXPECT_TRUE(log.empty());
    world.tick();
    EXPECT_EQ(log, Log{"until-true"});
    // The counter rises before each tick. At 3 the first condition holds and "until-3" is logged;
    // waitWhile is then tested from the next frame, still holds at 4, and lets go at 5. The sixth
    // pass is a spare that must add nothing.
    for (int i = 0; i < 6; ++i) {
        ++counter;
        world.tick();
        if (counter == 3) {
            EXPECT_EQ(log.back(), "until-3");
        }
    }
    EXPECT_EQ(log, (Log{"until-true", "until-3", "while-5"}));
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndBeforeParentGoesOn) {
    startRoutine(host, parent(&log));
    EXPECT_EQ(log, (Log{"p1", "c1"}));
    // A single tick carries the first child to its end, resumes the parent and starts the second
    // child up to its wait. Finishing a child costs the parent no extra frame.
    world.tick();
    EXPECT_EQ(log, (Log{"p1", "c1", "c2", "p2", "c1"}));
    world.tick();
    EXPECT_EQ(log, (Log{"p1", "c1", "c2", "p2", "c1", "c2", "p3"}));
    EXPECT_EQ(r.running(), 0u);
}

TEST_F(RoutineTest, RoutinesStepInStartOrder) {
    startRoutine(host, steps(&log, "a", 2, 0));
    // Placed between two routines of host, so the expected order a, b, c rules out stepping
    // grouped by owner.
    startRoutine(other, steps(&log, "b", 2, 0));
    startRoutine(host, steps(&log, "c", 2, 0));
    log.clear();
    world.tick();
    EXPECT_EQ(log, (Log{"a1", "b1", "c1"}));
}

TEST_F(RoutineTest, StopByNameStopsOnlyThatOwnersRoutinesOfThatName) {
    startRoutine(host, "StartFlyStep", steps(&log, "fly", 5, 0.2));
    startRoutine(host, "Other", steps(&log, "keep", 5, 0.2));
    startRoutine(other, "StartFlyStep", steps(&log, "elsewhere", 5, 0.2));
    world.runFor(0.2);
    EXPECT_TRUE(r.isRunning(host, "StartFlyStep"));
    stopRoutine(host, "StartFlyStep");
    EXPECT_FALSE(r.isRunning(host, "StartFlyStep"));
    log.clear();
    // Five steps of 0.2 s take one second, so two seconds let both surviving routines reach their
    // end.
    world.runFor(2);
    EXPECT_EQ(std::count(log.begin(), log.end(), "fly.end"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "keep.end"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "elsewhere.end"), 1);
    // rfind with position 0 tests for a prefix: no line of the stopped routine may appear after
    // the stop.
    for (auto& line : log) EXPECT_NE(line.rfind("fly", 0), 0u) << line;
}

TEST_F(RoutineTest, ARoutineWithALifelineStopsBeforeTheStepAfterItDiedAndNeverStartsDead) {
    // The owner outlives what the routine belongs to (a level engine and its level).
    bool levelAlive = true;
    startRoutine(host, "StartFlyStep", steps(&log, "fly", 5, 0.2), Lifeline::when([&] { return levelAlive; }));
    // fly0 runs at the start and fly1 after 0.2 s; fly2 would be due at 0.4 s. The flag drops in
    // between, while the routine is suspended, and must be seen before that step runs.
    world.runFor(0.3);
    EXPECT_EQ(log, (Log{"fly0", "fly1"}));
    levelAlive = false;
    world.runFor(2);
    EXPECT_EQ(log, (Log{"fly0", "fly1"}));
    EXPECT_FALSE(r.isRunning(host, "StartFlyStep"));

    log.clear();
    EXPECT_FALSE(startRoutine(host, "late", steps(&log, "late", 2, 0.1), Lifeline::when([] { return false; })).active());
    EXPECT_TRUE(log.empty()) << "not even its first step runs";
}

TEST_F(RoutineTest, StopAllOfOwnerLeavesOtherOwners) {
    startRoutine(host, traced(&log, "h1", 1));
    // One routine is unnamed and one is named, to show that stopping by owner takes both kinds.
    startRoutine(host, "named", traced(&log, "h2", 1));
    startRoutine(other, traced(&log, "o", 1));
    stopAllRoutines(host);
    EXPECT_EQ(log, (Log{"~h1", "~h2"}));  // frames go at once
    EXPECT_EQ(r.running(host), 0u);
    EXPECT_EQ(r.running(other), 1u);
    world.runFor(1.1);
    EXPECT_EQ(log, (Log{"~h1", "~h2", "o.resumed", "~o"}));
}

TEST_F(RoutineTest, HandleStopsOneRoutine) {
    RoutineHandle a = startRoutine(host, traced(&log, "a", 1));
    startRoutine(host, traced(&log, "b", 1));
    a.stop();
    EXPECT_FALSE(a.active());
    world.runFor(1.1);
    EXPECT_EQ(log, (Log{"~a", "b.resumed", "~b"}));
}

TEST_F(RoutineTest, OwnerDestroyedMidWaitFreesFramesWithoutResuming) {
    auto nested = [](Log* log) -> Routine {
        Tracer outer{log, "outer"};
        co_await traced(log, "inner", 10);
        log->push_back("outer.resumed");
    };
    startRoutine(host, nested(&log));
    // Far short of the 10 s wait, so both frames are still suspended when the owner goes.
    world.runFrames(3);
    destroy(&host.gameObject());
    world.runFrames(2);
    // The leaf goes first, then the routine that awaited it.
    EXPECT_EQ(log, (Log{"~inner", "~outer"}));
    EXPECT_EQ(r.running(), 0u);
}

TEST_F(RoutineTest, DestroyedComponentStopsItsRoutinesOnly) {
    auto& second = host.gameObject().AddComponent<Host>();
    startRoutine(second, traced(&log, "second", 0.1));
    startRoutine(host, traced(&log, "first", 0.1));
    // Destroys just one component; its object and the first Host on it live on, and so must the
    // routine owned by that Host.
    destroy(&second);
    world.runFor(0.2);
    EXPECT_EQ(log, (Log{"~second", "first.resumed", "~first"}));
}

TEST_F(RoutineTest, DeactivatedOwnerStopsAndInactiveOwnerStartsNothing) {
    startRoutine(host, traced(&log, "a", 0.1));
    host.gameObject().SetActive(false);
    world.tick();
    EXPECT_EQ(log, Log{"~a"});
    log::Capture capture;
    // Starting on an inactive owner is refused with a log line, not an exception. The handle is
    // inactive from the outset and the missing "never0" shows that the body was not entered.
    RoutineHandle h = startRoutine(host, steps(&log, "never", 1, 0));
    EXPECT_FALSE(h.active());
    EXPECT_EQ(log, Log{"~a"});
    EXPECT_TRUE(capture.contains("inactive"));
}

TEST_F(RoutineTest, StoppingItselfTakesEffectAtNextWait) {
    auto selfStop = [](Component* owner, Log* log) -> Routine {
        Tracer t{log, "self"};
        co_await waitFrame();
        // The routine is executing at this point, so its frame cannot be destroyed yet. The stop
        // is remembered, the rest of the step still runs and logs "after-stop", and the frame goes
        // at the following wait.
        stopRoutine(*owner, "me");
        log->push_back("after-stop");
        co_await waitFrame();
        log->push_back("never");
    };
    startRoutine(host, "me", selfStop(&host, &log));
    world.runFrames(3);
    EXPECT_EQ(log, (Log{"after-stop", "~self"}));
}

TEST_F(RoutineTest, ExceptionEndsThatRoutineOnlyAndIsLogged) {
    log::Capture capture;
    auto failing = [](Log* log) -> Routine {
        Tracer t{log, "failing"};
        co_await waitFrame();
        throw GameError("no child DefualGrid/Tilemap");
    };
    startRoutine(host, "bad", failing(&log));
    startRoutine(host, steps(&log, "ok", 3, 0));
    world.runFrames(4);
    // The failing routine was started first, so on the first tick it throws and unwinds before ok1
    // is logged. The other routine then goes through its remaining steps undisturbed.
    EXPECT_EQ(log, (Log{"ok0", "~failing", "ok1", "ok2", "ok.end"}));
    EXPECT_TRUE(capture.contains("no child DefualGrid/Tilemap"));
    EXPECT_TRUE(capture.contains("bad"));
}

TEST_F(RoutineTest, ParentCanCatchAChildsException) {
    auto thrower = []() -> Routine {
        co_await waitFrame();
        throw GameError("child failed");
    };
    auto catcher = [](Log* log, decltype(thrower) make) -> Routine {
        try {
            // The child throws on a later tick, long after startRoutine returned; the exception
            // must be stored and rethrown here, at the await in the parent.
            co_await make();
        } catch (const GameError& e) {
            log->push_back(e.what());
        }
        // C++ does not allow co_await inside a catch handler, so the wait stands after it. It also
        // shows that the parent can still suspend and resume normally.
        co_await waitFrame();
        log->push_back("parent goes on");
    };
    startRoutine(host, catcher(&log, thrower));
    world.runFrames(3);
    EXPECT_EQ(log, (Log{"child failed", "parent goes on"}));
}

TEST_F(RoutineTest, RoutineStartedInsideAStepRunsAtOnceThenOnLaterFrames) {
    auto inner = [](Log* log) -> Routine {
        log->push_back("inner0");
        co_await waitFrame();
        log->push_back("inner1");
    };
    auto outer = [](Component* owner, Log* log, decltype(inner) make) -> Routine {
        co_await waitFrame();
        // The first step of the new routine runs inside this call, which puts "inner0" ahead of
        // "outer". Although added in the middle of a tick, it must not be stepped again until the
        // next one.
        startRoutine(*owner, make(log));
        log->push_back("outer");
    };
    startRoutine(host, outer(&host, &log, inner));
    world.tick();
    EXPECT_EQ(log, (Log{"inner0", "outer"}));
    world.tick();
    EXPECT_EQ(log, (Log{"inner0", "outer", "inner1"}));
}

TEST_F(RoutineTest, WorldEndFreesSuspendedRoutines) {
    {
        // The inner scope destroys this world while the fixture's log is still alive to receive
        // the line from the Tracer.
        World w;
        auto& h = w.createObject("h")->AddComponent<Host>();
        startRoutine(h, traced(&log, "pending", 100));
        w.runFrames(2);
    }
    EXPECT_EQ(log, Log{"~pending"});
}

// ---- deep chains: symmetric transfer must keep the stack flat

Routine deep(int depth, int* leaves) {
    // Only the innermost level waits; the others are suspended in their await of the next. When
    // the leaf finishes, all of them complete one after another within the same tick.
    if (depth == 0) {
        co_await waitFrame();
        ++*leaves;
        co_return;
    }
    co_await deep(depth - 1, leaves);
}

Routine immediate(int* count) {
    ++*count;
    co_return;
}

// Deep enough to expose recursion: at just 100 bytes of stack per level it would need 10 MB, more
// than the usual 8 MB limit on Linux.
constexpr int kChain = 100'000;

TEST_F(RoutineTest, HundredThousandNestedAwaitsDoNotOverflow) {
    int leaves = 0;
    startRoutine(host, deep(kChain, &leaves));
    // A chain of nested awaits counts as one running routine, not one per level.
    EXPECT_EQ(r.running(), 1u);
    world.tick();
    EXPECT_EQ(leaves, 1);
    EXPECT_EQ(r.running(), 0u);
}

TEST_F(RoutineTest, StoppingAHundredThousandDeepChainDoesNotOverflow) {
    int leaves = 0;
    startRoutine(host, "deep", deep(kChain, &leaves));
    // Frees the whole suspended chain in one call. Were each frame destroyed from within the
    // destruction of its parent, the calls would nest 100,000 deep.
    stopRoutine(host, "deep");
    world.tick();
    EXPECT_EQ(leaves, 0);
}

TEST_F(RoutineTest, HundredThousandSequentialChildrenDoNotOverflow) {
    auto loop = [](int* count) -> Routine {
        for (int i = 0; i < kChain; ++i) co_await immediate(count);
    };
    int count = 0;
    // No child ever suspends, so the entire loop finishes inside this call and the count is
    // checked without a tick. Each finished child must hand control back to the loop without
    // leaving a stack frame behind.
    startRoutine(host, loop(&count));
    EXPECT_EQ(count, kChain);
}

}  // namespace
