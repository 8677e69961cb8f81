// The headless backend: fixed steps, no window, no sound, a 540 x 960 software target.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "engine/render/renderer.h"

namespace {

eng::EngineConfig Quiet() {
    eng::EngineConfig c;
    c.echoLog = false;
    return c;
}

TEST(HeadlessPlatform, SetsUpTheModulesForAWindowlessSilentRun) {
    eng::Engine engine(Quiet());
    auto platform = eng::Platform::CreateHeadless(engine);
    std::string error;
    ASSERT_TRUE(platform->Init(error)) << error;
    EXPECT_FALSE(platform->HasWindow());
    ASSERT_NE(engine.Module<eng::Input>(), nullptr);
    ASSERT_NE(engine.Module<eng::Audio>(), nullptr);
    EXPECT_FALSE(engine.Module<eng::Audio>()->SoundOn());
    auto* r = engine.Module<eng::Renderer>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->Width(), 540);
    EXPECT_EQ(r->Height(), 960);
    EXPECT_FALSE(r->DrawEveryFrame()) << "headless draws only when asked";
    // The same figure the desktop rule gives: 960 / 10 and 540 / 5.625 are both 96.
    EXPECT_FLOAT_EQ(r->PixelDensity(), 96.0f);
    EXPECT_EQ(engine.screen.width, 540);
    EXPECT_EQ(engine.screen.height, 960);
    const auto& log = engine.LogLines();
    // The whole line is compared, reason included, and it must be logged exactly once.
    EXPECT_EQ(std::count(log.begin(), log.end(), "sound is off: headless run"), 1);
}

TEST(HeadlessPlatform, RunsFixedStepsUntilTheGameQuits) {
    eng::Engine engine(Quiet());
    auto platform = eng::Platform::CreateHeadless(engine);
    std::string error;
    ASSERT_TRUE(platform->Init(error)) << error;
    int frames = 0;
    // Runs the calls in the order poll, delta, step, present, and ends only through PollEvents
    // returning false.
    while (platform->PollEvents()) {
        EXPECT_FALSE(platform->Paused());
        const float dt = platform->FrameDelta();
        // An exact comparison works because the delta is a constant, not a clock reading, so a run
        // gives the same steps on a slow machine.
        EXPECT_EQ(dt, eng::kHeadlessFrameDelta);
        engine.Step(dt);
        platform->Present();
        // Asked for after frame 120 has been stepped and presented; the next poll returns false,
        // so there is no frame 121.
        if (++frames == 120) engine.RequestQuit();
    }
    EXPECT_EQ(frames, 120);
    // 120 steps of 1/60 s make 2 s; the tolerance absorbs the rounding of the summed steps.
    EXPECT_NEAR(engine.Time(), 2.0, 1e-5);
    // Present ran 120 times in the loop, so presenting alone must not cause a drawing.
    EXPECT_EQ(engine.Module<eng::Renderer>()->FramesDrawn(), 0) << "nothing asked for a picture";
}

TEST(HeadlessPlatform, KeepsModulesTheAppAddedFirst) {
    eng::Engine engine(Quiet());
    auto& input = engine.AddModule<eng::Input>();
    auto platform = eng::Platform::CreateHeadless(engine);
    std::string error;
    ASSERT_TRUE(platform->Init(error)) << error;
    // Comparing addresses shows that Init took over the existing module; a replacement would leave
    // the reference above dangling.
    EXPECT_EQ(engine.Module<eng::Input>(), &input);
}

}  // namespace
