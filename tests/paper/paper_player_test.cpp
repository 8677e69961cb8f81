// The paper pile's autoplay player: every sheet dragged into the box, and, to lose, let go short.
#include <gtest/gtest.h>

#include <string>

#include "harness/game_harness.h"
#include "minigames/paper/paper_game.h"

// Over several seeds: won with all eight sheets in the box (each drag landed), lost on time with
// the tray not empty.
TEST(PaperAutoplay, TheOfficePileIsMovedOrLeftByDrags) {
    for (AutoplayMode mode : {AutoplayMode::Real, AutoplayMode::Lose}) {
        for (uint64_t seed : {1, 2, 3, 7}) {
            bool win = mode == AutoplayMode::Real;
            SCOPED_TRACE(std::string(win ? "won" : "lost") + " seed " + std::to_string(seed));
            GameHarness h({.scene = "scenes/paper_office.json", .seed = seed, .autoplay = mode});
            ASSERT_TRUE(h.Loaded());
            EXPECT_TRUE(h.RunUntilLog("autoplay: PaperGame ", 120));
            EXPECT_TRUE(h.LogContains(win ? "autoplay: PaperGame won" : "autoplay: PaperGame lost"));
            EXPECT_FALSE(h.LogContains("has no player"));
            PaperGame* game = PaperGame::Instance;
            ASSERT_NE(game, nullptr);
            if (win) {
                EXPECT_EQ(game->PapersMoved, game->PaperAmount + 1);
            } else {
                EXPECT_LE(game->PapersMoved, game->PaperAmount);
            }
        }
    }
}
