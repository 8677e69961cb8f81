// The printer's counter variant, played with the desk mouse: drags to move the pointer, taps to
// click, as a player at the office computer would.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "game_flow/intro_outro.h"
#include "game_flow/scene_handler_new.h"
#include "harness/game_harness.h"
#include "minigames/printer/banner_script.h"
#include "minigames/printer/mouse_script.h"
#include "minigames/printer/pointer_script.h"
#include "minigames/printer/print_game_window.h"
#include "printer/printer_player.h"
#include "services/audio_handler.h"
#include "services/input_handler.h"

namespace {

constexpr const char* kCounter = "scenes/printer_counter.json";

// Holds a banner still at this corner position (its place and wandering are random).
void HoldAt(BannerScript* b, eng::Vec2 corner) {
    b->isStatic = true;
    b->object()->SetPosition(eng::Vec3(corner, b->object()->Position().z));
}

float FxPitch() { return AudioHandler::Instance->SfxPlayer->Pitch; }

// Raises the counter to n with the increase button, closing the banners as they open.
void CountTo(PrinterPlayer& p, int n) {
    while (p.game()->Window->CurrentDigit < n && p.game()->GameRunning) {
        p.Press("Increase");
        if (!p.game()->Window->ActiveBanners.empty()) {
            ASSERT_TRUE(p.CloseAllBanners());
        }
    }
}

}  // namespace

// Twelve copies: the increase button twelve times (closing the two banners at 4 and the three at
// 9), then print. The day goes on.
TEST(PrinterCounter, TwelveCopiesPrintedWin) {
    GameHarness h({.scene = kCounter});
    PrinterPlayer p(h);
    PrintGame* game = p.StartPlaying();
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->Window->RequiredDigit, 12);
    bool shot = false;
    while (game->Window->CurrentDigit < 12) {
        p.Press("Increase");
        if (Open(game) > 0) {
            if (!shot) {
                h.RunFor(0.6);
                h.Screenshot("printer_counter_banners.png");
                shot = true;
            }
            ASSERT_TRUE(p.CloseAllBanners());
        }
    }
    EXPECT_TRUE(shot);
    p.Press("Print");
    EXPECT_FALSE(game->GameRunning);
    ASSERT_TRUE(h.ClickUntil([&] { return h.Shows("Twelve copies"); }, 10, kPace)) << "the win lines";
    ASSERT_TRUE(h.ClickUntil([] { return SceneHandler_new::Instance->CurrentSceneNumber == 2; }, 30, kPace));
}

// Print with the counter at the required number wins; one below loses (back to the title).
TEST(PrinterCounter, PrintAtTheRequiredNumberWinsOneBelowLoses) {
    for (int copies : {11, 12}) {
        SCOPED_TRACE(::testing::Message() << copies << " copies");
        GameHarness h({.scene = kCounter});
        PrinterPlayer p(h);
        PrintGame* game = p.StartPlaying();
        ASSERT_NE(game, nullptr);
        CountTo(p, copies);
        ASSERT_EQ(game->Window->CurrentDigit, copies);
        p.Press("Print");
        ASSERT_FALSE(game->GameRunning);
        if (copies >= 12) {
            EXPECT_TRUE(h.ClickUntil([&] { return h.Shows("Twelve copies"); }, 10, kPace));
        } else {
            EXPECT_TRUE(h.ClickUntil([&] { return h.Shows("Not enough copies"); }, 10, kPace));
            EXPECT_TRUE(h.ClickUntil([] { return SceneHandler_new::Instance->CurrentSceneNumber == 0; }, 30, kPace));
        }
    }
}

