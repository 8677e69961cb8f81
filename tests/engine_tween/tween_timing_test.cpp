/*
 * Pins down when tweens start, update, complete and stop, frame by frame. Frames(n) steps the
 * engine n times by 1/60 s, so a duration in seconds times 60 is the number of updates it takes.
 * Within a step the tweens run after the components' Update, which decides whether a new tween
 * moves in the same frame or the next. Values in mid-flight are compared with a tolerance, while
 * finished ones must equal the target exactly. The callbacks count into locals of the test by
 * reference, so the counts show both that a callback ran and that it did not run again.
 */
#include <gtest/gtest.h>

#include "tween_fixture.h"

using namespace eng;
using tween_test::TweenTest;

namespace {

// Starts a tween from its Update on the first frame, as game code does.
struct MovesOnFirstUpdate : Component {
    // Update runs each frame; without this flag each one would start another tween from wherever
    // the object had got to.
    bool done = false;
    void Update() override {
        if (done) return;
        done = true;
        tw::MoveX(object(), 1.0f, 1.0f);
    }
};

}  // namespace

TEST_F(TweenTest, OneSecondMoveIsHalfwayAfter30FramesAndExactlyThereAfter60) {
    Object* o = engine.CreateObject("Mover");
    int completed = 0, updates = 0;
    tw::Tween t = tw::Move(o, {2, -4, 1}, 1.0f).OnComplete([&] { ++completed; }).OnUpdate([&] { ++updates; });
    Frames(30);
    EXPECT_NEAR(o->Position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(o->Position().y, -2.0f, 1e-4f);
    EXPECT_NEAR(o->Position().z, 0.5f, 1e-4f);
    EXPECT_TRUE(t.IsActive());
    EXPECT_EQ(completed, 0);
    Frames(29);
    EXPECT_EQ(completed, 0);
    EXPECT_LT(o->Position().x, 2.0f);
    Frames(1);
    // Exact equality: the last update has to set the end value itself, not a sum of steps that
    // comes close to it.
    EXPECT_EQ(o->Position(), Vec3(2, -4, 1));
    EXPECT_EQ(completed, 1);
    // The completing frame counts as an update too, so there are 60 and not 59.
    EXPECT_EQ(updates, 60);
    EXPECT_FALSE(t.IsActive());
    EXPECT_TRUE(t.IsComplete());
    EXPECT_FALSE(tw::IsTweening(o));
    Frames(10);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(updates, 60);
    EXPECT_EQ(tweens().Count(), 0u);
}

TEST_F(TweenTest, FiftyStepsOfPointZeroTwoEndAOneSecondTween) {
    // 0.02f is a hair under 0.02: the sum of 50 steps is below 1 s in exact arithmetic.
    Object* o = engine.CreateObject("Mover");
    int completed = 0;
    tw::MoveX(o, 1.0f, 1.0f).OnComplete([&] { ++completed; });
    for (int i = 0; i < 50; ++i) engine.Step(0.02f);
    // Comparing the exact sum with 1 s would leave the tween running until a 51st step, so
    // completion has to allow for rounding.
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(o->Position().x, 1.0f);
}

TEST_F(TweenTest, ATweenStartedInUpdateMovesInTheSameFrame) {
    Object* o = engine.CreateObject("Mover");
    o->AddComponent<MovesOnFirstUpdate>();
    Frames(1);
    // One sixtieth of the way after a single frame shows that the tween was updated in the step
    // whose Update made it.
    EXPECT_NEAR(o->Position().x, 1.0f / 60.0f, 1e-6f);
    Frames(59);
    EXPECT_EQ(o->Position().x, 1.0f);
}

TEST_F(TweenTest, ATweenStartedByACompletionCallbackStartsInTheNextFrame) {
    Object* o = engine.CreateObject("Mover");
    int legs = 0;
    tw::MoveX(o, 1.0f, 0.5f).OnComplete([&] {
        ++legs;
        // The inner callback refers to the test's own counter, not to a copy in the outer
        // callback, so it still works once the first tween is gone.
        tw::MoveX(o, 2.0f, 0.5f).OnComplete([&] { ++legs; });
    });
    Frames(30);
    EXPECT_EQ(o->Position().x, 1.0f);  // the second leg has not moved yet
    EXPECT_EQ(legs, 1);
    Frames(1);
    // The first of 30 updates on the way from 1 to 2.
    EXPECT_NEAR(o->Position().x, 1.0f + 1.0f / 30.0f, 1e-5f);
    Frames(28);
    EXPECT_EQ(legs, 1);
    Frames(1);  // 30 updates of the second leg: the chain loses no time
    EXPECT_EQ(legs, 2);
    EXPECT_EQ(o->Position().x, 2.0f);
}

TEST_F(TweenTest, DelayCountsGameTimeAndTheStartIsReadWhenItHasPassed) {
    Object* o = engine.CreateObject("Mover");
    int completed = 0;
    tw::MoveX(o, 10.0f, 0.5f).SetDelay(0.5f).OnComplete([&] { ++completed; });
    Frames(10);
    EXPECT_EQ(o->Position().x, 0.0f);
    o->SetPosition(Vec2(4, 0));  // moved by someone else during the delay
    Frames(20);                  // 0.5 s: the delay has just passed
    EXPECT_NEAR(o->Position().x, 4.0f, 1e-3f);
    Frames(15);
    // Halfway from 4 to 10. A start read when the tween was made would be 0 and give 5 here.
    EXPECT_NEAR(o->Position().x, 7.0f, 1e-3f);
    Frames(14);
    EXPECT_EQ(completed, 0);
    Frames(1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(o->Position().x, 10.0f);
}

TEST_F(TweenTest, ZeroDurationCompletesAtItsFirstUpdateAndDelayedCallsFireOnTime) {
    Object* o = engine.CreateObject("Mover");
    tw::Tween jump = tw::MoveY(o, 3.0f, 0.0f);
    EXPECT_EQ(o->Position().y, 0.0f);  // nothing happens before the tweens phase
    int calls = 0;
    tw::DelayedCall(o, 0.25f, [&] { ++calls; });
    Frames(1);
    EXPECT_EQ(o->Position().y, 3.0f);
    EXPECT_FALSE(jump.IsActive());
    // 14 frames in all, about 0.233 s, which is still short of the delay.
    Frames(13);
    EXPECT_EQ(calls, 0);
    Frames(1);  // 15 frames = 0.25 s
    EXPECT_EQ(calls, 1);
    Frames(30);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, YoyoLegsRunBackwardsThroughTheEase) {
    Object* o = engine.CreateObject("Mover");
    int completed = 0;
    tw::MoveX(o, 1.0f, 1.0f).SetEase(tw::Ease::InQuad).SetLoops(3, tw::LoopType::Yoyo).OnComplete([&] {
        ++completed;
    });
    Frames(30);
    // InQuad squares the progress: 0.5 gives 0.25.
    EXPECT_NEAR(o->Position().x, 0.25f, 1e-4f);
    Frames(45);  // a quarter into the backward leg: InQuad(0.75)
    // The backward leg retraces the curve: 0.75 squared is 0.5625. Easing the way back as a fresh
    // forward move would give 1 - 0.0625 = 0.9375.
    EXPECT_NEAR(o->Position().x, 0.5625f, 1e-4f);
    Frames(45);  // the start of the third leg
    EXPECT_NEAR(o->Position().x, 0.0f, 1e-4f);
    Frames(30);
    EXPECT_NEAR(o->Position().x, 0.25f, 1e-4f);
    EXPECT_EQ(completed, 0);
    Frames(30);
    // Completion belongs to the whole set of loops, not to each leg, and an odd number of legs
    // ends at the target.
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(o->Position().x, 1.0f);
}

TEST_F(TweenTest, AnEvenNumberOfYoyoLegsEndsBackAtTheStart) {
    Object* o = engine.CreateObject("Mover");
    o->SetPosition(Vec2(-1, 0));
    tw::MoveX(o, 1.0f, 0.5f).SetLoops(2, tw::LoopType::Yoyo);
    Frames(60);
    EXPECT_EQ(o->Position().x, -1.0f);
    EXPECT_FALSE(tw::IsTweening(o));
}

TEST_F(TweenTest, RestartLoopsBeginEachLegFromTheStart) {
    Object* o = engine.CreateObject("Mover");
    int completed = 0;
    tw::MoveX(o, 1.0f, 1.0f).SetLoops(2).OnComplete([&] { ++completed; });
    Frames(90);
    // Frame 90 is halfway through the second leg. No loop type was given, so this also pins
    // restart as the default.
    EXPECT_NEAR(o->Position().x, 0.5f, 1e-4f);
    Frames(30);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(o->Position().x, 1.0f);
}

TEST_F(TweenTest, EndlessLoopsRunUntilKilled) {
    Object* o = engine.CreateObject("Paw");
    int completed = 0;
    tw::Tween t = tw::LocalRotate(o, 30.0f, 0.3f)
                      .SetEase(tw::Ease::InOutSine)
                      .SetLoops(-1, tw::LoopType::Yoyo)
                      .OnComplete([&] { ++completed; });
    // 10 s at 0.3 s a leg is more than 33 legs, enough for an error that grows with each turn to
    // leave the range checked below.
    Frames(600);
    EXPECT_TRUE(t.IsPlaying());
    EXPECT_GE(o->localRotation, 0.0f);
    EXPECT_LE(o->localRotation, 30.0f);
    t.Kill();
    Frames(1);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(tweens().Count(), 0u);
}

TEST_F(TweenTest, KillWithoutCompletingLeavesTheValueWhereItIs) {
    Object* o = engine.CreateObject("Mover");
    int completed = 0;
    tw::Tween t = tw::MoveX(o, 1.0f, 1.0f).OnComplete([&] { ++completed; });
    Frames(30);
    const float x = o->Position().x;
    t.Kill();
    Frames(60);
    // Exact equality with the value read before the kill: not even one further update may be
    // applied.
    EXPECT_EQ(o->Position().x, x);
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(t.IsActive());
    // This is what tells a killed tween from a finished one, since both are inactive.
    EXPECT_FALSE(t.IsComplete());
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEndAndCallsBackOnce) {
    Object* o = engine.CreateObject("Mover");
    o->SetPosition(Vec2(5, 0));
    int a = 0, b = 0, c = 0;
    tw::Tween mid = tw::MoveX(o, 1.0f, 1.0f).OnComplete([&] { ++a; });
    // Still waiting when KillAll comes at 0.5 s, so completing it means starting it first.
    tw::Tween delayed = tw::ScaleY(o, 3.0f, 1.0f).SetDelay(2.0f).OnComplete([&] { ++b; });
    tw::Tween yoyo = tw::LocalMoveY(o, 4.0f, 1.0f).SetLoops(2, tw::LoopType::Yoyo).OnComplete([&] { ++c; });
    Frames(30);
    tw::KillAll(o, true);
    EXPECT_EQ(o->Position().x, 1.0f);
    EXPECT_EQ(o->localScale.y, 3.0f);    // started at once to complete
    EXPECT_EQ(o->localPosition.y, 0.0f);  // two yoyo legs end where they began
    EXPECT_EQ(a + b + c, 3);
    // The tween has already ended, so completing it again must neither move the object nor call
    // back.
    mid.Kill(true);
    Frames(60);
    EXPECT_EQ(a + b + c, 3);
    EXPECT_TRUE(delayed.IsComplete());
    EXPECT_FALSE(tw::IsTweening(o));
}

TEST_F(TweenTest, PauseAndResumeAllTweensOfAnObject) {
    Object* o = engine.CreateObject("Mover");
    Object* other = engine.CreateObject("Other");
    tw::MoveX(o, 1.0f, 1.0f);
    // 0.6 s is 36 frames: 30 before the pause and 6 after the resume. Had the delay run on during
    // the pause, it would have fired there.
    tw::Tween delayed = tw::DelayedCall(o, 0.6f, [] {});
    tw::MoveX(other, 1.0f, 1.0f);
    Frames(30);
    tw::PauseAll(o);
    const float x = o->Position().x;
    Frames(30);
    EXPECT_EQ(o->Position().x, x);
    EXPECT_TRUE(delayed.IsActive());  // the delay does not run on either
    EXPECT_TRUE(tw::IsTweening(o));
    // With true, only tweens that are playing count, so paused ones are left out.
    EXPECT_FALSE(tw::IsTweening(o, true));
    EXPECT_EQ(other->Position().x, 1.0f);
    tw::ResumeAll(o);
    EXPECT_TRUE(tw::IsTweening(o, true));
    Frames(6);
    EXPECT_FALSE(delayed.IsActive());
    Frames(24);
    EXPECT_EQ(o->Position().x, 1.0f);
}

TEST_F(TweenTest, DestroyingTheObjectKillsItsTweensWithoutCompleting) {
    Object* parent = engine.CreateObject("Parent");
    Object* child = engine.CreateObject("Child", parent);
    int completed = 0;
    float last = 0;
    tw::Tween t = tw::Move(child, {3, 3}, 1.0f).OnComplete([&] { ++completed; });
    // The callback touches only a local, but the tween belongs to the parent and so has to end
    // with it.
    tw::Value(parent, 0.0f, 1.0f, 1.0f, [&](float v) { last = v; }).OnComplete([&] { ++completed; });
    Frames(30);
    parent->Destroy();
    Frames(1);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(tweens().Count(), 0u);
    // Read after the step, because the tweens phase of that frame still runs before the
    // destruction and may call back once more.
    const float seen = last;
    Frames(60);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(last, seen);
}

TEST_F(TweenTest, CallbacksMayKillAndStartTweensOfTheirObject) {
    Object* o = engine.CreateObject("Mover");
    int completed = 0, updates = 0;
    // Every tween's callback kills all of the object's tweens, completing them, which runs the others'
    // callbacks in turn.
    for (int i = 0; i < 4; ++i)
        tw::LocalMoveX(o, float(i + 1), 0.5f).SetDelay(0.1f * float(i)).OnComplete([&] {
            ++completed;
            tw::KillAll(o, true);
            tw::ScaleX(o, 2.0f, 0.1f);
        });
    tw::Value(o, 0.0f, 1.0f, 1.0f, [&](float) {
        // Kills the very tween whose callback is running, along with the four others. At frame 3
        // none of those has reached its end, so no completion may be counted.
        if (++updates == 3) tw::KillAll(o);
    });
    Frames(2);
    EXPECT_EQ(updates, 2);
    Frames(1);
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(completed, 0);  // killed without completing
    EXPECT_FALSE(tw::IsTweening(o));

    tw::LocalMoveX(o, 1.0f, 0.1f).OnComplete([&] {
        ++completed;
        // Completes the y tween from inside this callback, and that tween's callback calls KillAll
        // once more. The x tween is already completing and must not be called a second time, which
        // is why the count is 2.
        tw::KillAll(o, true);
        // Started after KillAll on purpose of order: before it, the scale would be completed at
        // once along with the rest.
        tw::ScaleX(o, 2.0f, 0.1f);
    });
    tw::LocalMoveY(o, 1.0f, 0.5f).OnComplete([&] {
        ++completed;
        tw::KillAll(o, true);
    });
    Frames(6);
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(o->localPosition, Vec3(1, 1, 0));
    EXPECT_TRUE(tw::IsTweening(o));  // the scale started by the first callback
    Frames(6);
    EXPECT_EQ(o->localScale.x, 2.0f);
}

TEST_F(TweenTest, SettersChainAndRelativeEndsAreOffsetsFromTheStart) {
    Object* o = engine.CreateObject("Mover");
    o->SetPosition(Vec3(1, 1, 0));
    tw::MoveX(o, 2.0f, 0.5f).SetRelative();
    tw::LocalRotate(o, -90.0f, 0.5f).SetRelative().SetDelay(0.25f);
    Frames(14);
    // Set at frame 14, while the delay passes at frame 15. The relative end is then 10 - 90 = -80,
    // not -90.
    o->localRotation = 10.0f;  // just before the delay passes
    Frames(46);
    EXPECT_EQ(o->Position().x, 3.0f);
    EXPECT_EQ(o->localRotation, -80.0f);
}

TEST_F(TweenTest, HandlesOutliveTheirTweensAndTheEngine) {
    // Declared outside the block so that the handle outlives the inner engine.
    tw::Tween kept, empty;
    {
        Engine e(tween_test::Quiet());
        Object* o = e.CreateObject("A");
        kept = tw::MoveX(o, 1.0f, 1.0f);  // adds the module on first use
        EXPECT_NE(e.Module<Tweens>(), nullptr);
        e.Step(tween_test::kFrame);
        EXPECT_TRUE(kept.IsActive());
    }
    // From here on the handle must notice that its engine is gone and do nothing, without reaching
    // into it.
    EXPECT_FALSE(kept.IsActive());
    kept.Kill(true);
    kept.Pause();
    empty.SetEase(tw::Ease::OutBack).SetLoops(2).Kill();
    EXPECT_FALSE(empty.IsActive());
}

TEST_F(TweenTest, TweeningANullObjectLogsAnError) {
    tw::Tween t = tw::Move(nullptr, {1, 1}, 1.0f);
    EXPECT_FALSE(t.Valid());
    ASSERT_FALSE(engine.LogLines().empty());
    // There is no object through which to find an engine, yet the message has to arrive in this
    // one's log.
    EXPECT_EQ(engine.LogLines().back(), "ERROR: tween Move: no object to tween");
}
