// The autoplay bot of the door: out of the flat by taps in a safe order over several seeds, and
// locked in when it plays to lose, each in a human length of play.
#include <gtest/gtest.h>

#include <string>

#include "harness/bot_verdict.h"
#include "minigames/door/door_game.h"

namespace {

constexpr double kLimit = 120;  // game seconds, intro and outro included
constexpr double kLongestPlay = 20;

}  // namespace

TEST(DoorBot, OpensTheDoorAndLosesAKeyWhenAskedAcrossSeeds) {
    for (AutoplayMode mode : {AutoplayMode::Real, AutoplayMode::Lose}) {
        const bool losing = mode == AutoplayMode::Lose;
        for (uint64_t seed : bot_verdict::kSeeds) {
            SCOPED_TRACE(std::string(losing ? "lose" : "real") + " seed " + std::to_string(seed));
            GameHarness h({.scene = "scenes/door_home.json", .seed = seed, .autoplay = mode});
            bot_verdict::Verdict v = bot_verdict::RunUntilVerdict(h, kLimit);
            ASSERT_TRUE(v.Is("DoorGame", losing ? "lost" : "won")) << v.line;
            EXPECT_FALSE(h.LogContains("has no bot"));
            EXPECT_GT(v.seconds, 1) << "a tap at a time, each after a look";
            EXPECT_LT(v.seconds, kLongestPlay) << v.line;
            DoorGame* game = DoorGame::Instance;
            ASSERT_NE(game, nullptr);
            // Won with every key in his pocket; lost with the lamp's key on the floor beside the mat.
            EXPECT_EQ(game->Key1 && game->Key2 && game->Key3, !losing);
            EXPECT_EQ(game->MatMoved && game->LampKeyOnFloor && !game->Key2, losing);
        }
    }
}
