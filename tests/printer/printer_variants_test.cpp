// The printer's glasses and love variants, played with the desk mouse as a player would.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/sprite_renderer.h"
#include "game_flow/intro_outro.h"
#include "game_flow/scene_handler_new.h"
#include "harness/game_harness.h"
#include "minigames/printer/banner_script.h"
#include "minigames/printer/print_game_glasses_holder.h"
#include "minigames/printer/print_game_window.h"
#include "printer/printer_player.h"
#include "services/bar_handler.h"
#include "services/flashback.h"
#include "services/text_handler.h"

namespace {

constexpr const char* kGlasses = "scenes/printer_glasses.json";
constexpr const char* kLove = "scenes/printer_love.json";


// The picture in the shop's window: the glasses picture nearest the middle of the viewport.
std::shared_ptr<eng::Sprite> Shown(PrintGame* game) {
    eng::Object* holder = game->Window->GlassesHolder->object();
    eng::Vec2 view = game->Window->object()->Find("Viewport")->Position().xy();
    std::shared_ptr<eng::Sprite> best;
    float bestD = 1e9f;
    for (auto& child : holder->Children()) {
        float d = std::fabs(child->Position().x - view.x);
        if (d < bestD) {
            bestD = d;
            best = child->GetComponent<eng::SpriteRenderer>()->sprite;
        }
    }
    return best;
}

}  // namespace

// The player steps through the pictures with the right arrow, closing the banners at the 3rd and
// 8th press, until the window shows round black taped glasses, and orders them: won.
TEST(PrinterGlasses, OrderingTheRightPairWins) {
    GameHarness h({.scene = kGlasses});
    PrinterPlayer p(h);
    PrintGame* game = p.StartPlaying();
    ASSERT_NE(game, nullptr);
    PrintGame_glassesHolder* row = game->Window->GlassesHolder;
    ASSERT_NE(row, nullptr);
    auto right = row->CorrectGlasses;
    bool shot = false;
    for (int presses = 0; Shown(game) != right && presses < 20; ++presses) {
        p.Press("Increase");
        p.WaitUntilMouseFree();
        if (Open(game) > 0) {
            if (!shot) {
                h.Screenshot("printer_glasses_banners.png");
                shot = true;
            }
            ASSERT_TRUE(p.CloseAllBanners());
        }
    }
    ASSERT_EQ(Shown(game), right);
    EXPECT_GE(row->CurrentIndex, 11);
    EXPECT_EQ(row->CurrentIndex, row->CorrectIndex);
    h.Screenshot("printer_glasses_right.png");
    p.Press("Order");
    EXPECT_FALSE(game->GameRunning);
    ASSERT_TRUE(h.ClickUntil([&] { return h.Shows("Those."); }, 10, kPace)) << "the win lines";
    ASSERT_TRUE(h.ClickUntil([] { return SceneHandler_new::Instance->CurrentSceneNumber == 2; }, 30, kPace));
}

// Ordering whatever the window shows first loses; so does letting the bar run out.
TEST(PrinterGlasses, WrongPairOrTheTimeLoses) {
    {
        SCOPED_TRACE("the first pair");
        GameHarness h({.scene = kGlasses});
        PrinterPlayer p(h);
        PrintGame* game = p.StartPlaying();
        ASSERT_NE(game, nullptr);
        EXPECT_NE(Shown(game), game->Window->GlassesHolder->CorrectGlasses);
        p.Press("Order");
        EXPECT_FALSE(game->GameRunning);
        EXPECT_TRUE(h.ClickUntil([&] { return h.Shows("Wrong ones"); }, 10, kPace));
        EXPECT_TRUE(h.ClickUntil([] { return SceneHandler_new::Instance->CurrentSceneNumber == 0; }, 30, kPace));
    }
    {
        SCOPED_TRACE("the time");
        GameHarness h({.scene = kGlasses});
        PrinterPlayer p(h);
        PrintGame* game = p.StartPlaying();
        ASSERT_NE(game, nullptr);
        double start = h.Time();
        p.Press("Increase");
        ASSERT_TRUE(h.RunUntil([&] { return !game->GameRunning; }, game->GameTime + 2));
        EXPECT_NEAR(h.Time() - start, game->GameTime, 0.2);
        EXPECT_TRUE(BarHandler::Instance->TimesUp);
        EXPECT_TRUE(h.ClickUntil([&] { return h.Shows("Wrong ones"); }, 10, kPace));
    }
}

