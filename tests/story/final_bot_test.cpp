#include <gtest/gtest.h>

#include "harness/bot_verdict.h"
#include "story/end_game.h"
#include "story/story_test_util.h"

// The bot presses in the gun's rhythm: dedication climbs to the shot with few wrong presses, in a
// human length of time, whatever the seed. The losing bot plays it the same: it cannot be lost.
TEST(FinalBot, PressesInTheRhythmUntilTheShot) {
    for (AutoplayMode mode : {AutoplayMode::Real, AutoplayMode::Lose}) {
        for (uint64_t seed : bot_verdict::kSeeds) {
            GameHarness::Config c;
            c.scene = "scenes/final.json";
            c.sceneNumber = 64;
            c.seed = seed;
            c.autoplay = mode;
            GameHarness h(c);
            ASSERT_TRUE(h.Loaded());
            bot_verdict::Verdict v = bot_verdict::RunUntilVerdict(h, 90);
            ASSERT_TRUE(v.Is("Final", "won")) << "seed " << seed << ": " << v.line;
            EXPECT_TRUE(EndGame::Instance && EndGame::Instance->Shot);
            EXPECT_LT(h.LogTime(v.line) - h.LogTime("Final = STARTED"), 40) << "seed " << seed;
        }
    }
}
