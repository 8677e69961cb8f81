// The autoplay bot of the door: out of the flat by taps in a safe order over several seeds, and
// locked in when it plays to lose, each in a human length of play.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "harness/game_harness.h"
#include "minigames/door/door_game.h"

namespace {

constexpr double kLimit = 120;  // game seconds, intro and outro included
constexpr double kLongestPlay = 20;
const std::string kResult = "autoplay: DoorGame ";

}  // namespace

TEST(DoorBot, OpensTheDoorAndLosesAKeyWhenAskedAcrossSeeds) {
    for (AutoplayMode mode : {AutoplayMode::Real, AutoplayMode::Lose}) {
        const bool losing = mode == AutoplayMode::Lose;
        for (uint64_t seed : {1, 2, 3, 7}) {
            SCOPED_TRACE(std::string(losing ? "lose" : "real") + " seed " + std::to_string(seed));
            GameHarness h({.scene = "scenes/door_home.json", .seed = seed, .autoplay = mode});
            ASSERT_TRUE(h.RunUntilLog(kResult, kLimit));
            const std::string& line = h.Log()[size_t(h.LogIndex(kResult))];
            ASSERT_NE(line.find(kResult + (losing ? "lost in " : "won in ")), std::string::npos) << line;
            EXPECT_FALSE(h.LogContains("has no bot"));
            double seconds = std::atof(line.c_str() + line.find(" in ") + 4);
            EXPECT_GT(seconds, 1) << "a tap at a time, each after a look";
            EXPECT_LT(seconds, kLongestPlay) << line;
            DoorGame* game = DoorGame::Instance;
            ASSERT_NE(game, nullptr);
            // Won with every key in his pocket; lost with the lamp's key on the floor beside the mat.
            EXPECT_EQ(game->Key1 && game->Key2 && game->Key3, !losing);
            EXPECT_EQ(game->MatMoved && game->LampKeyOnFloor && !game->Key2, losing);
        }
    }
}
