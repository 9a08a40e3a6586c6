/*
 * Drives timers frame by frame on a real World and checks the order and frame in which callbacks
 * run, how handles cancel them, and what becomes of them when an owner goes. The fixture takes its
 * service from its own world, so time stands still there until a test calls tick, runFrames,
 * runFor or tickMeasured. Callbacks leave names or frame numbers behind, which the test compares
 * once the frames have run. At the usual step of 1/60 s, 0.5 s is 30 frames. The conversion from
 * seconds to microseconds is checked without a world.
 */
#include "platform/time/timer_service.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/core/log.h"

using namespace wex;

namespace {

class Probe : public Component {
    WEX_COMPONENT(Probe)
};

// Schedules a 0 s timer from its Update, to show a timer never fires in the frame that made it.
class Scheduler : public Component {
    WEX_COMPONENT(Scheduler)
public:
    std::vector<std::int64_t>* fired = nullptr;
    bool done = false;
    void Update() override {
        if (done) return;
        done = true;
        // The callback gets copies of these two pointers instead of this, so it does not touch the
        // component when it runs.
        auto* out = fired;
        World* w = &world();
        timers(world()).after(0, [out, w] { out->push_back(w->clock().frameCount()); });
        madeIn = world().clock().frameCount();
    }
    std::int64_t madeIn = -1;
};

class TimerTest : public ::testing::Test {
protected:
    // Must stay above t, which is initialised from it, because members are built in declaration
    // order.
    World world;
    TimerService& t = timers(world);
    std::vector<std::string> log;
    // The callback owns a copy of the text but writes through the fixture pointer, so it must not
    // outlive the fixture.
    auto note(std::string s) {
        return [this, s] { log.push_back(s); };
    }
    std::int64_t frame() const { return world.clock().frameCount(); }
};

TEST_F(TimerTest, FiresByDueTimeThenCreationOrder) {
    t.after(0.5, note("a"));
    t.after(0.5, note("b"));
    t.after(0.25, note("c"));
    t.every(0.5, note("interval"));
    t.after(0.5, note("d"));
    // Thirty frames: c is due at frame 15 and the rest share frame 30, where the interval takes
    // its place by creation order like the one-shots.
    world.runFor(0.5);
    EXPECT_EQ(log, (std::vector<std::string>{"c", "a", "b", "interval", "d"}));
}

TEST_F(TimerTest, ZeroDelayFiresOnNextFrameNeverInsideTheCall) {
    t.after(0, note("zero"));
    EXPECT_TRUE(log.empty());
    world.tick();
    EXPECT_EQ(log, std::vector<std::string>{"zero"});
    // Five more frames show that a one-shot does not come round again.
    world.runFrames(5);
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(TimerTest, ZeroDelayMadeDuringUpdateWaitsForNextFrame) {
    std::vector<std::int64_t> fired;
    auto& s = world.createObject("s")->AddComponent<Scheduler>();
    // Has to be set before the first frame, since Update copies the pointer into its callback.
    s.fired = &fired;
    world.runFrames(4);
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0], s.madeIn + 1);
}

TEST_F(TimerTest, TimerMadeInsideCallbackNeverFiresInSameDispatch) {
    std::vector<std::int64_t> innerFrames;
    std::int64_t outerFrame = -1;
    t.after(0, [&] {
        outerFrame = frame();
        t.after(0, [&] { innerFrames.push_back(frame()); });
        t.after(-1, [&] { innerFrames.push_back(frame()); });  // negative delays count as 0
    });
    // The outer callback runs in frame 1 and both inner ones in frame 2, although their due time
    // has already been reached when they are made.
    world.runFrames(3);
    EXPECT_EQ(outerFrame, 1);
    EXPECT_EQ(innerFrames, (std::vector<std::int64_t>{2, 2}));
}

