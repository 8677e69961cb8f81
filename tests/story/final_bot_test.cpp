#include <gtest/gtest.h>

#include "story/end_game.h"
#include "story/story_test_util.h"

// The bot presses in the gun's rhythm: dedication climbs to the shot with few wrong presses, in a
// human length of time, whatever the seed. The losing bot plays it the same: it cannot be lost.
TEST(FinalBot, PressesInTheRhythmUntilTheShot) {
    for (AutoplayMode mode : {AutoplayMode::Real, AutoplayMode::Lose}) {
        for (uint64_t seed : {1, 2, 3, 7}) {
            GameHarness::Config c;
            c.scene = "scenes/final.json";
            c.sceneNumber = 64;
            c.seed = seed;
            c.autoplay = mode;
            GameHarness h(c);
            ASSERT_TRUE(h.Loaded());
            ASSERT_TRUE(h.RunUntilLog("autoplay: Final won in ", 90)) << "seed " << seed;
            EXPECT_TRUE(EndGame::Instance && EndGame::Instance->Shot);
            double start = h.LogTime("Final = STARTED");
            EXPECT_LT(h.LogTime("autoplay: Final won in ") - start, 40) << "seed " << seed;
        }
    }
}
