// The printer's autoplay bot: every variant won and lost with the desk mouse alone.
#include <string>

#include "harness/bot_verdict.h"
#include "minigames/printer/print_game.h"
#include "minigames/printer/print_game_glasses_holder.h"
#include "minigames/printer/print_game_window.h"

namespace {
constexpr double kLimit = 240;
}  // namespace

// Over the round's seeds, in a human length and at a person's speed.
TEST(PrinterAutoplay, EveryVariantIsWonAndLost) {
    for (const char* scene : {"scenes/printer_counter.json", "scenes/printer_glasses.json", "scenes/printer_love.json"})
        bot_verdict::ExpectWonAndLost(scene, "PrintGame", 60);
}

// Each ending for the variant's own reason: the counter printed at twelve copies (lost: printed too
// soon), the glasses ordered when his pair shows (lost: whatever shows after a few steps), the love
// pressed through the pop-ups until they flood in (lost: clicking the adverts until thirty are open).
TEST(PrinterAutoplay, EachEndingHasItsVariantsReason) {
    for (const char* scene : {"scenes/printer_counter.json", "scenes/printer_glasses.json", "scenes/printer_love.json"}) {
        for (AutoplayMode mode : {AutoplayMode::Real, AutoplayMode::Lose}) {
            bool won = mode == AutoplayMode::Real;
            SCOPED_TRACE(std::string(scene) + (won ? " won" : " lost"));
            GameHarness h({.scene = scene, .autoplay = mode});
            bot_verdict::Verdict v = bot_verdict::RunUntilVerdict(h, kLimit);
            ASSERT_TRUE(v.Is("PrintGame", won ? "won" : "lost")) << v.line;
            PrintGame* game = PrintGame::Instance;
            ASSERT_NE(game, nullptr);
            PrintGame_window* w = game->Window;
            if (game->PartIII) {
                EXPECT_EQ(game->Winning, won) << "love sent, or the pop-ups won";
                EXPECT_GE(int(w->ActiveBanners.size()), PrintGame_window::kMaxBanners);
            } else if (game->PartII) {
                EXPECT_EQ(w->GlassesHolder->CurrentIndex == w->GlassesHolder->CorrectIndex, won) << "his pair ordered";
            } else {
                EXPECT_EQ(w->CurrentDigit >= w->RequiredDigit, won) << "copies printed: " << w->CurrentDigit;
                EXPECT_TRUE(w->ActiveBanners.empty()) << "printed with no pop-up open";
            }
        }
    }
}
