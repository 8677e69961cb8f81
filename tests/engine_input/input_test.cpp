// The Input module: per-frame touch phases, one-frame edges, the pointer derived from the first
// finger, keys and sensors.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"

using namespace eng;

namespace {

// Drives the engine by hand, with no real device: each test queues synthetic events through the
// Feed calls, steps one frame, then reads the state the Input module publishes. Fed events stay
// invisible until the next Input phase, so the order is feed, Frame, read. An edge must be read
// before the next Frame, which clears it. The later tests go past the module itself, to key names,
// the shortcuts components use to read the finger, and frame-rate independent smoothing.
constexpr float kFrame = 1.0f / 60.0f;

// GoogleTest builds a new fixture for each test, so no finger or key state carries over. The
// engine must be declared before input, because members initialise in declaration order and input
// is bound to the module that engine creates.
struct InputFixture : ::testing::Test {
    Engine engine{Quiet()};
    Input& input = engine.AddModule<Input>();
    // Static, so it can supply the config while the fixture is still being constructed, and can
    // also configure a second engine inside a test.
    static EngineConfig Quiet() {
        EngineConfig c;
        c.echoLog = false;
        return c;
    }
    void Frame() { engine.Step(kFrame); }
};

// The pointer's edges and state as one readable string: "held/down/up".
std::string PointerState(const Input& in) {
    // Button 0 is the one driven by touches. A press reads "HD-" in its first frame, "H--" while
    // held, and "--U" in the release frame, when it no longer counts as held.
    return std::string(in.GetPointerButton(0) ? "H" : "-") + (in.GetPointerButtonDown(0) ? "D" : "-") +
           (in.GetPointerButtonUp(0) ? "U" : "-");
}

}  // namespace

TEST_F(InputFixture, FedEventsShowOnlyInTheNextInputPhase) {
    input.FeedTouchDown(0, {100, 200});
    EXPECT_EQ(input.TouchCount(), 0);
    EXPECT_FALSE(input.GetPointerButton(0));
    Frame();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input.PointerPosition(), Vec2(100, 200));
}

TEST_F(InputFixture, TouchPhasesAndDeltasAcrossFrames) {
    input.FeedTouchDown(3, {10, 10});
    Frame();
    // GetTouch takes an index into the current touches, not a finger id: finger 3 is the only
    // touch, so it sits at index 0.
    EXPECT_EQ(input.GetTouch(0).fingerId, 3);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    Frame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(input.GetTouch(0).deltaPosition, Vec2(0, 0));
    // Two moves in one frame add up to one delta.
    input.FeedTouchMove(3, {15, 10});
    input.FeedTouchMove(3, {20, 14});
    Frame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    // The delta runs from the last frame's position, not the last event: (20, 14) minus (10, 10)
    // is (10, 4).
    EXPECT_EQ(input.GetTouch(0).deltaPosition, Vec2(10, 4));
    EXPECT_EQ(input.GetTouch(0).position, Vec2(20, 14));
    Frame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
    input.FeedTouchUp(3, {22, 14});
    Frame();
    // A lifted finger stays listed for one frame as Ended, so its last movement can still be read:
    // 22 - 20 = 2 along x. It is gone a frame later.
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(input.GetTouch(0).deltaPosition, Vec2(2, 0));
    Frame();
    EXPECT_EQ(input.TouchCount(), 0);
}

// A tap shorter than a frame must not be lost. The release is held back a frame, so code polling
// once per frame sees both edges.
TEST_F(InputFixture, DownAndUpInOneFrameGiveBeganThenEnded) {
    input.FeedTouchDown(0, {50, 60});
    input.FeedTouchMove(0, {55, 60});
    input.FeedTouchUp(0, {55, 60});
    Frame();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(PointerState(input), "HD-");
    Frame();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(PointerState(input), "--U");
    Frame();
    EXPECT_EQ(input.TouchCount(), 0);
    EXPECT_EQ(PointerState(input), "---");
}

