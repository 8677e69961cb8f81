// The paper pile's autoplay bot: every sheet dragged into the box, and, to lose, let go short.
#include <string>

#include "harness/bot_verdict.h"
#include "minigames/paper/paper_game.h"

// Over the round's seeds, in a human length and at a person's speed.
TEST(PaperAutoplay, TheOfficePileIsWonAndLost) {
    bot_verdict::ExpectWonAndLost("scenes/paper_office.json", "PaperGame", 15);
}

// Won with every drag landing in the box (no sheet flew back); lost on time with the tray not empty.
TEST(PaperAutoplay, EveryDragLandsOrTheClockRunsOut) {
    for (AutoplayMode mode : {AutoplayMode::Real, AutoplayMode::Lose}) {
        bool win = mode == AutoplayMode::Real;
        SCOPED_TRACE(win ? "won" : "lost");
        GameHarness h({.scene = "scenes/paper_office.json", .autoplay = mode});
        bot_verdict::Verdict v = bot_verdict::RunUntilVerdict(h, 120);
        ASSERT_TRUE(v.Is("PaperGame", win ? "won" : "lost")) << v.line;
        PaperGame* game = PaperGame::Instance;
        ASSERT_NE(game, nullptr);
        if (win) {
            EXPECT_EQ(game->PapersMoved, game->PaperAmount + 1);
        } else {
            EXPECT_LE(game->PapersMoved, game->PaperAmount);
            EXPECT_DOUBLE_EQ(v.seconds, 25.0) << "the clock, not a wrong move";
        }
    }
}
