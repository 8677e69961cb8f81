// The report's autoplay bot: every variant typed through by taps on the ring, and lost by typos.
#include <string>

#include "harness/bot_verdict.h"
#include "minigames/reportwriting/report_writing_game.h"

namespace {
const std::pair<const char*, const char*> kVariants[] = {{"scenes/reportwriting_day.json", "ReportWriting"},
                                                         {"scenes/reportwriting_bugs.json", "ReportWritingBugs"},
                                                         {"scenes/reportwriting_last.json", "ReportWritingLast"}};
}  // namespace

// Over the round's seeds, in a human length and at a person's speed.
TEST(ReportWritingAutoplay, EveryVariantIsWonAndLost) {
    for (auto [scene, name] : kVariants) bot_verdict::ExpectWonAndLost(scene, name, 25);
}

// Won with every press on the ring and no typo left; lost with typos standing before the report is done.
TEST(ReportWritingAutoplay, WonWithoutATypoLostByTypos) {
    for (auto [scene, name] : kVariants) {
        for (AutoplayMode mode : {AutoplayMode::Real, AutoplayMode::Lose}) {
            bool win = mode == AutoplayMode::Real;
            SCOPED_TRACE(std::string(scene) + (win ? " won" : " lost"));
            GameHarness h({.scene = scene, .autoplay = mode});
            bot_verdict::Verdict v = bot_verdict::RunUntilVerdict(h, 150);
            ASSERT_TRUE(v.Is(name, win ? "won" : "lost")) << v.line;
            ReportWritingGame* g = ReportWritingGame::Instance;
            ASSERT_NE(g, nullptr);
            EXPECT_EQ(g->CurrentPresspoint == g->ClicksRequired, win);
            EXPECT_EQ(g->Misses > 0, !win);
        }
    }
}