// A touch has one phase per frame, so the release is shown first and the new press, with its own
// position, waits for the following frame.
TEST_F(InputFixture, ReleaseAndNewPressOfTheSameFingerInOneFrameAreSplit) {
    input.FeedTouchDown(0, {1, 1});
    Frame();
    input.FeedTouchUp(0, {1, 1});
    input.FeedTouchDown(0, {9, 9});
    Frame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(PointerState(input), "--U");
    Frame();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input.GetTouch(0).position, Vec2(9, 9));
    EXPECT_EQ(PointerState(input), "HD-");
}

TEST_F(InputFixture, EdgesLastExactlyOneFrame) {
    std::vector<std::string> seen;
    input.FeedTouchDown(0, {1, 1});
    for (int i = 0; i < 3; ++i) {
        Frame();
        seen.push_back(PointerState(input));
    }
    // Fed after the third frame, so the release shows in the fourth entry and the fifth is idle.
    input.FeedTouchUp(0, {1, 1});
    for (int i = 0; i < 2; ++i) {
        Frame();
        seen.push_back(PointerState(input));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"HD-", "H--", "H--", "--U", "---"}));
}

TEST_F(InputFixture, PointerFollowsTheFirstFingerOnly) {
    input.FeedTouchDown(0, {10, 10});
    Frame();
    input.FeedTouchDown(1, {300, 300});
    input.FeedTouchMove(0, {20, 30});
    Frame();
    EXPECT_EQ(input.TouchCount(), 2);
    EXPECT_EQ(input.PointerPosition(), Vec2(20, 30));
    EXPECT_FALSE(input.GetPointerButtonDown(0));  // a second finger is no new press
    // The first finger lifts: the pointer is released even though another finger stays down.
    input.FeedTouchUp(0, {20, 30});
    Frame();
    EXPECT_EQ(PointerState(input), "--U");
    Frame();
    // Finger 1 is still down but does not inherit the pointer, which would otherwise jump to (300,
    // 300).
    EXPECT_EQ(PointerState(input), "---");
    EXPECT_EQ(input.PointerPosition(), Vec2(20, 30));  // stays where it was last seen
    EXPECT_EQ(input.TouchCount(), 1);
    // The next finger that goes down is the pointer again.
    input.FeedTouchDown(2, {40, 50});
    // Finger 1 is still held here too; a new press claims the free pointer even though it is not
    // the only finger.
    Frame();
    EXPECT_EQ(PointerState(input), "HD-");
    EXPECT_EQ(input.PointerPosition(), Vec2(40, 50));
}

TEST_F(InputFixture, PointerWorldPositionUsesTheScreenMapping) {
    // Default screen: 540 x 960 pixels, 10 units high, centred: 96 pixels per unit.
    input.FeedTouchDown(0, {270 + 96, 480 - 192});
    Frame();
    // Pixel (366, 288) is 96 right of and 192 below the centre (270, 480), giving (1, -2): screen
    // y grows upwards.
    EXPECT_NEAR(input.PointerWorldPosition().x, 1, 1e-5);
    EXPECT_NEAR(input.PointerWorldPosition().y, -2, 1e-5);
    engine.screen.screenToWorld = [](Vec2 p) { return p * 0.5f; };
    // No Frame in between: the mapping is applied when the position is read, so a new one counts
    // at once. (366, 288) halved is (183, 144).
    EXPECT_EQ(input.PointerWorldPosition(), Vec2(183, 144));
}

TEST_F(InputFixture, HoverMovesThePointerOnlyWhileNoFingerIsDown) {
    input.FeedPointerPosition({5, 6});
    Frame();
    EXPECT_EQ(input.PointerPosition(), Vec2(5, 6));
    input.FeedTouchDown(0, {50, 60});
    input.FeedPointerPosition({7, 8});
    Frame();
    // The hover was fed after the touch in the same frame, yet the finger still wins.
    EXPECT_EQ(input.PointerPosition(), Vec2(50, 60));
}