// Banners open when the counter goes to 4 (two) and to 9 (three); increase is refused while they
// are open; going back down below 4 and up again opens the two again.
TEST(PrinterCounter, BannersAtFourAndNineAndAgainAfterGoingBack) {
    GameHarness h({.scene = kCounter});
    PrinterPlayer p(h);
    PrintGame* game = p.StartPlaying();
    ASSERT_NE(game, nullptr);
    PrintGame_window* w = game->Window;
    for (int i = 0; i < 3; ++i) p.Press("Increase");
    EXPECT_EQ(w->CurrentDigit, 3);
    EXPECT_EQ(Open(game), 0);
    p.Press("Increase");
    EXPECT_EQ(w->CurrentDigit, 4);
    EXPECT_EQ(Open(game), 2);
    p.Press("Increase");
    EXPECT_EQ(w->CurrentDigit, 4) << "refused while banners are open";
    ASSERT_TRUE(p.CloseAllBanners());
    CountTo(p, 8);
    EXPECT_EQ(Open(game), 0);
    p.Press("Increase");
    EXPECT_EQ(Open(game), 3);
    ASSERT_TRUE(p.CloseAllBanners());
    for (int i = 0; i < 6; ++i) p.Press("Decrease");
    EXPECT_EQ(w->CurrentDigit, 3);
    EXPECT_EQ(Open(game), 0) << "no banners on the way down";
    p.Press("Increase");
    EXPECT_EQ(Open(game), 2);
}

// At 665 twenty-nine banners open; a click beside a close box makes thirty, and that loses.
TEST(PrinterCounter, ThirtyBannersLose) {
    GameHarness h({.scene = kCounter});
    PrinterPlayer p(h);
    PrintGame* game = p.StartPlaying();
    ASSERT_NE(game, nullptr);
    game->Window->CurrentDigit = 664;  // a long morning of pressing, skipped
    p.Press("Increase");
    ASSERT_EQ(game->Window->CurrentDigit, 665);
    ASSERT_EQ(Open(game), 29);
    h.RunFor(0.6);
    h.Screenshot("printer_counter_29_banners.png");
    BannerScript* front = game->Window->ActiveBanners.back();
    front->isStatic = true;  // hold it still to aim at its middle
    eng::Vec2 middle = front->object()->Position().xy() - front->mySize * 0.5f;
    p.ClickAt(middle);
    EXPECT_EQ(Open(game), 30);
    EXPECT_FALSE(game->GameRunning);
    EXPECT_TRUE(h.ClickUntil([&] { return h.Shows("too many windows"); }, 10, kPace));
}

// At 666, print shows the bonus and its message whatever the required number; the next click
// after the message wins, 1.5 s after the text box has closed.
TEST(PrinterCounter, SixSixSixShowsTheBonusAndWins) {
    GameHarness h({.scene = kCounter});
    PrinterPlayer p(h);
    PrintGame* game = p.StartPlaying();
    ASSERT_NE(game, nullptr);
    game->Window->RequiredDigit = 999;
    game->Window->CurrentDigit = 664;
    p.Press("Increase");
    ASSERT_EQ(Open(game), 29);
    ASSERT_TRUE(p.CloseAllBanners());
    p.Press("Increase");
    ASSERT_EQ(game->Window->CurrentDigit, 666);
    auto* bonus = game->Bonus->GetComponent<eng::SpriteRenderer>();
    EXPECT_EQ(bonus->Alpha(), 0);
    p.Press("Print");
    EXPECT_EQ(bonus->Alpha(), 1);
    EXPECT_TRUE(game->GameRunning) << "the bonus is not the end yet";
    const std::string line = game->IntroOutro->Message[0];
    ASSERT_TRUE(h.WaitForText(line, 10));
    h.Screenshot("printer_bonus.png");
    ASSERT_TRUE(h.RunUntil([] { return !InputHandler::Click.empty(); }, 1)) << "the next click is awaited";
    h.Tap({0, 0});
    ASSERT_TRUE(h.RunUntil([&] { return h.ShownText().empty(); }, 2)) << "the box closes";
    double closed = h.Time();
    ASSERT_TRUE(h.RunUntil([&] { return !game->GameRunning; }, 3));
    EXPECT_NEAR(h.Time() - closed, 1.5, 0.1);
    EXPECT_TRUE(h.ClickUntil([&] { return h.Shows("Twelve copies"); }, 10, kPace)) << "the win lines";
}

