// The autoplay bot of the pill game: every level won by its flicks over several seeds, and lost
// when it plays to lose, each in a human length of play.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "harness/game_harness.h"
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

// The seconds of play in the line "autoplay: PillGame won in 6.2 s", or -1 without it.
double PlaySeconds(const GameHarness& h, const std::string& line) {
    int i = h.LogIndex(line);
    if (i < 0) return -1;
    const std::string& l = h.Log()[size_t(i)];
    return std::atof(l.c_str() + l.find(line) + line.size());
}

}  // namespace

TEST(PillBot, WinsEveryLevelAndLosesWhenAskedAcrossSeeds) {
    const Case cases[] = {
        {"scenes/pill_easy.json", AutoplayMode::Real, "won"},   {"scenes/pill_medium.json", AutoplayMode::Real, "won"},
        {"scenes/pill_hard.json", AutoplayMode::Real, "won"},   {"scenes/pill_easy.json", AutoplayMode::Lose, "lost"},
        {"scenes/pill_medium.json", AutoplayMode::Lose, "lost"}, {"scenes/pill_hard.json", AutoplayMode::Lose, "lost"},
    };
    for (const Case& c : cases) {
        for (uint64_t seed : {1, 2, 3, 7}) {
            SCOPED_TRACE(std::string(c.scene) + " " + c.result + " seed " + std::to_string(seed));
            GameHarness h({.scene = c.scene, .seed = seed, .autoplay = c.mode});
            const std::string line = std::string("autoplay: PillGame ") + c.result + " in ";
            ASSERT_TRUE(h.RunUntilLog("autoplay: PillGame ", kLimit));
            EXPECT_TRUE(h.LogContains(line)) << h.Log()[size_t(h.LogIndex("autoplay: PillGame "))];
            EXPECT_FALSE(h.LogContains("has no bot"));
            double seconds = PlaySeconds(h, line);
            EXPECT_GT(seconds, 3) << "he watches before he throws";
            EXPECT_LT(seconds, kLongestPlay);
            if (c.mode == AutoplayMode::Real) {
                // He wins by aim, not by emptying the bottle at the head.
                ASSERT_NE(PillGame::Instance, nullptr);
                EXPECT_FALSE(PillGame::Instance->PillHolder->AvailablePills.empty());
            }
        }
    }
}