TEST_F(InputFixture, KeysHaveOneFrameEdgesAndIgnoreRepeats) {
    input.FeedKeyDown(Key::Space);
    input.FeedKeyUp(Key::Space);
    Frame();
    EXPECT_TRUE(input.GetKeyDown(Key::Space));
    // As with touches, the release is put off a frame, so the key reads as held in the frame of
    // its press.
    EXPECT_TRUE(input.GetKey(Key::Space));
    EXPECT_FALSE(input.GetKeyUp(Key::Space));
    EXPECT_TRUE(input.AnyKeyDown());
    Frame();
    EXPECT_FALSE(input.GetKeyDown(Key::Space));
    EXPECT_FALSE(input.GetKey(Key::Space));
    EXPECT_TRUE(input.GetKeyUp(Key::Space));
    Frame();
    EXPECT_FALSE(input.GetKeyUp(Key::Space));
    // AnyKeyDown reports press edges only; the release a frame earlier has left nothing behind.
    EXPECT_FALSE(input.AnyKeyDown());

    // Held with platform auto-repeat: one down edge only.
    input.FeedKeyDown(Key::Return);
    Frame();
    input.FeedKeyDown(Key::Return);
    Frame();
    EXPECT_TRUE(input.GetKey(Key::Return));
    EXPECT_FALSE(input.GetKeyDown(Key::Return));
    // Other keys are untouched; None and out-of-range keys read false.
    EXPECT_FALSE(input.GetKey(Key::Escape));
    EXPECT_FALSE(input.GetKey(Key::None));
    EXPECT_FALSE(input.GetKeyDown(Key::kCount));
}

TEST_F(InputFixture, SecondaryButtonIsSeparateFromTouches) {
    input.FeedSecondaryButton(true);
    Frame();
    EXPECT_TRUE(input.GetPointerButton(1));
    EXPECT_TRUE(input.GetPointerButtonDown(1));
    EXPECT_FALSE(input.GetPointerButton(0));
    EXPECT_EQ(input.TouchCount(), 0);
    input.FeedSecondaryButton(false);
    Frame();
    EXPECT_TRUE(input.GetPointerButtonUp(1));
    EXPECT_FALSE(input.GetPointerButton(1));
    // A button number with no button behind it reads as not held.
    EXPECT_FALSE(input.GetPointerButton(7));
}

TEST_F(InputFixture, SensorsDefaultToRestingFlatAndIntegrateTheGyro) {
    EXPECT_EQ(input.Acceleration(), Vec3(0, 0, -9.81f));
    input.SetAcceleration({1, -2, -9});
    input.SetGyroRotationRate({0, 0, 1.5f});
    EXPECT_EQ(input.Acceleration(), Vec3(0, 0, -9.81f));  // only in the next Input phase
    for (int i = 0; i < 60; ++i) engine.Step(kFrame);
    EXPECT_EQ(input.Acceleration(), Vec3(1, -2, -9));
    EXPECT_EQ(input.GyroRotationRate(), Vec3(0, 0, 1.5f));
    EXPECT_EQ(input.GyroRotationRateUnbiased(), Vec3(0, 0, 1.5f));
    // Sixty steps of 1/60 s at 1.5 add up to 1.5. The first step must already use the new rate: 59
    // steps would give only 1.475, outside the tolerance.
    EXPECT_NEAR(input.GyroAttitude().z, 1.5, 1e-4);
}

TEST_F(InputFixture, EventsFedDuringAFrameWaitForTheNextOne) {
    // A component feeding in Update (as a bot would) is seen in the following frame.
    struct Feeder : Component {
        Input* in = nullptr;
        int frames = 0;
        void Update() override {
            // Update runs after this frame's Input phase, so the key waits in the queue until the
            // next one.
            if (++frames == 1) in->FeedKeyDown(Key::A);
        }
    };
    auto* f = engine.CreateObject("bot")->AddComponent<Feeder>();
    f->in = &input;
    Frame();
    EXPECT_FALSE(input.GetKey(Key::A));
    Frame();
    EXPECT_TRUE(input.GetKeyDown(Key::A));
}

