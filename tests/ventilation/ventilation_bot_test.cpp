// The bot's player of the vent, through the real engine: it squashes the roaches by taps where they
// run, and playing to lose it lets too many get past.
#include <gtest/gtest.h>

#include <string>

#include "harness/bot_verdict.h"
#include "harness/game_harness.h"
#include "minigames/ventilation/ventilation_game.h"

namespace {

using bot_verdict::BotCase;

class VentilationBotTest : public ::testing::TestWithParam<BotCase> {};

TEST_P(VentilationBotTest, PlaysTheVentByTaps) {
    const BotCase c = GetParam();
    const bool lose = c.mode == AutoplayMode::Lose;
    GameHarness h({.scene = "scenes/ventilation.json", .seed = c.seed, .autoplay = c.mode});
    ASSERT_TRUE(h.Loaded());
    VentilationGame* game = h.WaitForGame<VentilationGame>();
    ASSERT_NE(game, nullptr);
    bot_verdict::Verdict v = bot_verdict::RunUntilVerdict(h, 120);
    ASSERT_TRUE(v.Came());
    EXPECT_FALSE(h.LogContains("has no bot"));
    EXPECT_TRUE(v.Is("Ventilation", lose ? "lost" : "won")) << v.line;
    EXPECT_TRUE(game->WaitingRoaches.empty() && game->ActivatedRoaches.empty()) << "every roach was resolved";
    if (lose) {
        EXPECT_LT(game->kills, game->KillsNeeded);
        EXPECT_GT(game->kills, 0) << "a loser still squashes some";
    } else {
        EXPECT_GE(game->kills, game->KillsNeeded);
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, VentilationBotTest, ::testing::ValuesIn(bot_verdict::kBotCases),
                         bot_verdict::BotCaseName);

}  // namespace
