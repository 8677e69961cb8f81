// Faults a player met at the office computer: the first tap the intro invites, a click on an arrow
// just before the time runs out, and the desk after play has ended.
#include <gtest/gtest.h>

#include "game_flow/scene_handler_new.h"
#include "harness/game_harness.h"
#include "minigames/printer/pointer_script.h"
#include "minigames/printer/print_game_window.h"
#include "printer/printer_player.h"
#include "services/bar_handler.h"
#include "services/input_handler.h"

namespace {
int Current() { return SceneHandler_new::Instance ? SceneHandler_new::Instance->CurrentSceneNumber : -1; }
}  // namespace

// "Tap it to click": the first tap on the desk mouse, before the pointer has moved, clicks on no
// button, so it neither prints nor orders and play goes on.
TEST(PrinterFaults, TheFirstTapOnTheMouseClicksNoButton) {
    for (const char* scene : {"scenes/printer_counter.json", "scenes/printer_glasses.json", "scenes/printer_love.json"}) {
        SCOPED_TRACE(scene);
        GameHarness h({.scene = scene});
        PrinterPlayer p(h);
        PrintGame* game = p.StartPlaying();
        ASSERT_NE(game, nullptr);
        p.Click();
        h.RunFor(1);
        EXPECT_TRUE(game->GameRunning) << "the first click ended the game";
        if (game->PartIII) {
            EXPECT_EQ(game->LoveAmount, 0) << "the first click pressed the heart";
        } else if (!game->PartII) {
            EXPECT_EQ(game->Window->CurrentDigit, 0);
        }
    }
}

// An arrow clicked 0.1 s before the bar runs out: its slide ends after the fail line is up, and
// the line still takes the click that leads on.
TEST(PrinterFaults, AnArrowClickedJustBeforeTheTimeRunsOutLeavesTheFailLineClickable) {
    GameHarness h({.scene = "scenes/printer_glasses.json"});
    PrinterPlayer p(h);
    PrintGame* game = p.StartPlaying();
    ASSERT_NE(game, nullptr);
    const double end = h.Time() + game->GameTime;
    p.MovePointerTo(p.ButtonPos("Increase"));
    // The tap's press lands one frame on, its release (the click) the frame after.
    ASSERT_TRUE(h.RunUntil([&] { return h.Time() >= end - 0.1 - 2 * GameHarness::kFrame; }, game->GameTime));
    p.Click();
    ASSERT_TRUE(h.RunUntil([&] { return !game->GameRunning; }, 1));
    EXPECT_TRUE(BarHandler::Instance->TimesUp);
    h.RunFor(0.5);  // the slide has ended
    ASSERT_TRUE(h.ClickUntil([] { return Current() != 1; }, 13, kPace)) << "stuck on the fail line";
}

// Once play has ended the desk is still: the mouse does not move the pointer and a click on a
// button does nothing.
TEST(PrinterFaults, TheDeskIsStillAfterPlayHasEnded) {
    GameHarness h({.scene = "scenes/printer_counter.json"});
    PrinterPlayer p(h);
    PrintGame* game = p.StartPlaying();
    ASSERT_NE(game, nullptr);
    p.MovePointerTo(p.ButtonPos("Increase"));
    game->EndGame(false);
    ASSERT_FALSE(game->GameRunning);
    // Wait for the catcher to let go, as after the fail lines' last click it would not; drive the
    // mouse directly under it by disabling it for the check.
    InputHandler::Instance->Disable();
    const eng::Vec2 pointer = p.PointerPos();
    const int digit = game->Window->CurrentDigit;
    p.DragMouse({0.3f, 0.3f});
    EXPECT_EQ(p.PointerPos(), pointer) << "the pointer moved after play";
    h.Tap(p.MousePos());
    h.Step(3);
    EXPECT_EQ(game->Window->CurrentDigit, digit) << "a button took a click after play";
}
