/*
 * Checks when coroutine sequences and timed invokes resume, and what stops them. The sequences
 * leave marks, some with the frame number, while the tests step the engine by hand and compare the
 * marks. A started routine runs at once up to its first wait and then resumes inside Step; it can
 * end by finishing, by a stop through its handle or with its owner's object.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"

using namespace eng;

namespace {

constexpr float kDt = 1.0f / 60.0f;

EngineConfig Quiet() {
    EngineConfig c;
    c.echoLog = false;
    return c;
}

struct Seq : Component {
    std::vector<std::string> marks;
    // The text is taken by value so that the coroutine still has it after the wait.
    Routine WaitThenMark(double s, std::string m) {
        co_await WaitSeconds(s);
        marks.push_back(m + "@" + std::to_string(engine().FrameCount()));
    }
    Routine FrameSteps() {
        marks.push_back("a@" + std::to_string(engine().FrameCount()));
        co_await NextFrame();
        marks.push_back("b@" + std::to_string(engine().FrameCount()));
        co_await EndOfFrame();
        marks.push_back("c@" + std::to_string(engine().FrameCount()));
    }
    Routine Child() {
        co_await WaitSeconds(0.5);
        marks.push_back("child");
    }
    Routine Parent() {
        co_await Child();
        marks.push_back("parent");
    }
    Routine Forever() {
        for (;;) {
            // Each lap has to suspend here; without a wait the loop would never return control to
            // the engine.
            co_await NextFrame();
            marks.push_back("tick");
        }
    }
    Routine Sets(bool* flag) {
        *flag = true;
        // Makes this a coroutine, so the write above waits for the routine to be started.
        co_return;
    }
};

// Checks which phase end-of-frame waits resume in: after tweens, before destruction.
struct PhaseProbe : Component {
    std::vector<std::string>* log = nullptr;
    Routine Run() {
        co_await EndOfFrame();
        log->push_back("end-of-frame");
    }
};

}  // namespace

TEST(Routines, WaitsAreMeasuredInGameTime) {
    Engine e(Quiet());
    auto* s = e.CreateObject("S")->AddComponent<Seq>();
    s->StartRoutine(s->WaitThenMark(0.5, "half"));
    // 29 frames reach about 0.483 s, just short of the wait.
    for (int i = 0; i < 29; ++i) e.Step(kDt);
    EXPECT_TRUE(s->marks.empty());
    e.Step(kDt);  // game time reaches 0.5 in frame 30
    EXPECT_EQ(s->marks, (std::vector<std::string>{"half@30"}));
}

TEST(Routines, StartRunsToTheFirstWaitThenFramesAndEndOfFrame) {
    Engine e(Quiet());
    auto* s = e.CreateObject("S")->AddComponent<Seq>();
    s->StartRoutine(s->FrameSteps());
    EXPECT_EQ(s->marks, (std::vector<std::string>{"a@0"}));
    // The end-of-frame wait made during this step is served in the same step, hence c@1 and not
    // c@2.
    e.Step(kDt);
    EXPECT_EQ(s->marks, (std::vector<std::string>{"a@0", "b@1", "c@1"}));
}

TEST(Routines, EndOfFrameComesAfterTweensAndBeforeRender) {
    Engine e(Quiet());
    std::vector<std::string> log;
    e.AddHook(Phase::Tweens, [&] { log.push_back("tweens"); });
    e.AddHook(Phase::Render, [&] { log.push_back("render"); });
    auto* p = e.CreateObject("P")->AddComponent<PhaseProbe>();
    p->log = &log;
    p->StartRoutine(p->Run());
    e.Step(kDt);
    EXPECT_EQ(log, (std::vector<std::string>{"tweens", "end-of-frame", "render"}));
}

TEST(Routines, AwaitingAnotherSequenceContinuesWhenItEnds) {
    Engine e(Quiet());
    auto* s = e.CreateObject("S")->AddComponent<Seq>();
    RoutineHandle h = s->StartRoutine(s->Parent());
    EXPECT_TRUE(h.Running());
    // The child's 0.5 s end in frame 30, and the parent goes on in that same frame.
    for (int i = 0; i < 30; ++i) e.Step(kDt);
    EXPECT_EQ(s->marks, (std::vector<std::string>{"child", "parent"}));
    EXPECT_FALSE(h.Running());
}

TEST(Routines, StopWithTheOwnersObjectAndByHand) {
    Engine e(Quiet());
    Object* o = e.CreateObject("S");
    auto* s = o->AddComponent<Seq>();
    // A second owner shows that destroying one object leaves the other's routine running.
    auto* keeper = e.CreateObject("K")->AddComponent<Seq>();
    RoutineHandle owned = s->StartRoutine(s->Forever());
    RoutineHandle other = keeper->StartRoutine(keeper->Forever());
    e.Step(kDt);
    EXPECT_EQ(s->marks.size(), 1u);
    o->Destroy();
    e.Step(kDt);  // still ticks in the frame of its destruction
    // The first component is freed by now, so only its handle may be asked.
    EXPECT_FALSE(owned.Running());
    EXPECT_TRUE(other.Running());
    other.Stop();
    // The keeper ticked in the first two steps; this third one adds nothing after Stop.
    e.Step(kDt);
    EXPECT_EQ(keeper->marks.size(), 2u);
    EXPECT_EQ(e.routines().Count(), 0u);
}

// The inner braces destroy the unstarted routine before the step, so its body never runs.
TEST(Routines, AnUnstartedSequenceDoesNothing) {
    Engine e(Quiet());
    auto* s = e.CreateObject("S")->AddComponent<Seq>();
    bool ran = false;
    { Routine dropped = s->Sets(&ran); }
    e.Step(kDt);
    EXPECT_FALSE(ran);
    EXPECT_EQ(e.routines().Count(), 0u);
}

TEST(Routines, InvokesRunOnTimeAndCancel) {
    Engine e(Quiet());
    auto* s = e.CreateObject("S")->AddComponent<Seq>();
    int once = 0, repeated = 0;
    s->Invoke([&] { ++once; }, 0.1f);
    s->InvokeRepeating([&] { ++repeated; }, 0.0f, 0.25f);
    for (int i = 0; i < 60; ++i) e.Step(kDt);  // one second
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeated, 5);  // at 0, 0.25, 0.5, 0.75, 1.0
    // The one-shot invoke has already run, so the repeating one is what is still pending.
    EXPECT_TRUE(s->IsInvoking());
    s->StopAllRoutines();
    EXPECT_TRUE(s->IsInvoking()) << "stopping routines leaves invokes alone";
    s->CancelInvoke();
    for (int i = 0; i < 60; ++i) e.Step(kDt);
    EXPECT_EQ(repeated, 5);
}
