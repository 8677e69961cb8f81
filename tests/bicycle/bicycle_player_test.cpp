// The bicycle's autoplay player: both rides won with the finger going round with the pedal, and
// lost by slipping off it.
#include <string>

#include "minigames/bicycle/bicycle_game.h"
#include "story/autoplay_verdict.h"

// Over the round's seeds, both ways round (the ride home is mirrored), in a human length and at a
// person's speed.
TEST(BicycleAutoplay, BothRidesAreWonAndLost) {
    autoplay_verdict::ExpectWonAndLost("scenes/bicycle_work.json", "BicycleWork", 20);
    autoplay_verdict::ExpectWonAndLost("scenes/bicycle_home.json", "BicycleHome", 20);
}

// The win is the whole distance without a single slip; the loss is the fourth slip, not the clock.
TEST(BicycleAutoplay, WonWithoutASlipLostByTheFourth) {
    for (const char* scene : {"scenes/bicycle_work.json", "scenes/bicycle_home.json"}) {
        for (AutoplayMode mode : {AutoplayMode::Real, AutoplayMode::Lose}) {
            bool win = mode == AutoplayMode::Real;
            SCOPED_TRACE(std::string(scene) + (win ? " won" : " lost"));
            GameHarness h({.scene = scene, .autoplay = mode});
            ASSERT_TRUE(h.RunUntilLog(win ? " won in " : " lost in ", 120));
            BicycleGame* game = BicycleGame::Instance;
            ASSERT_NE(game, nullptr);
            EXPECT_EQ(game->misses, win ? 0 : 4);
            EXPECT_EQ(game->Distance == game->DistanceNeeded, win);
        }
    }
}