// Whatever the draw, the right pair is in slot 11 or later, every slot shows a pair and the row
// holds every wrong pair once.
TEST(PrinterGlasses, RightPairNeverInTheFirstEleven) {
    for (uint64_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(::testing::Message() << "seed " << seed);
        GameHarness h({.scene = kGlasses, .seed = seed});
        ASSERT_TRUE(h.RunUntil([] { return PrintGame::Instance && PrintGame::Instance->Window; }, 2));
        h.Step();
        PrintGame_glassesHolder* row = PrintGame::Instance->Window->GlassesHolder;
        EXPECT_GE(row->CorrectIndex, 11);
        EXPECT_LE(row->CorrectIndex, int(row->GlassesSprites.size()));
        ASSERT_EQ(row->Count(), int(row->GlassesSprites.size()) + 1);
        ASSERT_EQ(int(row->object()->ChildCount()), row->Count());
        std::vector<std::shared_ptr<eng::Sprite>> seen;
        for (int i = 0; i < row->Count(); ++i) {
            auto s = row->object()->Child(size_t(i))->GetComponent<eng::SpriteRenderer>()->sprite;
            EXPECT_EQ(s == row->CorrectGlasses, i == row->CorrectIndex) << "slot " << i;
            seen.push_back(s);
        }
        for (auto& wrong : row->GlassesSprites) EXPECT_EQ(std::count(seen.begin(), seen.end(), wrong), 1);
    }
}

// Every increase press counts towards the banners of the 3rd and 8th press, also presses at the
// end of the row where the pictures no longer move; the left arrow steps back without counting.
TEST(PrinterGlasses, EveryIncreasePressCountsAlsoAtTheEnd) {
    GameHarness h({.scene = kGlasses});
    PrinterPlayer p(h);
    PrintGame* game = p.StartPlaying();
    ASSERT_NE(game, nullptr);
    PrintGame_glassesHolder* row = game->Window->GlassesHolder;
    // Stand at the last slot (as if stepped there before).
    int last = row->Count() - 1;
    for (int i = 0; i < last; ++i) row->Step(true);
    h.RunFor(0.4);
    ASSERT_EQ(row->CurrentIndex, last);
    float x = row->object()->Position().x;
    game->Window->CurrentDigit = 0;
    p.Press("Increase");
    p.Press("Increase");
    EXPECT_EQ(Open(game), 0);
    p.Press("Increase");
    EXPECT_EQ(game->Window->CurrentDigit, 3);
    EXPECT_EQ(Open(game), 3) << "the 3rd press opens three, at the end of the row too";
    EXPECT_EQ(row->CurrentIndex, last);
    EXPECT_NEAR(row->object()->Position().x, x, 1e-4f);
    ASSERT_TRUE(p.CloseAllBanners());
    p.Press("Decrease");
    p.WaitUntilMouseFree();
    EXPECT_EQ(row->CurrentIndex, last - 1);
    EXPECT_EQ(game->Window->CurrentDigit, 3) << "stepping back is not counted";
}

// The glasses scene starts the countdown and a short flash two seconds in.
TEST(PrinterGlasses, StartsTheCountdownAndAFlash) {
    GameHarness h({.scene = kGlasses});
    PrinterPlayer p(h);
    PrintGame* game = p.StartPlaying();
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(h.LogContains("= STARTGAME"));
    float start = BarHandler::Instance->BuildValue;
    h.RunFor(1);
    EXPECT_LT(BarHandler::Instance->BuildValue, start);
    EXPECT_TRUE(h.RunUntil([] { return Flashback::Instance && Flashback::Instance->showing; }, 2.5));
}

