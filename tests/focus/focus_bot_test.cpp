// The bot's player of the drifting thoughts, through the real engine: it taps the words the intro
// named as they pass and no other, or, playing to lose, only the others.
#include <gtest/gtest.h>

#include <string>

#include "harness/bot_verdict.h"
#include "minigames/focus/focus_game.h"

namespace {

// One full bot run. The name does double duty: the verdict must carry it, and it begins the
// generated test's name, so it may hold only letters, digits and underscores.
struct Case {
    const char* scene;
    const char* name;
    AutoplayMode mode;
    uint64_t seed;
};

class FocusBotTest : public ::testing::TestWithParam<Case> {};

TEST_P(FocusBotTest, ThinksByTaps) {
    const Case c = GetParam();
    // Any mode but Lose is held to the winning checks below.
    const bool lose = c.mode == AutoplayMode::Lose;
    GameHarness h({.scene = c.scene, .seed = c.seed, .autoplay = c.mode});
    ASSERT_TRUE(h.Loaded());
    FocusGame* game = h.WaitForGame<FocusGame>();
    // Stops here on null, since the score and miss checks further down read through this pointer.
    ASSERT_NE(game, nullptr);
    bot_verdict::Verdict v = bot_verdict::RunUntilVerdict(h, 90, c.name);
    ASSERT_TRUE(v.Came());
    EXPECT_FALSE(h.LogContains("has no bot"));
    EXPECT_TRUE(v.Is(c.name, lose ? "lost" : "won")) << v.line;
    if (lose) {
        // Exact, not a minimum: play ends on the miss that goes past the allowance, so with two
        // allowed the count stands at 3.
        EXPECT_EQ(game->Misses, FocusGame::kMissesAllowed + 1) << "the third wrong thought ends it";
        // Zero shows that the losing bot tapped no right word on its way out.
        EXPECT_EQ(game->Score, 0);
    } else {
        EXPECT_EQ(game->Misses, 0) << "no wrong thought tapped";
        // At least, not equal: reaching the needed score doesn't end play, so more right words can
        // be caught until the rows have passed.
        EXPECT_GE(game->Score, game->ScoreNeeded);
    }
}

constexpr const char* kWake = "scenes/focus_wakeup.json";
constexpr const char* kSleep = "scenes/focus_sleep.json";

INSTANTIATE_TEST_SUITE_P(Seeds, FocusBotTest,
                         ::testing::Values(Case{kWake, "FocusWakeUp", AutoplayMode::Real, 1},
                                           Case{kWake, "FocusWakeUp", AutoplayMode::Real, 2},
                                           Case{kWake, "FocusWakeUp", AutoplayMode::Real, 3},
                                           Case{kWake, "FocusWakeUp", AutoplayMode::Real, 7},
                                           Case{kWake, "FocusWakeUp", AutoplayMode::Lose, 1},
                                           Case{kSleep, "FocusSleep", AutoplayMode::Real, 1},
                                           Case{kSleep, "FocusSleep", AutoplayMode::Real, 2},
                                           Case{kSleep, "FocusSleep", AutoplayMode::Real, 3},
                                           Case{kSleep, "FocusSleep", AutoplayMode::Real, 7},
                                           Case{kSleep, "FocusSleep", AutoplayMode::Lose, 7}),
                         [](const auto& info) {
                             const Case& c = info.param;
                             // Seed 1 of the wake-up scene runs in both modes, so the mode's word
                             // keeps the names unique, as GoogleTest requires: FocusWakeUpWin1 and
                             // FocusWakeUpLose1.
                             return std::string(c.name) + (c.mode == AutoplayMode::Lose ? "Lose" : "Win") +
                                    std::to_string(c.seed);
                         });

}  // namespace
