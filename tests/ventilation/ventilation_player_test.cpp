// The bot's player of the vent, through the real engine: it squashes the roaches by taps where they
// run, and playing to lose it lets too many get past.
#include <gtest/gtest.h>

#include <string>

#include "harness/game_harness.h"
#include "minigames/ventilation/ventilation_game.h"

namespace {

// The mode sets both how the autoplay plays and which verdict and kill count are expected; the
// seed goes to the harness.
struct Case {
    AutoplayMode mode;
    uint64_t seed;
};

class VentilationPlayerTest : public ::testing::TestWithParam<Case> {};

TEST_P(VentilationPlayerTest, PlaysTheVentByTaps) {
    const Case c = GetParam();
    const bool lose = c.mode == AutoplayMode::Lose;
    GameHarness h({.scene = "scenes/ventilation.json", .seed = c.seed, .autoplay = c.mode});
    ASSERT_TRUE(h.Loaded());
    VentilationGame* game = h.WaitForGame<VentilationGame>();
    // The kills and roach lists are read through this pointer after the verdict, so a null has to
    // stop the test here.
    ASSERT_NE(game, nullptr);
    // Waits for the prefix both verdicts share, so a wrong outcome fails at the check below
    // instead of running into the limit.
    ASSERT_TRUE(h.RunUntilLog("autoplay: Ventilation ", 120));
    EXPECT_FALSE(h.LogContains("has no player"));
    EXPECT_TRUE(h.LogContains(lose ? "autoplay: Ventilation lost" : "autoplay: Ventilation won"));
    EXPECT_TRUE(game->WaitingRoaches.empty() && game->ActivatedRoaches.empty()) << "every roach was resolved";
    if (lose) {
        EXPECT_LT(game->kills, game->KillsNeeded);
        // A bot that never tapped would lose too, so zero kills fails.
        EXPECT_GT(game->kills, 0) << "a loser still squashes some";
    } else {
        EXPECT_GE(game->kills, game->KillsNeeded);
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, VentilationPlayerTest,
                         ::testing::Values(Case{AutoplayMode::Real, 1}, Case{AutoplayMode::Real, 2},
                                           Case{AutoplayMode::Real, 3}, Case{AutoplayMode::Real, 7},
                                           Case{AutoplayMode::Lose, 1}, Case{AutoplayMode::Lose, 7}),
                         [](const auto& info) {
                             // Test names must be unique within the suite: seeds 1 and 7 run in
                             // both modes, giving Win1 and Lose1.
                             return std::string(info.param.mode == AutoplayMode::Lose ? "Lose" : "Win") +
                                    std::to_string(info.param.seed);
                         });

}  // namespace
