// Letterboxing for other screen shapes, and the drag strips' limits.
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "services/aspect_utility_enhanced.h"
#include "services/scroll_x_script.h"
#include "services/scroll_y_script.h"
#include "services_fixture.h"

// Every row shares the static camera and the static landscape flag, so each pass writes the screen
// size and the flag before it calls SetCamera. Nothing carries over from the row before except the
// cameras themselves.
TEST(AspectUtilityEnhanced, ViewportByScreenShape) {
    GameHarness h(Quiet());
    h.Step();
    ASSERT_NE(AspectUtilityEnhanced::cam, nullptr);
    EXPECT_TRUE(h.LogContains("Setting the main camera Main Camera"));
    struct Case {
        int w, h;
        bool landscapeOnly;
        eng::Rect viewport;
        bool bars;
    };
    // The expected numbers follow from a 9:16 picture, 0.5625 wide for a height of 1. At 500x1000
    // the screen's shape is 0.5, so the height is 0.5 / 0.5625 = 0.8889 and half of the rest,
    // 0.0556, goes below. At 1200x960 the shape is 1.25, so the width is 0.5625 / 1.25 = 0.45 with
    // 0.275 on each side. The landscape row divides 1920 by 1080, which gives 0.5625 / 1.7778 =
    // 0.3164.
    const Case cases[] = {
        {540, 960, false, {0, 0, 1, 1}, false},
        {565, 1000, false, {0, 0, 1, 1}, false},                       // 0.565 cuts to 0.56 too
        {500, 1000, false, {0, 0.0556f, 1, 0.8889f}, true},            // too narrow: bars top and bottom
        {1080, 1920, true, {0.3418f, 0, 0.3164f, 1}, true},            // upright, measured as landscape
        {1200, 960, false, {0.275f, 0, 0.45f, 1}, true},               // too wide: bars left and right
    };
    for (const Case& c : cases) {
        h.engine().screen.width = c.w;
        h.engine().screen.height = c.h;
        AspectUtilityEnhanced::_landscapeModeOnly = c.landscapeOnly;
        AspectUtilityEnhanced::SetCamera();
        eng::Rect v = AspectUtilityEnhanced::cam->viewport;
        EXPECT_NEAR(v.x, c.viewport.x, 1e-3) << c.w << "x" << c.h;
        EXPECT_NEAR(v.y, c.viewport.y, 1e-3) << c.w << "x" << c.h;
        EXPECT_NEAR(v.w, c.viewport.w, 1e-3) << c.w << "x" << c.h;
        EXPECT_NEAR(v.h, c.viewport.h, 1e-3) << c.w << "x" << c.h;
        eng::Camera* bg = AspectUtilityEnhanced::backgroundCam;
        ASSERT_EQ(bg != nullptr, c.bars) << c.w << "x" << c.h;
        if (bg) {
            EXPECT_EQ(bg->object()->name, "BackgroundCam");
            EXPECT_EQ(bg->backgroundColor, (eng::Color{0.1647f, 0.1725f, 0.1803f, 1}));
            // A mask of 0 selects no layer, so this camera adds nothing but its background colour,
            // and the very low depth keeps it behind the main camera.
            EXPECT_EQ(bg->cullingMask, 0);
            EXPECT_LT(bg->depth, -2e9f);
        }
    }
}

namespace {

// A finger swiping from one world point to another within frames, released there.
void Swipe(GameHarness& h, eng::Vec2 from, eng::Vec2 to, int frames) { h.Drag(from, to, frames); }

}  // namespace

TEST(ScrollScripts, HorizontalStripGlidesAtMostItsTimeAndStaysInItsRange) {
    GameHarness h(Quiet());
    h.Step();
    eng::Object* strip = h.engine().CreateObject("Cages", h.CurrentScene());
    auto* scroll = strip->AddComponent<ScrollXScript>();
    // The limit is given as a positive distance but applies to the left: 8 means that x may run
    // from -8 to 0.
    scroll->ClampedPos = 8;
    h.Step();
    Swipe(h, {2, 0}, {-2.5f, 0}, 3);
    double released = h.Time();
    // Each extreme starts at the opposite end of the range, so a strip that leaves the range on
    // either side shows up in one of them.
    float minX = 0, maxX = -8;
    bool glided = false;
    while (h.Time() - released < 4) {
        h.Step();
        float x = strip->Position().x;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        if (scroll->inertia) {
            glided = true;
            // The glide may last 2.5 seconds, and three frames are allowed for the release and the
            // last step. The loop runs for 4 seconds, so the glide has to be over when it ends.
            EXPECT_LE(h.Time() - released, 2.5 + 3 * GameHarness::kFrame);
        }
    }
    // If the strip had not glided at all, the time check inside the loop would not have run and
    // the test would prove nothing.
    EXPECT_TRUE(glided);
    EXPECT_GE(minX, -8.0f);
    EXPECT_LE(maxX, 0.0f);
    EXPECT_FALSE(scroll->inertia);

    // A slow drag (steps of 0.1 or less) stops dead on release.
    Swipe(h, {0, 0}, {0.05f, 0}, 20);
    // The finger covers 0.05 units in 20 frames, about 0.0025 a frame and far under the 0.1 that
    // counts as slow. The position is read after this extra step, so the drag's own last movement
    // is not taken for a glide.
    h.Step();
    float after = strip->Position().x;
    h.RunFor(0.5);
    EXPECT_FLOAT_EQ(strip->Position().x, after);
    EXPECT_FALSE(scroll->inertia);
}

TEST(ScrollScripts, VerticalStripNeverGoesBelowFour) {
    GameHarness h(Quiet());
    h.Step();
    eng::Object* strip = h.engine().CreateObject("Friends", h.CurrentScene());
    strip->SetPosition(eng::Vec3(0, 6, 0));
    auto* scroll = strip->AddComponent<ScrollYScript>();
    scroll->ClampedPos = 20;
    h.Step();
    float lowest = 100;
    // Unlimited, 8 units downwards from y = 6 would carry the strip to -2, well past the lower
    // limit of 4.
    Swipe(h, {0, 4}, {0, -4}, 2);
    for (int i = 0; i < 240; ++i) {
        h.Step();
        lowest = std::min(lowest, strip->Position().y);
    }
    EXPECT_GE(lowest, 4.0f);
    // The check on the lowest point would also pass for a strip that hardly moved; this one shows
    // that it reached the limit and rested there.
    EXPECT_FLOAT_EQ(strip->Position().y, 4.0f) << "a hard swipe down ends at the limit";
}
