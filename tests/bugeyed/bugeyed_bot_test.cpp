// The bot's player of the walk, through the real engine: the finger steers the man out of the
// swarm's way until the bar runs down, or, playing to lose, walks an eye into it. The clear walk
// cannot be lost and is won either way.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "harness/bot_verdict.h"
#include "minigames/bugeyed/bugeyed_game.h"
#include "minigames/bugeyed/bugeyed_game_eye.h"

namespace {

struct Case {
    const char* scene;
    const char* name;
    AutoplayMode mode;
    uint64_t seed;
    // Kept apart from mode because the two can differ: the clear walk run with AutoplayMode::Lose
    // still expects true.
    bool wins;
};

class BugEyedBotTest : public ::testing::TestWithParam<Case> {};

TEST_P(BugEyedBotTest, WalksByTheFinger) {
    const Case c = GetParam();
    GameHarness h({.scene = c.scene, .seed = c.seed, .autoplay = c.mode});
    ASSERT_TRUE(h.Loaded());
    // Taken before the round is played out, since the hit counts are read through this pointer
    // once the verdict is in.
    BugEyedGame* game = h.WaitForGame<BugEyedGame>();
    ASSERT_NE(game, nullptr);
    bot_verdict::Verdict v = bot_verdict::RunUntilVerdict(h, 90, c.name);
    ASSERT_TRUE(v.Came());
    // The clear walk, once begun, is won by time alone, so its verdict would not show that a bot
    // was there to play it.
    EXPECT_FALSE(h.LogContains("has no bot"));
    EXPECT_TRUE(v.Is(c.name, c.wins ? "won" : "lost")) << v.line;
    // One blinded eye is enough to lose, so the eye with more hits decides and the two counts are
    // never added up.
    int worst = std::max(game->LeftEye->Hits, game->RightEye->Hits);
    // Each lens picture and each eye picture stands for one hit: with 2 and 4 of them the sixth
    // hit loses, and five are still survived.
    int toLose = int(game->LeftEye->GlassesSprites.size() + game->LeftEye->EyesSprites.size());
    // At least, not exactly: the count is read after the verdict and may have gone past the losing
    // hit.
    if (c.wins) EXPECT_LT(worst, toLose);
    else EXPECT_GE(worst, toLose);
}

constexpr const char* kSwarm = "scenes/bugeyed_swarm.json";
constexpr const char* kClear = "scenes/bugeyed_clear.json";

INSTANTIATE_TEST_SUITE_P(
    Seeds, BugEyedBotTest,
    ::testing::Values(Case{kSwarm, "BugEyedSwarm", AutoplayMode::Real, 1, true},
                      Case{kSwarm, "BugEyedSwarm", AutoplayMode::Real, 2, true},
                      Case{kSwarm, "BugEyedSwarm", AutoplayMode::Real, 3, true},
                      Case{kSwarm, "BugEyedSwarm", AutoplayMode::Real, 4, true},
                      Case{kSwarm, "BugEyedSwarm", AutoplayMode::Real, 5, true},
                      Case{kSwarm, "BugEyedSwarm", AutoplayMode::Real, 6, true},
                      Case{kSwarm, "BugEyedSwarm", AutoplayMode::Real, 7, true},
                      Case{kSwarm, "BugEyedSwarm", AutoplayMode::Real, 8, true},
                      Case{kSwarm, "BugEyedSwarm", AutoplayMode::Real, 9, true},
                      Case{kSwarm, "BugEyedSwarm", AutoplayMode::Real, 10, true},
                      Case{kSwarm, "BugEyedSwarm", AutoplayMode::Real, 20, true},
                      Case{kSwarm, "BugEyedSwarm", AutoplayMode::Lose, 1, false},
                      Case{kSwarm, "BugEyedSwarm", AutoplayMode::Lose, 7, false},
                      Case{kClear, "BugEyedClear", AutoplayMode::Real, 1, true},
                      Case{kClear, "BugEyedClear", AutoplayMode::Lose, 1, true}),
    [](const auto& info) {
        const Case& c = info.param;
        // gtest needs each name unique and free of punctuation, so the seed tells the runs apart,
        // as in BugEyedSwarmLose7. Win or Lose here is the bot's mode, so BugEyedClearLose1 is a
        // walk that is won.
        return std::string(c.name) + (c.mode == AutoplayMode::Lose ? "Lose" : "Win") + std::to_string(c.seed);
    });

}  // namespace
