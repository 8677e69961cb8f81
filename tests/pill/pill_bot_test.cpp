// The autoplay bot of the pill game: every level won by its flicks over several seeds, and lost
// when it plays to lose, each in a human length of play.
#include <gtest/gtest.h>

#include <string>

#include "harness/bot_verdict.h"
#include "minigames/pill/pill_game.h"
#include "minigames/pill/pill_game_pill_holder.h"

namespace {

constexpr double kLimit = 240;  // game seconds, intro and outro included
constexpr double kLongestPlay = 60;

struct Case {
    const char* scene;
    AutoplayMode mode;
    const char* result;
};

}  // namespace

TEST(PillBot, WinsEveryLevelAndLosesWhenAskedAcrossSeeds) {
    const Case cases[] = {
        {"scenes/pill_easy.json", AutoplayMode::Real, "won"},   {"scenes/pill_medium.json", AutoplayMode::Real, "won"},
        {"scenes/pill_hard.json", AutoplayMode::Real, "won"},   {"scenes/pill_easy.json", AutoplayMode::Lose, "lost"},
        {"scenes/pill_medium.json", AutoplayMode::Lose, "lost"}, {"scenes/pill_hard.json", AutoplayMode::Lose, "lost"},
    };
    for (const Case& c : cases) {
        for (uint64_t seed : bot_verdict::kSeeds) {
            SCOPED_TRACE(std::string(c.scene) + " " + c.result + " seed " + std::to_string(seed));
            GameHarness h({.scene = c.scene, .seed = seed, .autoplay = c.mode});
            bot_verdict::Verdict v = bot_verdict::RunUntilVerdict(h, kLimit);
            ASSERT_TRUE(v.Came());
            EXPECT_TRUE(v.Is("PillGame", c.result)) << v.line;
            EXPECT_FALSE(h.LogContains("has no bot"));
            EXPECT_GT(v.seconds, 3) << "he watches before he throws";
            EXPECT_LT(v.seconds, kLongestPlay);
            if (c.mode == AutoplayMode::Real) {
                // He wins by aim, not by emptying the bottle at the head.
                ASSERT_NE(PillGame::Instance, nullptr);
                EXPECT_FALSE(PillGame::Instance->PillHolder->AvailablePills.empty());
            }
        }
    }
}
