// The bot's player signs the forms by dragging the pen. The signing cannot be lost: the losing bot
// signs them too.
#include <gtest/gtest.h>

#include "harness/bot_verdict.h"
#include "harness/game_harness.h"
#include "minigames/sign/sign_game.h"
#include "minigames/sign/sign_game_line.h"

TEST(SignBot, SignsAllThreeSheetsOverEverySeed) {
    bot_verdict::ExpectWonAndLost("scenes/sign_forms.json", "Signing", 20, false);
}

// His signature runs along the sheet's line (y -1.9, x -1.6..1.6), not across the form's text, and
// each sheet takes one stroke: the two after the first go over its guide at the first try.
TEST(SignBot, WritesOnTheLineAndMatchesTheGuideAtOnce) {
    for (uint64_t seed : bot_verdict::kSeeds) {
        SCOPED_TRACE(seed);
        GameHarness h({.scene = "scenes/sign_forms.json", .seed = seed, .autoplay = AutoplayMode::Real});
        SignGame* g = h.WaitForGame<SignGame>();
        ASSERT_NE(g, nullptr);
        std::vector<eng::Vec2> signature;
        ASSERT_TRUE(h.RunUntil(
            [&] {
                if (SignGame_line* s = g->YourSignature ? g->YourSignature->GetComponent<SignGame_line>() : nullptr) {
                    if (signature.empty() && seed == 1) h.Screenshot("sign_autoplay.png");
                    signature = s->myPositions;
                }
                return bot_verdict::First(h).Is("Signing", "won");
            },
            60));
        ASSERT_GT(signature.size(), 20u);
        for (eng::Vec2 p : signature) {
            EXPECT_GT(p.x, -1.7f);
            EXPECT_LT(p.x, 1.7f);
            EXPECT_GT(p.y, -2.1f);
            EXPECT_LT(p.y, -1.1f);
        }
        // Each finished stroke logs its largest point.
        int strokes = 0;
        for (const std::string& line : h.Log())
            if (line.size() > 2 && line.front() == '(' && line.back() == ')') ++strokes;
        EXPECT_EQ(strokes, SignGame::kPapers);
    }
}
