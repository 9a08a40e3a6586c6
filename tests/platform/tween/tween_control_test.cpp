// Killing, completing and pausing tweens, and what happens when their target goes away.
#include "tween_fixture.h"

using namespace wex;
using namespace wex::testing;

namespace {

class TweenControlTest : public TweenTest {};

TEST_F(TweenControlTest, KillWithoutCompleteStopsWhereItIs) {
    bool completed = false, killed = false;
    Tween t = tween::localMoveX(tr, 10, 1.0f).setEase(Ease::Linear).onComplete([&] { completed = true; });
    // The kill callback runs on any of the kills made here by hand, while completion is reported
    // only when asked for.
    t.onKill([&] { killed = true; });
    runSeconds(0.5);
    t.kill();
    runSeconds(1);
    EXPECT_NEAR(tr.localPosition().x, 5, 1e-3f);
    EXPECT_FALSE(completed);
    EXPECT_TRUE(killed);
    EXPECT_FALSE(t.isActive());
}

TEST_F(TweenControlTest, KillWithCompleteJumpsToTheEnd) {
    bool completed = false;
    Tween t =
        tween::localMoveX(tr, 10, 1.0f).setLoops(3, LoopType::Yoyo).onComplete([&] { completed = true; });
    runSeconds(0.5);
    // Killed in the first of three yoyo loops, the tween takes the value at the end of the last
    // one. Forward, back and forward ends at 10, where an even number of loops would end at 0.
    t.kill(true);
    EXPECT_EQ(tr.localPosition().x, 10);
    EXPECT_TRUE(completed);
}

TEST_F(TweenControlTest, CompletingBeforeTheStartStillUsesTheCurrentValue) {
    tr.setLocalPosition(Vec3{2, 0, 0});
    Tween t = tween::localMoveX(tr, 3, 1.0f).setRelative().setDelay(5);
    // The delay has not run out, so the start value has to be taken now: 2 plus the relative 3
    // gives 5.
    t.complete();
    EXPECT_EQ(tr.localPosition().x, 5);
}

TEST_F(TweenControlTest, CompletingAnEndlessTweenEndsItsCurrentLoop) {
    bool completed = false;
    Tween t = tween::localRotate(tr, 359, 6.0f).setRelative().setEase(Ease::Linear).setLoops(-1);
    t.onComplete([&] { completed = true; });
    // Seven seconds is one second into the second loop. An endless tween has no last loop to jump
    // to, so completing it uses the end of the current one.
    runSeconds(7);
    t.kill(true);
    EXPECT_EQ(tr.localRotation(), 359);
    EXPECT_TRUE(completed);
}

TEST_F(TweenControlTest, HandlesStaySafeAfterTheTweenEnded) {
    Tween t = tween::localMoveX(tr, 1, 0.1f);
    runSeconds(0.2);
    EXPECT_FALSE(t.isActive());
    EXPECT_FALSE(t.isPlaying());
    t.kill(true);
    t.pause();
    // The setters must still return something that can be chained, and the completion callback
    // must not be kept for a tween that has ended.
    t.setEase(Ease::InBack).onComplete([] { FAIL(); });
    runSeconds(0.2);
    Tween empty;
    EXPECT_FALSE(empty.isActive());
    empty.kill();
}

TEST_F(TweenControlTest, KillTweensOfATargetLeavesOthersRunning) {
    GameObject* other = makeObject("other");
    auto& img = go->AddComponent<FakeImage>();
    int completions = 0;
    tween::localMoveX(tr, 10, 1.0f).onComplete([&] { ++completions; });
    tween::scale(tr, 2.0f, 1.0f).onComplete([&] { ++completions; });
    tween::fade(img, 0.0f, 1.0f);
    Tween keep = tween::localMoveX(other->transform(), 10, 1.0f);
    runSeconds(0.5);
    // The count covers the two tweens on the transform. The fade belongs to the image component,
    // which is a target of its own.
    EXPECT_EQ(tween::killTweensOf(tr), 2);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(keep.isActive());
    runSeconds(0.5);
    EXPECT_LT(tr.localPosition().x, 10);
    EXPECT_EQ(img.color().a, 0.0f) << "a tween on another component of the object runs on";
    EXPECT_EQ(other->transform().localPosition().x, 10);
}

TEST_F(TweenControlTest, KillTweensOfATargetWithComplete) {
    int completions = 0;
    tween::localMoveX(tr, 10, 1.0f).onComplete([&] { ++completions; });
    tween::localMoveY(tr, 10, 1.0f).onComplete([&] { ++completions; });
    // No frame has run yet, so completing must start both tweens as well as end them.
    EXPECT_EQ(tween::killTweensOf(tr, true), 2);
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(tr.localPosition(), (Vec3{10, 10, 0}));
}

TEST_F(TweenControlTest, KillTweensOfReachesIntoSequences) {
    GameObject* other = makeObject("other");
    Sequence s = tween::sequence(world);
    s.append(tween::localMoveX(tr, 10, 1.0f)).join(tween::localMoveX(other->transform(), 10, 1.0f));
    runSeconds(0.5);
    // Only the child on this target is killed. The sequence keeps running and brings the joined
    // child to its end.
    EXPECT_EQ(tween::killTweensOf(tr), 1);
    float frozen = tr.localPosition().x;
    runSeconds(0.5);
    EXPECT_EQ(tr.localPosition().x, frozen);
    EXPECT_EQ(other->transform().localPosition().x, 10);
}

TEST_F(TweenControlTest, PauseAndPlayByTarget) {
    Tween t = tween::localMoveX(tr, 10, 1.0f).setEase(Ease::Linear);
    runSeconds(0.5);
    EXPECT_EQ(tween::pauseTweensOf(tr), 1);
    // A paused tween is still active but not playing, so the two queries differ here.
    EXPECT_TRUE(t.isActive());
    EXPECT_FALSE(t.isPlaying());
    runSeconds(2);
    EXPECT_NEAR(tr.localPosition().x, 5, 1e-3f);
    EXPECT_EQ(tween::playTweensOf(tr), 1);
    EXPECT_TRUE(t.isPlaying());
    // The 2 s spent paused do not count, so the remaining half of the move still needs its full
    // 0.5 s.
    runSeconds(0.5);
    EXPECT_EQ(tr.localPosition().x, 10);
}

TEST_F(TweenControlTest, PausedHandleResumesWhereItStopped) {
    Tween t = tween::localMoveX(tr, 10, 1.0f).setEase(Ease::Linear);
    runSeconds(0.25);
    t.pause();
    runSeconds(1);
    t.play();
    runSeconds(0.25);
    // A quarter second before the pause and one after it make half of the move.
    EXPECT_NEAR(tr.localPosition().x, 5, 1e-3f);
}

TEST_F(TweenControlTest, DestroyedTargetEndsSilently) {
    GameObject* doomed = makeObject("doomed");
    auto& img = doomed->AddComponent<FakeImage>();
    int callbacks = 0;
    auto count = [&] { ++callbacks; };
    Tween move = tween::localMoveX(doomed->transform(), 5, 1.0f).onComplete(count).onKill(count);
    Tween fade = tween::fade(img, 0.0f, 1.0f).onUpdate(count).onKill(count);
    Tween shake = tween::shakePosition(doomed->transform(), 1.0f, 1.0f).onComplete(count);
    // The delay is longer than the time before the object is destroyed, so this covers a tween
    // that has not yet begun.
    Tween path = tween::path(doomed->transform(), {{1, 1, 0}}, 1.0f).setDelay(0.5f).onComplete(count);
    runSeconds(0.25);
    // Taken before the destroy, because the fade's update callback has been counting since the
    // first frame.
    int before = callbacks;
    destroy(doomed);
    world.tick();  // freed at the end of this frame
    runSeconds(1);
    EXPECT_EQ(callbacks, before + 1) << "only the fade's update of the frame the object was destroyed in";
    EXPECT_FALSE(move.isActive());
    EXPECT_FALSE(fade.isActive());
    EXPECT_FALSE(shake.isActive());
    EXPECT_FALSE(path.isActive());
    EXPECT_EQ(tweens(world).activeCount(), 0u);
    // Handles of tweens that ended with their target must still accept these calls.
    move.kill(true);
    fade.complete();
}

TEST_F(TweenControlTest, DestroyedComponentEndsItsTweensOnly) {
    auto& img = go->AddComponent<FakeImage>();
    Tween fade = tween::fade(img, 0.0f, 1.0f);
    Tween move = tween::localMoveX(tr, 5, 1.0f);
    runSeconds(0.25);
    // Tweens follow the component they act on, not its game object, so the move on the transform
    // goes on to its end.
    destroy(&img);
    runSeconds(1);
    EXPECT_FALSE(fade.isActive());
    EXPECT_EQ(tr.localPosition().x, 5);
}

TEST_F(TweenControlTest, ValueTweenTiedToATargetEndsWithIt) {
    GameObject* doomed = makeObject("doomed");
    int written = 0;
    // A value tween knows only its getter and setter. Naming a target ties it to that object's
    // life, without which it would go on writing after the object is gone.
    Tween t = tween::to(
                  world, [] { return 0; }, [&](int v) { written = v; }, 100, 1.0f)
                  .setTarget(doomed->transform());
    runSeconds(0.5);
    destroy(doomed);
    world.tick();  // the object lives to the end of the frame it was destroyed in
    // Read after the extra tick, since that frame may still write a value.
    int seen = written;
    runSeconds(1);
    EXPECT_EQ(written, seen);
    EXPECT_FALSE(t.isActive());
}

TEST_F(TweenControlTest, KillingFromInsideACallbackIsSafe) {
    // Declared first so that the callback can capture both by reference. They are assigned before
    // a frame runs.
    Tween a, b;
    // This tween was made first and updates first, so it stops the other before that one has moved
    // anything, then ends itself from within its own update.
    a = tween::localMoveX(tr, 5, 1.0f).onUpdate([&] {
        b.kill();
        a.kill();
    });
    b = tween::localMoveY(tr, 5, 1.0f);
    runSeconds(1);
    EXPECT_FALSE(a.isActive());
    EXPECT_FALSE(b.isActive());
    EXPECT_EQ(tr.localPosition().y, 0) << "killed before its first frame";
}

TEST_F(TweenControlTest, TweensDieWithTheirWorld) {
    // Held by pointer so that the world can be destroyed while the flag its callback writes to is
    // still alive.
    auto w = std::make_unique<World>();
    GameObject* g = w->createObject("g");
    bool called = false;
    tween::localMoveX(g->transform(), 3, 1.0f).onKill([&] { called = true; });
    w->runFrames(5);
    w.reset();
    // Tearing down the world drops its tweens without running their kill callbacks.
    EXPECT_FALSE(called);
}

}  // namespace