// The love variant: the player presses the heart and closes the banners the timer opens; at 17
// presses the banners flood in, and the thirtieth wins.
TEST(PrinterLove, SeventeenPressesThenTheFloodWins) {
    GameHarness h({.scene = kLove});
    PrinterPlayer p(h);
    PrintGame* game = p.StartPlaying();
    ASSERT_NE(game, nullptr);
    int presses = 0;
    bool shot = false;
    while (presses < 17 && game->GameRunning) {
        if (Open(game) > 0) {
            ASSERT_TRUE(p.CloseAllBanners());
            continue;
        }
        p.Press("Increase");
        if (game->LoveAmount >= PrintGame::kLovePerPress * float(presses + 1) - 1e-4f) ++presses;
        EXPECT_NEAR(BarHandler::Instance->BuildValue, game->LoveAmount, 1e-5f) << "the bar shows the love";
        if (presses == 8 && !shot) {
            h.Step(10);
            h.Screenshot("printer_love.png");
            shot = true;
        }
    }
    ASSERT_EQ(presses, 17);
    EXPECT_TRUE(game->Winning);
    EXPECT_FLOAT_EQ(game->Window->bannerInterval, 0.1f);
    ASSERT_TRUE(h.RunUntil([&] { return !game->GameRunning; }, 5)) << "the flood";
    EXPECT_EQ(Open(game), 30);
    h.Screenshot("printer_love_flood.png");
    ASSERT_TRUE(h.ClickUntil([&] { return h.Shows("other things"); }, 10, kPace)) << "the win lines";
}

// Pressing a little and then leaving the banners: the thirtieth opens before the love is there.
TEST(PrinterLove, TooLittleLoveWhenTheThirtiethOpensLoses) {
    GameHarness h({.scene = kLove});
    PrinterPlayer p(h);
    PrintGame* game = p.StartPlaying();
    ASSERT_NE(game, nullptr);
    for (int i = 0; i < 3; ++i) p.Press("Increase");
    ASSERT_NEAR(game->LoveAmount, 0.15f, 1e-5f);
    EXPECT_FLOAT_EQ(game->Window->bannerInterval, 3);
    ASSERT_TRUE(h.RunUntil([&] { return !game->GameRunning; }, 30 * 3 + 5));
    EXPECT_EQ(Open(game), 30);
    EXPECT_FALSE(game->Winning);
    EXPECT_TRUE(h.ClickUntil([&] { return h.Shows("did not get through"); }, 10, kPace));
}

// The banner interval by love amount, pressed up one at a time as in play (single floats, so 20
// presses make a little more than 1, where the interval and the win stay as they were).
TEST(PrinterLove, IntervalByPresses) {
    struct Case {
        int presses;
        float interval;
        bool winning;
    };
    const Case cases[] = {{0, 4, false},  {2, 4, false},     {3, 3, false},    {10, 3, false},
                          {11, 2.25f, false}, {14, 2.25f, false}, {15, 2, false}, {16, 2, false},
                          {17, 0.1f, true}, {19, 0.1f, true},  {20, 0.1f, true}, {24, 0.1f, true}};
    GameHarness h({.scene = kLove});
    PrinterPlayer p(h);
    PrintGame* game = p.StartPlaying();
    ASSERT_NE(game, nullptr);
    game->LoveAmount = 0;
    game->Winning = false;
    int pressed = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.presses << " presses");
        for (; pressed < c.presses; ++pressed) {
            game->IncreaseLove();
            game->Window->SetBannerInterval();
        }
        game->Window->SetBannerInterval();
        EXPECT_FLOAT_EQ(game->Window->bannerInterval, c.interval);
        EXPECT_EQ(game->Winning, c.winning);
    }
    EXPECT_GT(game->LoveAmount, 1.0f);
}

// The window drifts inside its box while the love variant plays, and the buttons go with it.
TEST(PrinterLove, WindowDriftsInsideItsBox) {
    GameHarness h({.scene = kLove});
    PrinterPlayer p(h);
    PrintGame* game = p.StartPlaying();
    ASSERT_NE(game, nullptr);
    eng::Object* w = game->Window->object();
    eng::Vec2 start = w->Position().xy();
    eng::Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (int i = 0; i < 400 && game->GameRunning; ++i) {
        h.Step();
        eng::Vec2 q = w->Position().xy();
        lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
        hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
        if (Open(game) > 0) game->Window->DestroyBanners();
    }
    EXPECT_FALSE(w->Position().xy() == start);
    const float step = 1.0f / 60;
    EXPECT_GE(lo.x, -1 - 2 * step);
    EXPECT_LE(hi.x, 1 + 2 * step);
    EXPECT_GE(lo.y, 2.5f - 2 * step);
    EXPECT_LE(hi.y, 3.5f + 2 * step);
    EXPECT_GT(hi.x - lo.x, 1.5f) << "it goes from side to side";
}