// The counter tops out at 999 and does not go below 0.
TEST(PrinterCounter, CounterStaysWithinZeroAndNineNineNine) {
    GameHarness h({.scene = kCounter});
    PrinterPlayer p(h);
    PrintGame* game = p.StartPlaying();
    ASSERT_NE(game, nullptr);
    p.Press("Decrease");
    EXPECT_EQ(game->Window->CurrentDigit, 0);
    game->Window->CurrentDigit = 998;
    p.Press("Increase");
    p.Press("Increase");
    EXPECT_EQ(game->Window->CurrentDigit, 999);
    EXPECT_EQ(Open(game), 0);
    h.Step();
    auto* text = game->Window->object()->Find("Counter")->GetComponent<eng::TextMesh>();
    EXPECT_EQ(text->text, "x999");
}

// A button click while a banner is open is refused: the refusal at pitch 0.9, every open banner
// shakes once, the button does nothing; a second refusal within the shake does not restart it.
// A click on empty screen with no banner open does nothing at all.
TEST(PrinterCounter, RefusedClicksShakeTheBannersOnce) {
    GameHarness h({.scene = kCounter});
    PrinterPlayer p(h);
    PrintGame* game = p.StartPlaying();
    ASSERT_NE(game, nullptr);
    eng::Vec2 empty{-1.8f, 4.4f};
    p.ClickAt(empty);
    EXPECT_EQ(Open(game), 0);
    EXPECT_EQ(FxPitch(), 1) << "only the mouse's own click";
    EXPECT_EQ(game->Window->CurrentDigit, 0);

    game->Window->SpawnBanners(2);
    HoldAt(game->Window->ActiveBanners[0], {-0.2f, 4.7f});
    HoldAt(game->Window->ActiveBanners[1], {2.2f, 4.6f});
    h.RunFor(0.6);
    std::vector<eng::Vec3> rest;
    for (BannerScript* b : game->Window->ActiveBanners) rest.push_back(b->object()->Position());
    // Aim at increase where no banner covers it.
    p.MovePointerTo(p.ButtonPos("Increase"));
    auto* physics = h.engine().Module<eng::Physics2D>();
    auto* under = physics->OverlapPoint(p.PointerPos());
    ASSERT_TRUE(under && under->object()->tag == "Button");
    h.Tap(p.MousePos());
    h.Step(2);
    EXPECT_EQ(game->Window->CurrentDigit, 0);
    EXPECT_FLOAT_EQ(FxPitch(), 0.9f);
    for (BannerScript* b : game->Window->ActiveBanners) EXPECT_TRUE(b->shaking);
    h.Tap(p.MousePos());  // again, two frames into the shake
    h.Step(2);
    EXPECT_FLOAT_EQ(FxPitch(), 0.9f);
    h.Step(3);
    for (BannerScript* b : game->Window->ActiveBanners) EXPECT_TRUE(b->shaking);
    h.Step(5);  // 10 frames after the first refusal: its shake is over, a restarted one would not be
    for (size_t i = 0; i < rest.size(); ++i) {
        BannerScript* b = game->Window->ActiveBanners[i];
        EXPECT_FALSE(b->shaking) << "one shake only";
        EXPECT_NEAR(b->object()->Position().x, rest[i].x, 1e-4f);
        EXPECT_NEAR(b->object()->Position().y, rest[i].y, 1e-4f);
    }
    EXPECT_EQ(Open(game), 2);
}

