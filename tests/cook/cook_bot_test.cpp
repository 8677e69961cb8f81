// The autoplay bot of the cook: breakfast browned by tilting over several seeds, and a sausage
// burned through when it plays to lose, each in a human length of play.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "harness/game_harness.h"
#include "minigames/cook/cook_game.h"
#include "minigames/cook/cook_game_sausage.h"

namespace {

constexpr double kLimit = 300;  // game seconds, intro and outro included
constexpr double kLongestPlay = 120;
const std::string kResult = "autoplay: CookGame ";

}  // namespace

TEST(CookBot, BrownsBreakfastAndBurnsItWhenAskedAcrossSeeds) {
    for (AutoplayMode mode : {AutoplayMode::Real, AutoplayMode::Lose}) {
        const bool losing = mode == AutoplayMode::Lose;
        for (uint64_t seed : {1, 2, 3, 7}) {
            SCOPED_TRACE(std::string(losing ? "lose" : "real") + " seed " + std::to_string(seed));
            GameHarness h({.scene = "scenes/cook_breakfast.json", .seed = seed, .autoplay = mode});
            ASSERT_TRUE(h.RunUntilLog(kResult, kLimit));
            const std::string& line = h.Log()[size_t(h.LogIndex(kResult))];
            ASSERT_NE(line.find(kResult + (losing ? "lost in " : "won in ")), std::string::npos) << line;
            EXPECT_FALSE(h.LogContains("has no bot"));
            double seconds = std::atof(line.c_str() + line.find(" in ") + 4);
            EXPECT_LT(seconds, kLongestPlay) << line;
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