TEST_F(InputFixture, FeedersRunAtTheStartOfTheInputPhase) {
    int calls = 0;
    input.AddFeeder([&] {
        if (++calls == 2) input.FeedTouchDown(0, {1, 2});
    });
    Frame();
    EXPECT_EQ(input.TouchCount(), 0);
    Frame();
    EXPECT_EQ(calls, 2);
    // Unlike an event fed from Update, one fed by a feeder is seen in the same frame, because
    // feeders run before the queue is taken in.
    EXPECT_TRUE(input.GetPointerButtonDown(0));
}

TEST(KeyNames, RoundTripAndAliases) {
    // Walks the whole enum between None and kCount, so a newly added key whose name does not map
    // back to it fails here.
    for (int k = int(Key::None) + 1; k < int(Key::kCount); ++k)
        EXPECT_EQ(KeyFromName(KeyName(Key(k))), Key(k)) << KeyName(Key(k));
    // Lookup ignores case and accepts aliases such as "enter"; unknown or empty names give None
    // rather than an error.
    EXPECT_EQ(KeyFromName("SPACE"), Key::Space);
    EXPECT_EQ(KeyFromName("enter"), Key::Return);
    EXPECT_EQ(KeyFromName("F11"), Key::F11);
    EXPECT_EQ(KeyFromName("7"), Key::Num7);
    EXPECT_EQ(KeyFromName("q"), Key::Q);
    EXPECT_EQ(KeyFromName("jump"), Key::None);
    EXPECT_EQ(KeyFromName(""), Key::None);
}

// The finger as every chore reads it: through its component, the same state the module has, and a
// finger up at the origin in an engine without input.
TEST_F(InputFixture, ComponentsReadTheFingerThroughOneCall) {
    Component* c = engine.CreateObject("chore")->AddComponent<Component>();
    input.FeedTouchDown(0, {270 + 96, 480 - 192});
    Frame();
    EXPECT_NEAR(c->PointerWorld().x, 1, 1e-5);
    EXPECT_NEAR(c->PointerWorld().y, -2, 1e-5);
    EXPECT_TRUE(c->PointerHeld() && c->PointerPressed() && !c->PointerReleased());
    Frame();
    EXPECT_TRUE(c->PointerHeld() && !c->PointerPressed());
    input.FeedTouchUp(0, {270 + 96, 480 - 192});
    Frame();
    EXPECT_TRUE(!c->PointerHeld() && c->PointerReleased());
    EXPECT_EQ(c->input(), &input);

    Engine bare{Quiet()};
    // A component reaches input through its own engine, so the fixture's module, alive alongside,
    // must not be picked up.
    Component* alone = bare.CreateObject("alone")->AddComponent<Component>();
    EXPECT_EQ(alone->input(), nullptr);
    EXPECT_EQ(alone->PointerWorld(), Vec2());
    EXPECT_FALSE(alone->PointerHeld() || alone->PointerPressed() || alone->PointerReleased());
}

// Smoothing by time: ten frames at 60 Hz cover what twenty-four at 144 Hz do, unlike min(1, k dt).
TEST(SmoothShare, CoversTheSameWayAtEveryFrameRate) {
    auto after = [](float hz, int frames) {
        float x = 0;
        // Each frame closes a share of the remaining gap to 1, so the gaps multiply and
        // exponential shares depend only on the total time.
        for (int i = 0; i < frames; ++i) x += (1 - x) * SmoothShare(8, 1 / hz);
        return x;
    };
    // Both runs last 1/6 s and reach about 0.736. A plain k dt share would give about 0.761 at 60
    // Hz and 0.746 at 144 Hz.
    EXPECT_NEAR(after(60, 10), after(144, 24), 1e-4);
    EXPECT_NEAR(after(60, 10), 1 - std::exp(-8.0f * 10 / 60), 1e-4);
    EXPECT_EQ(SmoothShare(8, 0), 0);
    EXPECT_EQ(SmoothShare(0, 1), 0);
    // Even a huge rate must not give a share above 1, or the value would overshoot its target.
    EXPECT_LT(SmoothShare(1e6f, 1), 1.0001f);
}
