// A countdown scene whose fail lines are empty: a content author's choice no shipped scene makes.
#include <gtest/gtest.h>

#include "flow_fixture.h"
#include "minigames/tv/tv_game.h"
#include "services/bar_handler.h"

// The bar runs out with nobody touching the set. With no fail lines to read, play goes on in the
// same scene, and it gets a fresh countdown: a bar left run out would fail the new play at once.
TEST(SilentFail, ALostCountdownWithoutFailLinesPlaysOnWithAFreshBar) {
    GameHarness h(FlowConfig({"test/bare.json", "test/countdown_silent_fail.json", "test/quiet.json"}, 1));
    ASSERT_TRUE(h.Loaded());
    TvGame* game = h.StartPlaying<TvGame>(10, GameHarness::Clicks::WhenCatcherWaits);
    ASSERT_NE(game, nullptr);
    BarHandler* bar = BarHandler::Instance;
    ASSERT_TRUE(h.RunUntil([&] { return bar->TimesUp; }, game->GameTime + 1));
    ASSERT_TRUE(h.RunUntil([&] { return !game->GameRunning; }, 1)) << "the loss";
    ASSERT_TRUE(h.RunUntil([&] { return game->GameRunning; }, 2)) << "play goes on";
    EXPECT_FALSE(bar->TimesUp);
    h.RunFor(game->GameTime / 2);
    EXPECT_TRUE(game->GameRunning) << "the new play failed at once";
    EXPECT_NEAR(bar->BuildValue, 0.5f, 0.1f) << "the bar counts down again";
    EXPECT_EQ(h.CurrentScene(), game->object());
}
