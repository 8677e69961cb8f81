// The autoplay bot of the alarm clock: every morning won by taps on the blind and the snooze bar
// over several seeds, the same when asked to lose (the chore cannot be lost).
#include <gtest/gtest.h>

#include <string>

#include "harness/bot_verdict.h"
#include "minigames/alarmclock/alarmclock_clock.h"
#include "minigames/alarmclock/alarmclock_game.h"

namespace {

constexpr double kLimit = 180;  // game seconds, intro and outro included
constexpr double kLongestPlay = 20;

}  // namespace

TEST(AlarmclockBot, EveryMorningWonInBothModesAcrossSeeds) {
    for (const char* scene : {"scenes/alarmclock_day.json", "scenes/alarmclock_otherbeep.json", "scenes/alarmclock_lastday.json"}) {
        for (AutoplayMode mode : {AutoplayMode::Real, AutoplayMode::Lose}) {
            for (uint64_t seed : bot_verdict::kSeeds) {
                SCOPED_TRACE(std::string(scene) + (mode == AutoplayMode::Lose ? " lose" : " real") + " seed " +
                             std::to_string(seed));
                GameHarness h({.scene = scene, .seed = seed, .autoplay = mode});
                bot_verdict::Verdict v = bot_verdict::RunUntilVerdict(h, kLimit);
                ASSERT_TRUE(v.Is("AlarmclockGame", "won")) << v.line;
                EXPECT_FALSE(h.LogContains("has no bot"));
                EXPECT_LT(v.seconds, kLongestPlay) << v.line;
                // Snoozed by presses, not by the bot's key: the count the game kept says so.
                ASSERT_NE(AlarmclockGame::Instance, nullptr);
                EXPECT_GE(AlarmclockGame::Instance->Clock->Clicks, AlarmclockGame::Instance->ClicksNeeded);
            }
        }
    }
}
