// Delays, loops, frame order and callbacks of single tweens.
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "tween_fixture.h"

using namespace wex;
using namespace wex::testing;

namespace {

class TweenTimelineTest : public TweenTest {
protected:
    // A linear tween of `value` from 0 to 10 over 1 s.
    Tween linear(float& value) {
        // The getter and setter refer to the caller's float, which must outlive the tween. The
        // start is whatever that float holds when the tween begins, so 0 to 10 applies to a float
        // that is still 0.
        return tween::to(
                   world, [&value] { return value; }, [&value](float x) { value = x; }, 10.0f, 1.0f)
            .setEase(Ease::Linear);
    }
    float value = 0;
};

TEST_F(TweenTimelineTest, DelayHoldsTheStartAndShiftsTheEnd) {
    bool done = false;
    linear(value).setDelay(0.5f).onComplete([&] { done = true; });
    runSeconds(0.5);
    EXPECT_EQ(value, 0);
    runSeconds(0.5);
    EXPECT_NEAR(value, 5, 1e-3f);
    // Delay and tween take 0.5 + 1 s, or 90 frames. 60 have run, so these 29 stop one frame short
    // and the tick below is the 90th.
    world.runFrames(29);
    EXPECT_FALSE(done);
    world.tick();
    EXPECT_TRUE(done);
    EXPECT_EQ(value, 10);
}

struct LoopCase {
    const char* name;
    int loops;
    LoopType type;
    // A loop boundary belongs to the next loop: at 1 s Restart already reads 0, while Yoyo reads
    // 10 because its way back begins there. The end of the last loop keeps its final value.
    std::vector<float> atQuarterSeconds;  // value at 0.25 s steps after the start, from 0.25 s
    float final;
    double seconds;
};

TEST_F(TweenTimelineTest, LoopsOfEachType) {
    const LoopCase cases[] = {
        {"restart", 3, LoopType::Restart, {2.5f, 5, 7.5f, 0, 2.5f, 5, 7.5f, 0, 2.5f, 5, 7.5f, 10}, 10, 3},
        {"yoyo pair ends at the start", 2, LoopType::Yoyo, {2.5f, 5, 7.5f, 10, 7.5f, 5, 2.5f, 0}, 0, 2},
        {"yoyo odd count ends at the end",
         3,
         LoopType::Yoyo,
         {2.5f, 5, 7.5f, 10, 7.5f, 5, 2.5f, 0, 2.5f, 5, 7.5f, 10},
         10,
         3},
        {"incremental",
         3,
         LoopType::Incremental,
         {2.5f, 5, 7.5f, 10, 12.5f, 15, 17.5f, 20, 22.5f, 25, 27.5f, 30},
         30,
         3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        float v = 0;
        int completions = 0;
        linear(v).setLoops(c.loops, c.type).onComplete([&] { ++completions; });
        for (std::size_t i = 0; i < c.atQuarterSeconds.size(); ++i) {
            runSeconds(0.25);
            EXPECT_NEAR(v, c.atQuarterSeconds[i], 1e-3f) << "at " << (i + 1) * 0.25 << " s";
        }
        EXPECT_EQ(v, c.final);
        EXPECT_EQ(completions, 1) << "on-complete runs once, after the last loop";
        // Half a second more shows that no further loop begins after the last one.
        runSeconds(0.5);
        EXPECT_EQ(v, c.final);
    }
}

TEST_F(TweenTimelineTest, EndlessLoopsNeverComplete) {
    bool done = false;
    Tween t = linear(value).setLoops(-1, LoopType::Yoyo).onComplete([&] { done = true; });
    // Ten full loops and half of the eleventh have passed, so a linear value stands at 5.
    runSeconds(10.5);
    EXPECT_NEAR(value, 5, 1e-3f);
    EXPECT_TRUE(t.isPlaying());
    EXPECT_FALSE(done);
}

TEST_F(TweenTimelineTest, OnUpdateRunsEveryFrameFromTheEndOfTheDelayToTheEnd) {
    int updates = 0;
    linear(value).onUpdate([&] { ++updates; });
    // Runs twice the tween's length: the first 60 frames each give an update, the 60 after the end
    // give none.
    runSeconds(2);
    EXPECT_EQ(updates, 60);
    updates = 0;
    // value is already 10 from the tween before, so this one goes from 10 to 10 and the updates
    // still have to come. The count is one frame at the end of the delay plus 60 frames of
    // tweening.
    linear(value).setDelay(0.5f).onUpdate([&] { ++updates; });
    runSeconds(2);
    EXPECT_EQ(updates, 61) << "the frame the delay ends in shows the start value";
}

TEST_F(TweenTimelineTest, IntTweenWritesItsTextEachUpdate) {
    std::vector<int> shown;
    int count = 3;
    tween::to(
        world, [&] { return count; }, [&](int x) { count = x; }, 9, 0.5f)
        .onUpdate([&] {
            // Reads count inside the callback, so the setter must have run before it in the same
            // frame; otherwise the final 9 would be missing from the list. Repeated values are
            // dropped because several frames can share one integer.
            if (shown.empty() || shown.back() != count) shown.push_back(count);
        });
    runSeconds(0.5);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), 9);
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
}

