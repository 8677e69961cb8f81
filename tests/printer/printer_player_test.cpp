// The printer's autoplay player: every variant won and lost with the desk mouse alone.
#include <gtest/gtest.h>

#include <string>

#include "harness/game_harness.h"
#include "minigames/printer/print_game.h"
#include "minigames/printer/print_game_glasses_holder.h"
#include "minigames/printer/print_game_window.h"

namespace {
constexpr double kLimit = 240;
}  // namespace

// Over several seeds: the counter printed at twelve copies (lost: printed too soon), the glasses
// ordered when his pair shows (lost: whatever shows after a few steps), the love pressed through
// the pop-ups until they flood in (lost: clicking the adverts until thirty are open).
TEST(PrinterAutoplay, EveryVariantIsWonAndLostWithTheMouse) {
    struct Case {
        const char* scene;
        AutoplayMode mode;
        const char* result;
    };
    const Case cases[] = {
        {"scenes/printer_counter.json", AutoplayMode::Real, "autoplay: PrintGame won"},
        {"scenes/printer_glasses.json", AutoplayMode::Real, "autoplay: PrintGame won"},
        {"scenes/printer_love.json", AutoplayMode::Real, "autoplay: PrintGame won"},
        {"scenes/printer_counter.json", AutoplayMode::Lose, "autoplay: PrintGame lost"},
        {"scenes/printer_glasses.json", AutoplayMode::Lose, "autoplay: PrintGame lost"},
        {"scenes/printer_love.json", AutoplayMode::Lose, "autoplay: PrintGame lost"},
    };
    for (const Case& c : cases) {
        for (uint64_t seed : {1, 2, 3, 7}) {
            SCOPED_TRACE(std::string(c.scene) + " " + c.result + " seed " + std::to_string(seed));
            GameHarness h({.scene = c.scene, .seed = seed, .autoplay = c.mode});
            ASSERT_TRUE(h.Loaded());
            EXPECT_TRUE(h.RunUntilLog("autoplay: PrintGame ", kLimit));
            EXPECT_TRUE(h.LogContains(c.result));
            EXPECT_FALSE(h.LogContains("has no player"));
            // The game's own ending, for the reason the variant gives.
            PrintGame* game = PrintGame::Instance;
            ASSERT_NE(game, nullptr);
            PrintGame_window* w = game->Window;
            bool won = c.mode == AutoplayMode::Real;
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
