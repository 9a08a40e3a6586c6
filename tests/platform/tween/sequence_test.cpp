/*
 * Tests how a sequence lays its steps on one timeline and plays them, including delays, loops,
 * kills and a target that dies midway. Steps are added first and the world is then run for a set
 * number of frames. Callbacks record their frame through mark, so one comparison covers both order
 * and time. Transform values read between runs show which child was in control at that moment.
 */
#include <string>
#include <vector>

#include "tween_fixture.h"

using namespace wex;
using namespace wex::testing;

namespace {

class SequenceTest : public TweenTest {
protected:
    // Records "name@frame" when a step of the sequence happens.
    std::function<void()> mark(std::string name) {
        // The name is copied into the callback, and the frame is read when the callback runs, not
        // when it is made.
        return [this, name] { events.push_back(name + "@" + std::to_string(world.clock().frameCount())); };
    }
    std::vector<std::string> events;
};

TEST_F(SequenceTest, AppendJoinIntervalAndCallbackKeepTheirTimes) {
    GameObject* other = makeObject("other");
    // 0.0-0.5 scale, joined by a move of another object; 0.5 callback; 0.5-0.75 interval;
    // 0.75-1.0 move; insert at 0.25 a 0.5 s rotation; callback at the end.
    tween::sequence(world)
        .append(tween::scale(tr, 2.0f, 0.5f).onComplete(mark("scale")))
        .join(tween::localMoveX(other->transform(), 5, 0.5f).onComplete(mark("join")))
        .appendCallback(mark("callback"))
        .appendInterval(0.25f)
        .append(tween::localMoveY(tr, 3, 0.25f).onComplete(mark("move")))
        .insert(0.25f, tween::localRotate(tr, 90, 0.5f).onComplete(mark("rotate")))
        .appendCallback(mark("last"))
        .onComplete(mark("sequence"));
    world.tick();
    EXPECT_GT(tr.localScale().x, 1);
    EXPECT_GT(other->transform().localPosition().x, 0) << "the joined tween runs alongside";
    EXPECT_EQ(tr.localRotation(), 0) << "the inserted one waits for its time";
    // Frame 1 has already run, so this goes to frame 61, one past the end at frame 60.
    runSeconds(1);
    // The rotation starts at 0.25 s and lasts 0.5 s, which puts its end at frame 45. It finishes
    // before the sequence does and so does not move the last callback, which stays at 1 s. Within
    // one frame the children come first, then the callback, then the sequence's own completion.
    EXPECT_EQ(events, (std::vector<std::string>{"scale@30", "join@30", "callback@30", "rotate@45", "move@60",
                                                "last@60", "sequence@60"}));
    EXPECT_EQ(tr.localScale().x, 2);
    EXPECT_EQ(tr.localPosition().y, 3);
    EXPECT_EQ(tr.localRotation(), 90);
    EXPECT_EQ(other->transform().localPosition().x, 5);
}

TEST_F(SequenceTest, ChildrenTakeTheirStartWhenTheSequenceReachesThem) {
    // Scale to 1.3 then to 0: the second step starts from 1.3, not from the scale at creation.
    tween::sequence(world)
        .append(tween::scale(tr, 1.3f, 0.15f).setEase(Ease::Linear))
        .append(tween::scale(tr, 0.0f, 0.25f).setEase(Ease::Linear));
    runSeconds(0.15);
    EXPECT_EQ(tr.localScale().x, 1.3f);
    // Nine of the second step's 15 frames leave 6/15 of 1.3, which is 0.52.
    world.runFrames(9);
    EXPECT_NEAR(tr.localScale().x, 1.3f * 6 / 15, 1e-4f);
    world.runFrames(6);
    EXPECT_EQ(tr.localScale().x, 0.0f);
}

TEST_F(SequenceTest, ChildDelayCountsInsideTheSequence) {
    bool done = false;
    tween::sequence(world).append(tween::localMoveX(tr, 1, 0.5f).setDelay(0.5f)).appendCallback([&] {
        done = true;
    });
    runSeconds(0.5);
    EXPECT_EQ(tr.localPosition().x, 0);
    // Delay and move together take 60 frames, so after 30 + 29 the callback must still be waiting
    // for one more.
    world.runFrames(29);
    EXPECT_FALSE(done);
    world.tick();
    EXPECT_TRUE(done);
    EXPECT_EQ(tr.localPosition().x, 1);
}

TEST_F(SequenceTest, SequenceDelayAndRestartLoops) {
    int laps = 0;
    tween::sequence(world)
        .append(tween::localMoveX(tr, 4, 0.5f).setEase(Ease::Linear))
        .appendCallback([&] { ++laps; })
        .setDelay(0.25f)
        .setLoops(3, LoopType::Restart);
    runSeconds(0.25);
    EXPECT_EQ(tr.localPosition().x, 0);
    // One second in, the delay has taken 0.25 s, the first lap 0.5 s and the second is halfway.
    // The delay counts once, before the first lap, so three laps end at 1.75 s.
    runSeconds(0.75);
    EXPECT_EQ(laps, 1);
    EXPECT_NEAR(tr.localPosition().x, 2, 1e-3f) << "the second lap replays from the start value";
    runSeconds(0.75);
    EXPECT_EQ(laps, 3);
    EXPECT_EQ(tr.localPosition().x, 4);
}

TEST_F(SequenceTest, YoyoSequencePlaysBackToItsStart) {
    tween::sequence(world)
        .append(tween::localMoveX(tr, 4, 0.5f).setEase(Ease::Linear))
        .append(tween::localMoveY(tr, 2, 0.5f).setEase(Ease::Linear))
        .setLoops(2, LoopType::Yoyo);
    runSeconds(1);
    EXPECT_EQ(tr.localPosition(), (Vec3{4, 2, 0}));
    // The way back undoes the steps in reverse order, so y returns to 0 while x still holds its
    // end value.
    runSeconds(0.5);
    EXPECT_EQ(tr.localPosition().x, 4);
    EXPECT_EQ(tr.localPosition().y, 0);
    runSeconds(0.5);
    EXPECT_EQ(tr.localPosition(), (Vec3{0, 0, 0}));
}

TEST_F(SequenceTest, KillWithCompleteRunsTheRestAtOnce) {
    Sequence s = tween::sequence(world);
    s.append(tween::localMoveX(tr, 4, 1.0f).onComplete(mark("move")))
        .appendCallback(mark("callback"))
        .append(tween::scale(tr, 3.0f, 1.0f))
        .onComplete(mark("sequence"))
        .onKill(mark("killed"));
    runSeconds(0.5);
    // The half-done move and the scale that has not begun both jump to their ends. The callbacks
    // run within this call in timeline order, with the sequence's completion and then its kill
    // callback last.
    s.kill(true);
    EXPECT_EQ(events, (std::vector<std::string>{"move@30", "callback@30", "sequence@30", "killed@30"}));
    EXPECT_EQ(tr.localPosition().x, 4);
    EXPECT_EQ(tr.localScale().x, 3);
    EXPECT_FALSE(s.isActive());
}

TEST_F(SequenceTest, KillWithoutCompleteLeavesEverythingWhereItIs) {
    Sequence s = tween::sequence(world);
    bool called = false;
    s.append(tween::localMoveX(tr, 4, 1.0f).setEase(Ease::Linear)).appendCallback([&] { called = true; });
    runSeconds(0.5);
    s.kill();
    runSeconds(1);
    // The move stops at half of 4, and the later callback is dropped although its time passes.
    EXPECT_NEAR(tr.localPosition().x, 2, 1e-3f);
    EXPECT_FALSE(called);
}

TEST_F(SequenceTest, ChildWhoseTargetDiesEndsSilentlyAndTheSequenceGoesOn) {
    GameObject* doomed = makeObject("doomed");
    bool childCallback = false, last = false;
    tween::sequence(world)
        .append(tween::localMoveX(doomed->transform(), 4, 0.5f).onComplete([&] { childCallback = true; }))
        .join(tween::localMoveX(tr, 4, 0.5f))
        .appendCallback([&] { last = true; });
    runSeconds(0.25);
    destroy(doomed);
    // The child's end time is reached without its target, so its completion is skipped, yet the
    // callback after it still comes on time.
    runSeconds(0.25);
    EXPECT_FALSE(childCallback);
    EXPECT_TRUE(last);
    EXPECT_EQ(tr.localPosition().x, 4);
}

TEST_F(SequenceTest, ATweenBelongsToOneSequence) {
    Tween t = tween::localMoveX(tr, 4, 0.5f);
    Sequence a = tween::sequence(world);
    Sequence b = tween::sequence(world);
    a.append(t);
    // The second append has no effect: b stays empty, and a keeps the tween with its 0.5 s.
    b.append(t);
    EXPECT_EQ(a.duration(), 0.5f);
    EXPECT_EQ(b.duration(), 0.0f);
}

}  // namespace