TEST_F(TweenTimelineTest, LaterTweenOnTheSamePropertyWins) {
    tween::localMoveX(tr, 100, 1.0f);
    tween::localMoveX(tr, -100, 1.0f);
    for (int f = 0; f < 60; ++f) {
        world.tick();
        // Checked in each frame and not just at the end: a single frame in which the earlier tween
        // wrote last would put x above 0.
        EXPECT_LT(tr.localPosition().x, 0) << "frame " << f;
    }
    EXPECT_EQ(tr.localPosition().x, -100);
}

TEST_F(TweenTimelineTest, LaterTweenWinsEvenWhenItStartsFromTheEarliersValue) {
    // Two fills toward full and then toward empty in the same frame: the second prevails.
    auto& img = go->AddComponent<FakeImage>();
    // Equal delays make both tweens begin in the same frame, so the order in which they were made
    // is what decides.
    tween::fill(img, 1.0f, 1.0f).setDelay(0.5f);
    tween::fill(img, 0.0f, 1.0f).setDelay(0.5f);
    runSeconds(1.5);
    EXPECT_EQ(img.fillAmount(), 0.0f);
}

TEST_F(TweenTimelineTest, TweenMadeInACallbackStartsOnTheNextFrame) {
    // -1 cannot be a frame number, so it tells a callback that did not run from one that ran in
    // the first frame.
    std::int64_t completedFrame = -1;
    float second = 0;
    Tween inner;
    tween::localMoveX(tr, 1, 0.1f).onComplete([&] {
        completedFrame = world.clock().frameCount();
        inner = tween::to(
            world, [&] { return second; }, [&](float x) { second = x; }, 1.0f, 0.1f);
    });
    runSeconds(0.1);
    // 0.1 s is six frames, so the outer tween completes in frame 6.
    EXPECT_EQ(completedFrame, 6);
    EXPECT_EQ(second, 0) << "not advanced in the frame that made it";
    EXPECT_TRUE(inner.isActive());
    runSeconds(0.1);
    EXPECT_EQ(second, 1);
}

TEST_F(TweenTimelineTest, ZeroSecondTweenLandsOnTheNextFrame) {
    bool done = false;
    tween::localMove(tr, Vec3{3, 4, 0}, 0).onComplete([&] { done = true; });
    // Even with no duration the value is not written by the call itself; it changes when the world
    // next ticks.
    EXPECT_EQ(tr.localPosition(), Vec3{});
    world.tick();
    EXPECT_TRUE(done);
    EXPECT_EQ(tr.localPosition(), (Vec3{3, 4, 0}));
}

TEST_F(TweenTimelineTest, AThrowingCallbackIsLoggedAndTheTweenGoesOn) {
    log::Capture capture;
    int updates = 0;
    bool completed = false;
    bool killed = false;
    linear(value)
        .onUpdate([&] {
            ++updates;
            // Thrown in each of the 60 updates, so the counts below show that one failure neither
            // detaches the callback nor stops the tween.
            throw GameError("no component Image on HUD/Star");
        })
        .onComplete([&] {
            completed = true;
            throw GameError("boom");
        })
        .onKill([&] { killed = true; });
    runSeconds(1);
    EXPECT_EQ(updates, 60);
    EXPECT_EQ(value, 10);
    EXPECT_TRUE(completed);
    EXPECT_TRUE(killed);
    EXPECT_TRUE(capture.contains("no component Image on HUD/Star"));
    EXPECT_TRUE(capture.contains("boom"));
}

TEST_F(TweenTimelineTest, ReplacingTheCallbackFromInsideItselfIsSafe) {
    Tween t;
    int first = 0, second = 0;
    t = linear(value).onUpdate([&] {
        ++first;
        // Replaces the function that is running at this moment. The new one takes over from the
        // next frame, so the 30 frames split into 1 and 29.
        t.onUpdate([&] { ++second; });
    });
    runSeconds(0.5);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 29);
}

TEST_F(TweenTimelineTest, CallbacksRunCompleteThenKill) {
    std::vector<std::string> order;
    linear(value).onComplete([&] { order.push_back("complete"); }).onKill([&] { order.push_back("kill"); });
    // The kill callback is expected after a natural end as well, without an explicit kill.
    runSeconds(1);
    EXPECT_EQ(order, (std::vector<std::string>{"complete", "kill"}));
}

TEST_F(TweenTimelineTest, ServiceCountsRunningTweens) {
    auto& service = tweens(world);
    // The returned handle is dropped at once, yet the tween goes on running and is counted.
    linear(value);
    tween::localMoveX(tr, 1, 0.5f);
    EXPECT_EQ(service.activeCount(), 2u);
    runSeconds(0.5);
    EXPECT_EQ(service.activeCount(), 1u);
    runSeconds(0.5);
    EXPECT_EQ(service.activeCount(), 0u);
}

}  // namespace