// A banner takes no clicks for its first half second; then a click within 0.4375 of its top right
// corner closes it (pressed look for 0.1 s, then gone) and a click elsewhere on it plays its error
// at pitch 0.7, flashes it and opens one more.
TEST(PrinterCounter, BannerCloseBoxAndTheRestOfIt) {
    struct Case {
        eng::Vec2 fromCorner;
        bool closes;
    };
    const Case cases[] = {
        {{-0.1f, -0.1f}, true},  {{-0.42f, -0.42f}, true}, {{-0.05f, -0.4f}, true},
        {{-0.46f, -0.2f}, false}, {{-0.2f, -0.47f}, false}, {{-0.9f, -0.6f}, false},
    };
    GameHarness h({.scene = kCounter});
    PrinterPlayer p(h);
    PrintGame* game = p.StartPlaying();
    ASSERT_NE(game, nullptr);
    PrintGame_window* w = game->Window;

    // Too early: the click passes through the banner to the empty screen behind.
    p.MovePointerTo({1.0f, 3.8f});
    w->SpawnBanners(1);
    BannerScript* fresh = w->ActiveBanners.back();
    HoldAt(fresh, {1.2f, 4.0f});
    p.Click();
    ASSERT_FALSE(fresh->myCollider->enabled()) << "still within its first half second";
    EXPECT_EQ(Open(game), 1) << "nothing hit, so the click is refused";
    EXPECT_FLOAT_EQ(FxPitch(), 0.9f);
    h.RunFor(0.5);
    EXPECT_TRUE(fresh->myCollider->enabled());
    p.Click();
    h.RunFor(0.15);
    EXPECT_EQ(Open(game), 0) << "armed now: the same click closes it";

    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "at " << c.fromCorner.x << ", " << c.fromCorner.y);
        w->SpawnBanners(1);
        BannerScript* b = w->ActiveBanners.back();
        HoldAt(b, {1.2f, 4.0f});
        h.RunFor(0.6);
        p.MovePointerTo(eng::Vec2(1.2f, 4.0f) + c.fromCorner);
        h.Tap(p.MousePos());
        h.Step(2);
        auto* r = b->GetComponent<eng::SpriteRenderer>();
        if (c.closes) {
            EXPECT_EQ(r->sprite, b->AltSprite);
            h.RunFor(0.12);
            EXPECT_EQ(Open(game), 0);
        } else {
            EXPECT_FLOAT_EQ(FxPitch(), 0.7f);
            EXPECT_EQ(Open(game), 2);
            EXPECT_TRUE(h.RunUntil([&] { return r->GetFloat("_FlashAmount") == 1; }, 0.2)) << "it flashes";
            ASSERT_TRUE(p.CloseAllBanners());
        }
    }
}

// The desk mouse stays on its pad and the pointer on the screen; unclamped, the pointer travels
// one and a half times the mouse's way.
TEST(PrinterCounter, MouseAndPointerStayInTheirAreas) {
    GameHarness h({.scene = kCounter});
    PrinterPlayer p(h);
    PrintGame* game = p.StartPlaying();
    ASSERT_NE(game, nullptr);
    eng::Vec2 m0 = p.MousePos(), p0 = p.PointerPos();
    p.DragMouse({0.3f, 0.2f});
    EXPECT_NEAR(p.PointerPos().x - p0.x, 1.5f * (p.MousePos().x - m0.x), 1e-4f);
    EXPECT_NEAR(p.PointerPos().y - p0.y, 1.5f * (p.MousePos().y - m0.y), 1e-4f);
    const eng::Vec2 pulls[] = {{6, 0}, {-9, 0}, {0, 5}, {0, -7}, {5, 5}, {-6, -6}};
    auto* pad = game->object()->Find("Mouse")->GetComponent<MouseScript>();
    auto* screen = game->object()->Find("Pointer")->GetComponent<PointerScript>();
    for (eng::Vec2 d : pulls) {
        p.DragMouse(d, 12);
        eng::Vec2 m = p.MousePos(), q = p.PointerPos();
        EXPECT_GE(m.x, pad->AreaMin.x);
        EXPECT_LE(m.x, pad->AreaMax.x);
        EXPECT_GE(m.y, pad->AreaMin.y);
        EXPECT_LE(m.y, pad->AreaMax.y);
        EXPECT_GE(q.x, screen->AreaMin.x);
        EXPECT_LE(q.x, screen->AreaMax.x);
        EXPECT_GE(q.y, screen->AreaMin.y);
        EXPECT_LE(q.y, screen->AreaMax.y);
    }
    EXPECT_EQ(Open(game), 0) << "drags are not clicks";
}
