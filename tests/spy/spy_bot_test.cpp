// The bot's player of the blinds, through the real engine: taps on the cord open them while the
// colleague types and shut them when his hands stop, until the roach shows and the bar fills; or,
// playing to lose, the blinds stay open on his stare.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "harness/bot_verdict.h"
#include "harness/game_harness.h"
#include "minigames/spy/spy_game.h"
#include "minigames/spy/spy_game_colleague.h"

namespace {

using bot_verdict::BotCase;

class SpyBotTest : public ::testing::TestWithParam<BotCase> {};

TEST_P(SpyBotTest, WorksTheCord) {
    const BotCase c = GetParam();
    const bool lose = c.mode == AutoplayMode::Lose;
    GameHarness h({.scene = "scenes/spy.json", .seed = c.seed, .autoplay = c.mode});
    ASSERT_TRUE(h.Loaded());
    SpyGame* game = h.WaitForGame<SpyGame>();
    ASSERT_NE(game, nullptr);
    // The careful spy never lets the bar sink far: he shuts before the colleague looks up.
    float lowest = 1;
    ASSERT_TRUE(h.RunUntil([&] {
        if (game->GameRunning) lowest = std::min(lowest, game->Score);
        return bot_verdict::First(h).Came();
    }, 120));
    EXPECT_FALSE(h.LogContains("has no bot"));
    bot_verdict::Verdict v = bot_verdict::First(h);
    EXPECT_TRUE(v.Is("Spy", lose ? "lost" : "won")) << v.line;
    if (lose) {
        EXPECT_LE(game->Score, 0);
        EXPECT_FALSE(game->Colleague->Changed);
    } else {
        EXPECT_GE(game->Score, 1);
        EXPECT_TRUE(game->Colleague->Changed) << "the blinds opened on the roach";
        EXPECT_GT(lowest, 0.4f);
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, SpyBotTest, ::testing::ValuesIn(bot_verdict::kBotCases),
                         bot_verdict::BotCaseName);

}  // namespace