TEST_F(TimerTest, DelayOfWholeFramesLandsOnThatFrameFromAnyStart) {
    // The 1/60 s clock has whole-microsecond frame starts; delays must not slip by a frame.
    for (int start = 0; start < 7; ++start) {
        // One frame is 16,666.67 microseconds, which a whole number cannot hold, so adding a
        // rounded delay to a rounded start can land a microsecond past the wanted frame. Different
        // starts and lengths meet that rounding in different places.
        for (int k : {1, 2, 5, 59, 61}) {
            World w;
            w.runFrames(start);
            std::int64_t firedAt = -1;
            timers(w).after(k / 60.0, [&] { firedAt = w.clock().frameCount(); });
            // Two spare frames let a late timer record its wrong frame instead of leaving firedAt
            // at -1.
            w.runFrames(k + 2);
            EXPECT_EQ(firedAt, start + k) << "start " << start << " k " << k;
        }
    }
}

TEST_F(TimerTest, CancelledTimersNeverFire) {
    TimerHandle once = t.after(0.1, note("once"));
    TimerHandle rep = t.every(0.1, note("rep"));
    EXPECT_TRUE(once.active());
    EXPECT_EQ(t.pending(), 2u);
    once.cancel();
    rep.cancel();
    rep.cancel();  // twice is harmless
    EXPECT_FALSE(once.active());
    EXPECT_EQ(t.pending(), 0u);
    world.runFor(1);
    EXPECT_TRUE(log.empty());
    // A default-made handle refers to no timer, and both calls on it must still work.
    TimerHandle empty;
    empty.cancel();
    EXPECT_FALSE(empty.active());
}

TEST_F(TimerTest, FiredOneShotReadsInactive) {
    TimerHandle h = t.after(0, note("x"));
    world.tick();
    EXPECT_FALSE(h.active());
    EXPECT_EQ(t.pending(), 0u);
    // Cancelling after the timer has fired must leave the pending count at 0, not lower it a
    // second time.
    h.cancel();
    EXPECT_EQ(t.pending(), 0u);
}

TEST_F(TimerTest, IntervalCanCancelItselfAndAnotherTimerDueInSameFrame) {
    int ticks = 0;
    // Declared before the callback, which captures both by reference and reads them only after
    // they have been assigned.
    TimerHandle self, victim;
    self = t.every(0.25, [&] {
        if (++ticks == 2) {
            self.cancel();
            victim.cancel();
        }
    });
    victim = t.after(0.5, note("victim"));  // due with the second tick, but made later
    // The interval ticks at frames 15 and 30. On the second tick it cancels itself and the victim
    // waiting in the same dispatch, so a cancel has to count even for a timer that is already due.
    world.runFor(2);
    EXPECT_EQ(ticks, 2);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(t.pending(), 0u);
}

TEST_F(TimerTest, OwnerGoneSkipsAndDropsTheTimer) {
    GameObject* level = world.createObject("Level");
    auto& probe = world.createObject("Probe")->AddComponent<Probe>();
    bool levelAlive = true;
    // Three kinds of owner are covered: a game object, a reference to a component, and a condition
    // that is asked whether the owner still lives.
    t.after(0.5, note("object"), level);
    t.every(0.1, note("component"), Ref<Probe>(&probe));
    t.after(0.5, note("test"), Lifeline::when([&] { return levelAlive; }));
    t.after(0.5, note("unowned"));
    world.runFor(0.25);
    // The component's interval has already ticked at 0.1 and 0.2 s, so those entries are dropped
    // before the owners go.
    log.clear();
    destroy(level);
    destroy(&probe);
    levelAlive = false;
    world.runFor(1);
    EXPECT_EQ(log, std::vector<std::string>{"unowned"});
    EXPECT_EQ(t.pending(), 0u);
}

// The frames list needs at least three entries, because the test takes the steady step from the
// second and third.
struct Cadence {
    double first;
    double period;
    std::vector<std::int64_t> frames;  // of the first few ticks
};

class IntervalCadenceTest : public TimerTest, public ::testing::WithParamInterface<Cadence> {};

