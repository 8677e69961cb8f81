// The autoplay bot of the TV: a clean picture by turning the rods and reading the snow, on both
// evenings over several seeds, and the bar run out when it plays to lose.
#include <gtest/gtest.h>

#include <string>

#include "harness/bot_verdict.h"
#include "minigames/tv/tv_game.h"

namespace {

constexpr double kLimit = 120;  // game seconds, intro and outro included

}  // namespace

TEST(TvBot, CleansThePictureBeforeTheBarRunsOutAndLetsItRunOutWhenAsked) {
    for (const char* scene : {"scenes/tv_evening.json", "scenes/tv_bugshow.json"}) {
        for (AutoplayMode mode : {AutoplayMode::Real, AutoplayMode::Lose}) {
            const bool losing = mode == AutoplayMode::Lose;
            for (uint64_t seed : bot_verdict::kSeeds) {
                SCOPED_TRACE(std::string(scene) + (losing ? " lose" : " real") + " seed " + std::to_string(seed));
                GameHarness h({.scene = scene, .seed = seed, .autoplay = mode});
                bot_verdict::Verdict v = bot_verdict::RunUntilVerdict(h, kLimit);
                ASSERT_TRUE(v.Is("TvGame", losing ? "lost" : "won")) << v.line;
                EXPECT_FALSE(h.LogContains("has no bot"));
                ASSERT_NE(TvGame::Instance, nullptr);
                // Won by the rods standing right, not by the key: the picture is clean.
                EXPECT_EQ(TvGame::Instance->TotalDistance <= TvGame::kWinDistance, !losing)
                    << TvGame::Instance->TotalDistance;
            }
        }
    }
}
