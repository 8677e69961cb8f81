// The progress bar: countdown, stop, clamp, a new scene's set-up, and its picture.
#include <gtest/gtest.h>

#include "engine/render/image.h"
#include "engine/render/sprite_renderer.h"
#include "harness/game_harness.h"
#include "services_fixture.h"
#include "services/bar_handler.h"
#include "services/black_screen.h"

namespace {


using B = BarHandler;

}  // namespace

// Setup with Decrease fills the bar to 1, and Decrease(10) then empties it evenly over 10 seconds,
// so the value after 5 seconds is 0.5. The fill shows the value as its horizontal scale.
TEST(BarHandler, DecreaseIsHalfFullAfterHalfTheTimeAndTimesUpAtTheEnd) {
    GameHarness h(Quiet());
    h.Step();
    BarHandler* bar = BarHandler::Instance;
    bar->Setup(B::BorderColor::Red, B::FillColor::Yellow, B::Behavior::Decrease, 3.5f);
    EXPECT_FLOAT_EQ(bar->BuildValue, 1);
    EXPECT_FLOAT_EQ(bar->object()->Position().y, 3.5f);
    // The sprites are found by their place in the arrays, so the order there has to match the
    // colours: the red border is at index 2 and the yellow fill at index 4.
    EXPECT_EQ(bar->borderRenderer->sprite, bar->BorderSprites[2]);
    EXPECT_EQ(bar->fillRenderer->sprite, bar->FillSprites[4]);
    bar->Decrease(10);
    h.RunFor(5);
    EXPECT_NEAR(bar->BuildValue, 0.5f, 0.01f);
    EXPECT_NEAR(bar->fill->localScale.x, 0.5f, 0.01f);
    EXPECT_FALSE(bar->TimesUp);
    // The two runs close in on the end from both sides: 5 + 4.9 = 9.9 seconds is still too early,
    // and 0.2 more makes 10.1, just past it.
    h.RunFor(4.9);
    EXPECT_FALSE(bar->TimesUp);
    h.RunFor(0.2);
    EXPECT_TRUE(bar->TimesUp);
    EXPECT_TRUE(bar->Stopped);
    EXPECT_FLOAT_EQ(bar->BuildValue, 0);
}

TEST(BarHandler, StopFreezesTheFillWhileTheCountdownRunsOnUnderneath) {
    GameHarness h(Quiet());
    h.Step();
    BarHandler* bar = BarHandler::Instance;
    bar->Setup(B::BorderColor::Black, B::FillColor::Green, B::Behavior::Decrease, 0);
    bar->Decrease(2);
    h.RunFor(1);
    bar->Stop();
    float frozen = bar->fill->localScale.x;
    EXPECT_NEAR(frozen, 0.5f, 0.02f);
    // Writing a new value after Stop shows that the fill no longer follows BuildValue; without the
    // stop, its scale would jump to 0.9 on the next step.
    bar->BuildValue = 0.9f;
    h.Step();
    EXPECT_FLOAT_EQ(bar->fill->localScale.x, frozen);
    // One second has passed before the stop and 1.1 after it, which is more than the 2 seconds of
    // the countdown.
    h.RunFor(1.1);
    EXPECT_TRUE(bar->TimesUp) << "a stopped countdown still completes";
    EXPECT_FLOAT_EQ(bar->fill->localScale.x, frozen);
}

TEST(BarHandler, ValuesOutsideTheRangeAreClampedEveryFrame) {
    GameHarness h(Quiet());
    h.Step();
    BarHandler* bar = BarHandler::Instance;
    bar->Setup(B::BorderColor::White, B::FillColor::White, B::Behavior::Increase, 0);
    EXPECT_FLOAT_EQ(bar->BuildValue, 0);
    bar->BuildValue = 1.3f;
    // The clamp is applied by the frame update and not by the assignment, so a value out of range
    // can be read back until the next step. Here 1.3 becomes 1, and below -0.4 becomes 0.
    h.Step();
    EXPECT_FLOAT_EQ(bar->BuildValue, 1);
    EXPECT_FLOAT_EQ(bar->fill->localScale.x, 1);
    bar->BuildValue = -0.4f;
    h.Step();
    EXPECT_FLOAT_EQ(bar->BuildValue, 0);
}

TEST(BarHandler, SetupStopsAnOldCountdownAndFluidKeepsItsValue) {
    GameHarness h(Quiet());
    h.Step();
    BarHandler* bar = BarHandler::Instance;
    bar->Setup(B::BorderColor::Black, B::FillColor::Black, B::Behavior::Decrease, 0);
    bar->Decrease(1);
    h.RunFor(1.1);
    ASSERT_TRUE(bar->TimesUp);
    bar->Setup(B::BorderColor::Black, B::FillColor::Black, B::Behavior::Decrease, 0);
    // Both flags are left set by the finished countdown. If Setup did not clear them, the next
    // countdown would look finished and frozen from its start.
    EXPECT_FALSE(bar->TimesUp);
    EXPECT_FALSE(bar->Stopped);
    bar->Decrease(1);
    h.RunFor(0.5);
    bar->Setup(B::BorderColor::Black, B::FillColor::Black, B::Behavior::Fluid, 0);
    float kept = bar->BuildValue;
    EXPECT_NEAR(kept, 0.5f, 0.02f);
    // The old countdown had half a second left, so within this second it would have drained the
    // bar to 0 and set TimesUp if Setup had not ended it.
    h.RunFor(1);
    EXPECT_FLOAT_EQ(bar->BuildValue, kept) << "the old countdown must be gone";
    EXPECT_FALSE(bar->TimesUp);
}

TEST(BarHandler, ScreenshotOfAHalfFullBar) {
    GameHarness h(Quiet());
    h.Step();
    // The black overlay starts opaque and would hide the bar in the picture.
    BlackScreen::Instance->image->SetAlpha(0);
    BarHandler* bar = BarHandler::Instance;
    bar->Setup(B::BorderColor::Yellow, B::FillColor::Red, B::Behavior::Fluid, 0);
    // Fluid does not set a value of its own in Setup, so the test has to choose one.
    bar->BuildValue = 0.5f;
    bar->Show();
    h.Step();
    ASSERT_FALSE(h.Screenshot("bar_half_full.png").empty());
    // 540 x 960 pixels for 5.625 x 10 units: the bar's middle row is y = 480; x = 96 px per unit.
    eng::Color filled = h.PixelAt(270 - 96, 480), empty = h.PixelAt(270 + 96, 480);
    // The two samples lie one unit to each side of the middle, at x = 174 and x = 366. High red
    // with low green tells the red fill from a white or yellow one.
    EXPECT_GT(filled.r, 0.9f);
    EXPECT_LT(filled.g, 0.5f);
    EXPECT_LT(empty.r, 0.3f) << "the right half is empty: the camera colour shows";
}
