// The report's autoplay player: every variant typed through by taps on the ring, and lost by typos.
#include <gtest/gtest.h>

#include <string>

#include "harness/game_harness.h"
#include "minigames/reportwriting/report_writing_game.h"

namespace {
constexpr double kLimit = 150;
}  // namespace

// Over several seeds: won with every press on the ring and no typo; lost with ten typos standing
// (the untimed day) or typos and the bar (the timed ones).
TEST(ReportWritingAutoplay, EveryVariantIsTypedAndLostByTaps) {
    struct Case {
        const char* scene;
        const char* name;
    };
    const Case cases[] = {
        {"scenes/reportwriting_day.json", "ReportWriting"},
        {"scenes/reportwriting_bugs.json", "ReportWritingBugs"},
        {"scenes/reportwriting_last.json", "ReportWritingLast"},
    };
    for (const Case& c : cases) {
        for (AutoplayMode mode : {AutoplayMode::Real, AutoplayMode::Lose}) {
            for (uint64_t seed : {1, 2, 3, 7}) {
                bool win = mode == AutoplayMode::Real;
                SCOPED_TRACE(std::string(c.scene) + (win ? " won" : " lost") + " seed " + std::to_string(seed));
                GameHarness h({.scene = c.scene, .seed = seed, .autoplay = mode});
                ASSERT_TRUE(h.Loaded());
                const std::string result = std::string("autoplay: ") + c.name + " ";
                EXPECT_TRUE(h.RunUntilLog(result, kLimit));
                EXPECT_TRUE(h.LogContains(result + (win ? "won" : "lost")));
                EXPECT_FALSE(h.LogContains("has no player"));
                ReportWritingGame* g = ReportWritingGame::Instance;
                ASSERT_NE(g, nullptr);
                if (win) {
                    EXPECT_EQ(g->CurrentPresspoint, g->ClicksRequired);
                    EXPECT_EQ(g->Misses, 0);
                } else {
                    EXPECT_LT(g->CurrentPresspoint, g->ClicksRequired);
                    EXPECT_GT(g->Misses, 0);
                }
            }
        }
    }
}
