#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tween_fixture.h"

using namespace eng;
using tween_test::TweenTest;

namespace {

// Runs timed sequences that wait for tweens and notes what happened when.
struct Sequencer : Component {
    std::vector<std::string> events;
    Object* target = nullptr;
    tw::Tween tween;

    void Note(const std::string& what) { events.push_back(what + "@" + std::to_string(engine().FrameCount())); }

    Routine MoveThenScale() {
        co_await tw::MoveX(target, 1.0f, 1.0f).OnComplete([this] { Note("moved"); });
        Note("after move");
        co_await tw::Scale(target, 2.0f, 0.5f);
        Note("after scale");
    }
    Routine AwaitHeld() {
        co_await tween;
        Note("resumed");
    }
};

// Notes the end-of-frame phase, to show where the awaiting sequence resumed.
struct EndOfFrameMark : Component {
    Sequencer* seq = nullptr;
    Routine Watch() {
        for (;;) {
            co_await EndOfFrame();
            if (!seq->events.empty() && seq->events.back().rfind("end", 0) != 0) seq->Note("end");
        }
    }
};

}  // namespace

TEST_F(TweenTest, AwaitingATweenResumesRightAfterItsCompletionInTheTweensPhase) {
    Object* o = engine.CreateObject("Director");
    auto* seq = o->AddComponent<Sequencer>();
    auto* mark = o->AddComponent<EndOfFrameMark>();
    mark->seq = seq;
    seq->target = engine.CreateObject("Actor");
    seq->StartRoutine(seq->MoveThenScale());
    mark->StartRoutine(mark->Watch());
    Frames(59);
    EXPECT_TRUE(seq->events.empty());
    Frames(1);
    EXPECT_EQ(seq->events, (std::vector<std::string>{"moved@60", "after move@60", "end@60"}));
    // The scale made by the resumed sequence starts in the next frame and takes its 30 frames.
    Frames(29);
    EXPECT_EQ(seq->events.size(), 3u);
    Frames(1);
    EXPECT_EQ(seq->events.back(), "end@90");
    EXPECT_EQ(seq->events[3], "after scale@90");
    EXPECT_EQ(seq->target->localScale, Vec2(2, 2));
}

TEST_F(TweenTest, AwaitingAKilledTweenResumesInTheNextTweensPhase) {
    Object* o = engine.CreateObject("Director");
    auto* seq = o->AddComponent<Sequencer>();
    Object* actor = engine.CreateObject("Actor");
    seq->tween = tw::MoveX(actor, 1.0f, 1.0f);
    seq->StartRoutine(seq->AwaitHeld());
    Frames(10);
    seq->tween.Kill();
    EXPECT_TRUE(seq->events.empty());  // a kill never runs the waiting code on the spot
    Frames(1);
    EXPECT_EQ(seq->events, (std::vector<std::string>{"resumed@11"}));

    // The awaited tween's object is destroyed: the sequence on another object goes on.
    seq->events.clear();
    seq->tween = tw::Rotate(actor, 90.0f, 1.0f);
    seq->StartRoutine(seq->AwaitHeld());
    actor->Destroy();
    Frames(1);  // killed in the destruction step, after this frame's tweens phase
    EXPECT_TRUE(seq->events.empty());
    Frames(1);
    EXPECT_EQ(seq->events, (std::vector<std::string>{"resumed@13"}));
}

TEST_F(TweenTest, AwaitingAnEndedOrEmptyHandleDoesNotWait) {
    Object* o = engine.CreateObject("Director");
    auto* seq = o->AddComponent<Sequencer>();
    seq->StartRoutine(seq->AwaitHeld());  // empty handle
    EXPECT_EQ(seq->events, (std::vector<std::string>{"resumed@0"}));
    seq->tween = tw::MoveX(o, 1.0f, 0.0f);
    Frames(1);
    seq->StartRoutine(seq->AwaitHeld());
    EXPECT_EQ(seq->events.back(), "resumed@1");
}

TEST_F(TweenTest, AStoppedSequenceIsNotResumedByItsTween) {
    Object* director = engine.CreateObject("Director");
    auto* seq = director->AddComponent<Sequencer>();
    Object* actor = engine.CreateObject("Actor");
    seq->tween = tw::MoveX(actor, 1.0f, 0.5f);
    seq->StartRoutine(seq->AwaitHeld());
    Frames(10);
    auto* other = engine.CreateObject("Other")->AddComponent<Sequencer>();
    other->tween = seq->tween;
    other->StartRoutine(other->AwaitHeld());
    director->Destroy();
    Frames(20);
    EXPECT_EQ(actor->Position().x, 1.0f);
    EXPECT_EQ(other->events, (std::vector<std::string>{"resumed@30"}));
}
