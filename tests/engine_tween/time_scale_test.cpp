// The speed of play: at a scale below 1 the frame time, the physics steps, the routines' waits and
// the tweens all slow together, while the game clock (and so the log's time) runs on as before.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/component.h"
#include "tween_fixture.h"

using namespace eng;

namespace {

struct Waiter : Component {
    double wokeAt = -1;
    Routine WaitOne() {
        co_await WaitSeconds(1);
        wokeAt = engine().Time();
    }
};

}  // namespace

TEST(TimeScale, ASlowerScaleStretchesWaitsTweensAndPhysicsButNotTheGameClock) {
    struct Case {
        float scale;
        double seconds;  // of game time for one second of play
    };
    for (Case c : {Case{1, 1}, Case{0.75f, 4.0 / 3.0}, Case{0.5f, 2}}) {
        SCOPED_TRACE(c.scale);
        Engine e(tween_test::Quiet());
        e.AddModule<Tweens>();
        int steps = 0;
        e.AddPhysicsHook([&](float) { ++steps; });
        Object* o = e.CreateObject("Mover");
        auto* w = o->AddComponent<Waiter>();
        e.SetTimeScale(c.scale);
        tw::MoveX(o, 1.0f, 1.0f);
        w->StartRoutine(w->WaitOne());
        const int frames = int(std::lround(c.seconds * 60));
        for (int i = 0; i < frames - 1; ++i) e.Step(tween_test::kFrame);
        EXPECT_LT(o->Position().x, 1.0f) << "the tween is not done a frame early";
        EXPECT_LT(w->wokeAt, 0);
        e.Step(tween_test::kFrame);
        EXPECT_NEAR(o->Position().x, 1.0f, 1e-4f);
        EXPECT_NEAR(w->wokeAt, c.seconds, 1e-6) << "the wait ends on the game clock's 1/scale seconds";
        EXPECT_NEAR(e.Time(), c.seconds, 1e-6);
        EXPECT_NEAR(e.ScaledTime(), 1.0, 1e-6);
        EXPECT_NEAR(steps, 50, 1) << "50 physics steps per second of play";
        EXPECT_NEAR(e.DeltaTime(), tween_test::kFrame * c.scale, 1e-7);
    }
}

TEST(TimeScale, OutsideItsRangeMeansFullSpeed) {
    Engine e(tween_test::Quiet());
    for (float bad : {0.0f, -1.0f, 100.0f}) {
        e.SetTimeScale(bad);
        EXPECT_FLOAT_EQ(e.TimeScale(), 1) << bad;
    }
}