TEST_P(IntervalCadenceTest, TicksOnExactFramesWithoutDrift) {
    const Cadence& c = GetParam();
    std::vector<std::int64_t> frames;
    t.every(c.first, c.period, [&] { frames.push_back(frame()); });
    world.runFrames(3600);  // a minute of frames
    // Stops the test here when there are too few ticks, as the next line would otherwise build a
    // range past the end.
    ASSERT_GE(frames.size(), c.frames.size());
    EXPECT_EQ(std::vector<std::int64_t>(frames.begin(), frames.begin() + c.frames.size()), c.frames);
    // After the first tick the cadence holds exactly, a minute later too.
    const std::int64_t step = c.frames[2] - c.frames[1];
    for (std::size_t i = 2; i < frames.size(); ++i)
        ASSERT_EQ(frames[i] - frames[i - 1], step) << "tick " << i;
    // Index 1 is the reference tick, so the last one lies size - 2 steps after it. With a first
    // delay of 0 and a period of 1 s there are 61 ticks, giving 60 + 60 * 59 = 3600.
    EXPECT_EQ(frames.back(), c.frames[1] + step * static_cast<std::int64_t>(frames.size() - 2));
}

// A first delay of 0 waits for frame 1, yet the next tick comes at 60, not 61: the period counts
// from the due time, not from the frame that ran it. A period of 0 ticks once a frame.
INSTANTIATE_TEST_SUITE_P(Periods, IntervalCadenceTest,
                         ::testing::Values(Cadence{0.5, 0.5, {30, 60, 90}},         //
                                           Cadence{1.0 / 60, 1.0 / 60, {1, 2, 3}},  //
                                           Cadence{0.1, 0.1, {6, 12, 18}},          //
                                           Cadence{0.0, 1.0, {1, 60, 120}},         //
                                           Cadence{0.25, 1.0 / 30, {15, 17, 19}},   //
                                           Cadence{0.0, 0.0, {1, 2, 3}}));

TEST_F(TimerTest, IntervalFiresOncePerLongFrameAndSkipsMissedTicks) {
    std::vector<double> at;
    t.every(0.01, [&] { at.push_back(world.clock().seconds()); });
    for (int i = 0; i < 3; ++i) world.tickMeasured(100'000);  // 0.1 s frames, ten periods each
    EXPECT_EQ(at, (std::vector<double>{0.1, 0.2, 0.3}));
}

TEST_F(TimerTest, ThrowingIntervalIsLoggedAndKeepsRunning) {
    // The fixture's log member does not get in the way, since a name before :: is looked up only
    // among namespaces and types.
    log::Capture capture;
    int ticks = 0;
    t.every(0.1, [&] {
        ++ticks;
        throw GameError("no object HbIcon");
    });
    // Due with the first throwing tick but made later, so it shows that the exception does not
    // stop the rest of the dispatch.
    t.after(0.1, note("next"));
    world.runFor(0.5);
    EXPECT_EQ(ticks, 5);
    EXPECT_EQ(log, std::vector<std::string>{"next"});
    EXPECT_TRUE(capture.contains("no object HbIcon"));
}

TEST_F(TimerTest, ShortFormReachesTheCurrentWorld) {
    timers().after(0, note("current"));
    world.tick();
    EXPECT_EQ(log, std::vector<std::string>{"current"});
}

}  // namespace

// Delays come from data and arithmetic (a designer's "forever", a division by zero): every
// double must give a defined delay, never an overflowed due time.
TEST(SecondsToMicros, EveryDoubleGivesADefinedDuration) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double seconds;
        Micros micros;
    };
    // The two tiny values pin the rounding: 0.4 microseconds becomes 0 and 0.5 becomes 1. Values
    // too large to hold stop at the longest duration of either sign, and NaN becomes 0.
    const Case cases[] = {
        {0, 0},
        {1.5, 1'500'000},
        {-0.25, -250'000},
        {0.0000004, 0},
        {0.0000005, 1},
        {inf, kLongestMicros},
        {1e300, kLongestMicros},
        {-inf, -kLongestMicros},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(secondsToMicros(c.seconds), c.micros) << c.seconds;
}

TEST_F(TimerTest, AnEndlessDelayNeverFiresAndANaNDelayActsAsZero) {
    t.after(std::numeric_limits<double>::infinity(), note("never"));
    t.every(std::numeric_limits<double>::infinity(), note("never either"));
    t.after(std::numeric_limits<double>::quiet_NaN(), note("nan"));
    world.runFrames(120);
    EXPECT_EQ(log, std::vector<std::string>{"nan"});
}
