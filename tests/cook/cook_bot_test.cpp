// The autoplay bot of the cook: breakfast browned by tilting over several seeds, and a sausage
// burned through when it plays to lose, each in a human length of play.
#include <gtest/gtest.h>

#include <string>

#include "harness/bot_verdict.h"
#include "minigames/cook/cook_game.h"
#include "minigames/cook/cook_game_sausage.h"

namespace {

constexpr double kLimit = 300;  // game seconds, intro and outro included
constexpr double kLongestPlay = 120;

}  // namespace

TEST(CookBot, BrownsBreakfastAndBurnsItWhenAskedAcrossSeeds) {
    for (AutoplayMode mode : {AutoplayMode::Real, AutoplayMode::Lose}) {
        const bool losing = mode == AutoplayMode::Lose;
        for (uint64_t seed : bot_verdict::kSeeds) {
            SCOPED_TRACE(std::string(losing ? "lose" : "real") + " seed " + std::to_string(seed));
            GameHarness h({.scene = "scenes/cook_breakfast.json", .seed = seed, .autoplay = mode});
            bot_verdict::Verdict v = bot_verdict::RunUntilVerdict(h, kLimit);
            ASSERT_TRUE(v.Is("CookGame", losing ? "lost" : "won")) << v.line;
            EXPECT_FALSE(h.LogContains("has no bot"));
            EXPECT_LT(v.seconds, kLongestPlay) << v.line;
            ASSERT_NE(CookGame::Instance, nullptr);
            int burnedThrough = 0;
            for (CookGame_sausage* s : CookGame::Instance->Sausages) burnedThrough += s->BurnedSides == 3;
            EXPECT_EQ(burnedThrough, losing ? 1 : 0);
            if (!losing) {
                EXPECT_EQ(CookGame::Instance->DoneSausages, 3);
            }
        }
    }
}
