// The bicycle's autoplay player: both rides won with the finger going round with the pedal, and
// lost by slipping off it.
#include <gtest/gtest.h>

#include <string>

#include "harness/game_harness.h"
#include "minigames/bicycle/bicycle_game.h"

// Over several seeds, both ways round (the ride home is mirrored): won with the whole distance and
// no slip, lost with the fourth slip.
TEST(BicycleAutoplay, BothRidesAreRiddenOrSlippedByTheFinger) {
    struct Case {
        const char* scene;
        const char* name;
    };
    const Case cases[] = {{"scenes/bicycle_work.json", "BicycleWork"}, {"scenes/bicycle_home.json", "BicycleHome"}};
    for (const Case& c : cases) {
        for (AutoplayMode mode : {AutoplayMode::Real, AutoplayMode::Lose}) {
            for (uint64_t seed : {1, 2, 3, 7}) {
                bool win = mode == AutoplayMode::Real;
                SCOPED_TRACE(std::string(c.scene) + (win ? " won" : " lost") + " seed " + std::to_string(seed));
                GameHarness h({.scene = c.scene, .seed = seed, .autoplay = mode});
                ASSERT_TRUE(h.Loaded());
                const std::string result = std::string("autoplay: ") + c.name + " ";
                EXPECT_TRUE(h.RunUntilLog(result, 120));
                EXPECT_TRUE(h.LogContains(result + (win ? "won" : "lost")));
                EXPECT_FALSE(h.LogContains("has no player"));
                BicycleGame* game = BicycleGame::Instance;
                ASSERT_NE(game, nullptr);
                EXPECT_EQ(game->misses, win ? 0 : 4);
                if (win) {
                    EXPECT_FLOAT_EQ(game->Distance, game->DistanceNeeded);
                }
            }
        }
    }
}
