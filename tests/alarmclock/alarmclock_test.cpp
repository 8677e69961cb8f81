// The alarm clock played headless with taps where a player would put them: on the clock and on the
// blind, at the positions the scene's own objects have.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/physics/collider2d.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "game_flow/intro_outro.h"
#include "game_flow/scene_handler_new.h"
#include "harness/game_harness.h"
#include "minigames/alarmclock/alarmclock_clock.h"
#include "minigames/alarmclock/alarmclock_curtain.h"
#include "minigames/alarmclock/alarmclock_game.h"

namespace {

constexpr double kIntroLimit = 60;
constexpr auto kPace = GameHarness::Clicks::Every20thFrame;

// Starts the scene and clicks through its intro lines, as a reader would, until play begins.
AlarmclockGame* StartPlaying(GameHarness& h) { return h.StartPlaying<AlarmclockGame>(kIntroLimit, kPace); }

eng::Vec2 Where(eng::Component* c) { return c->object()->Position().xy(); }

// Taps the clock once and lets the press and release through.
void PressClock(GameHarness& h, AlarmclockGame* game) {
    h.Tap(Where(game->Clock));
    h.Step(3);
}

// Taps the blind where it hangs now.
void PressCurtain(GameHarness& h, AlarmclockGame* game) {
    h.Tap(Where(game->Curtain));
    h.Step(2);
}

bool CurtainIsDown(AlarmclockGame* game) {
    return std::abs(game->Curtain->object()->Position().y - game->Curtain->startPos.y) < 1e-4f;
}

bool Won(AlarmclockGame* game) { return GameHarness::GameOver(game); }

eng::Rect Bounds(eng::Object* o) { return o->GetComponent<eng::SpriteRenderer>()->WorldBounds(); }

// Rolled up, the blind is out of the window but for its hem: below its box it still shows, by no
// more than a quarter of the height it covers when down. Measured on the frame: how far below the
// box the picture differs from the same frame without the blind.
void ExpectOutOfTheWindow(GameHarness& h, AlarmclockGame* game) {
    eng::Object* blind = game->Curtain->object();
    eng::Object* box = h.CurrentScene()->Find("RollerBox");
    ASSERT_NE(box, nullptr);
    const float boxBottom = Bounds(box).y;
    eng::Rect down = Bounds(blind);
    down.y += game->Curtain->startPos.y - blind->Position().y;
    auto* renderer = h.engine().Module<eng::Renderer>();
    ASSERT_NE(renderer, nullptr);
    auto column = [&](float x) {
        renderer->RenderFrame();
        std::vector<eng::Color> out;
        for (float y = boxBottom; y > down.y; y -= 0.02f) {
            eng::Vec2 p = h.engine().screen.WorldToScreen({x, y});
            out.push_back(renderer->PixelAt(int(p.x), h.engine().screen.height - int(p.y)));
        }
        return out;
    };
    float hangs = 0;  // below the box
    for (float x : {down.x + 0.3f, down.Center().x, down.xMax() - 0.3f}) {
        std::vector<eng::Color> rolledUp = column(x);
        blind->SetActive(false);
        std::vector<eng::Color> without = column(x);
        blind->SetActive(true);
        for (size_t i = 0; i < rolledUp.size(); ++i)
            if (rolledUp[i] != without[i]) hangs = std::max(hangs, float(i) * 0.02f);
    }
    EXPECT_GT(hangs, 0) << "its hem stays in sight under the box";
    EXPECT_LE(hangs, (boxBottom - down.y) / 4) << "the blind still hangs in the window";
}

}  // namespace

// Three presses of the clock and two openings of the blind win, in either order, exactly when the
// last of them completes.
TEST(Alarmclock, WinsWhenTheLastPartIsDoneInEitherOrder) {
    for (bool clockFirst : {true, false}) {
        SCOPED_TRACE(clockFirst ? "clock first" : "curtain first");
        GameHarness h({.scene = "scenes/alarmclock_day.json"});
        AlarmclockGame* game = StartPlaying(h);
        ASSERT_NE(game, nullptr);
        ASSERT_EQ(game->ClicksNeeded, 3);
        ASSERT_EQ(game->OpensNeeded, 2);

        auto pressClockThrice = [&] {
            for (int i = 0; i < 3; ++i) {
                EXPECT_FALSE(Won(game));
                PressClock(h, game);
            }
        };
        if (clockFirst) pressClockThrice();

        // First opening: up, then back down and pressable again.
        PressCurtain(h, game);
        EXPECT_EQ(game->Curtain->Opens, 1);
        ASSERT_TRUE(h.RunUntil([&] { return CurtainIsDown(game); }, 2));
        EXPECT_FALSE(Won(game));
        // Second opening: the win comes when this rise ends (if the clock is done), not before.
        PressCurtain(h, game);
        h.RunFor(0.2);
        EXPECT_FALSE(game->Curtain->Done);
        EXPECT_FALSE(Won(game));
        ASSERT_TRUE(h.RunUntil([&] { return game->Curtain->Done; }, 1));
        EXPECT_EQ(Won(game), clockFirst);
        ExpectOutOfTheWindow(h, game);

        if (!clockFirst) {
            PressClock(h, game);
            PressClock(h, game);
            EXPECT_FALSE(Won(game));
            h.Tap(Where(game->Clock));
            h.Step();
            EXPECT_TRUE(Won(game)) << "the third press wins at once";
        }
        // The win lines, clicked through, lead to the next scene.
        ASSERT_TRUE(h.ClickUntil([] { return SceneHandler_new::Instance->CurrentSceneNumber == 2; }, 30, kPace));
    }
}

// Presses beyond ClicksNeeded keep counting and change nothing while the blind is still down; the
// clock's press shows the snooze bar down and the release shows it up.
TEST(Alarmclock, ExtraClockPressesCountButDoNotWinAlone) {
    GameHarness h({.scene = "scenes/alarmclock_otherbeep.json"});
    AlarmclockGame* game = StartPlaying(h);
    ASSERT_NE(game, nullptr);
    auto* renderer = game->Clock->GetComponent<eng::SpriteRenderer>();
    auto up = renderer->sprite;

    h.Down(Where(game->Clock));
    h.Step();
    EXPECT_EQ(renderer->sprite, game->Clock->AltSprite);
    h.Up(Where(game->Clock));
    h.Step();
    EXPECT_EQ(renderer->sprite, up);

    PressCurtain(h, game);
    h.RunFor(0.3);
    h.Screenshot("alarmclock_otherbeep.png");
    for (int i = 0; i < 6; ++i) PressClock(h, game);
    EXPECT_GT(game->Clock->Clicks, game->ClicksNeeded);
    EXPECT_EQ(game->Clock->Clicks, 7);
    EXPECT_TRUE(game->Clock->Done);
    EXPECT_FALSE(Won(game));
    EXPECT_TRUE(game->GameRunning);
}

// A press on the blind while it falls counts as an opening and turns it round at once; once opened
// enough it stays up and cannot be pressed again.
TEST(Alarmclock, CurtainCaughtWhileFallingAndStaysUpAtTheEnd) {
    GameHarness h({.scene = "scenes/alarmclock_lastday.json"});  // three openings needed
    AlarmclockGame* game = StartPlaying(h);
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->OpensNeeded, 3);
    Alarmclock_curtain* curtain = game->Curtain;
    auto* collider = curtain->GetComponent<eng::Collider2D>();

    PressCurtain(h, game);
    EXPECT_FALSE(collider->enabled()) << "no presses while it rises";
    float top = curtain->object()->Position().y;
    ASSERT_TRUE(h.RunUntil([&] {
        top = std::max(top, curtain->object()->Position().y);
        return collider->enabled();
    }, 1)) << "pressable again as it falls";
    h.RunFor(0.15);
    float falling = curtain->object()->Position().y;
    EXPECT_LT(falling, top);
    EXPECT_GT(falling, curtain->startPos.y);
    PressCurtain(h, game);
    EXPECT_EQ(curtain->Opens, 2);
    h.Step(3);
    EXPECT_GT(curtain->object()->Position().y, falling) << "the new rise starts at once";

    ASSERT_TRUE(h.RunUntil([&] { return CurtainIsDown(game); }, 2));
    PressCurtain(h, game);
    ASSERT_TRUE(h.RunUntil([&] { return curtain->Done; }, 1));
    float rolledUp = curtain->object()->Position().y;
    h.RunFor(2);
    EXPECT_FLOAT_EQ(curtain->object()->Position().y, rolledUp) << "it stays up";
    ExpectOutOfTheWindow(h, game);
    EXPECT_FALSE(collider->enabled());
    // A tap where the blind used to hang reaches nothing of it.
    h.Tap(curtain->startPos);
    h.Step(3);
    EXPECT_EQ(curtain->Opens, 3);
    EXPECT_FLOAT_EQ(curtain->object()->Position().y, rolledUp);
}

// The last day: the cover is fully black for 2 s after the intro closes and gone 5 s after it; the
// clock can be played through the fade.
TEST(Alarmclock, LastDayCoverFadesAfterTwoSecondsAndIsGoneAfterFive) {
    GameHarness h({.scene = "scenes/alarmclock_lastday.json"});
    AlarmclockGame* game = StartPlaying(h);
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(game->LastDay);
    eng::Object* cover = game->BlackScreen;
    ASSERT_NE(cover, nullptr);
    auto* sprite = cover->GetComponent<eng::SpriteRenderer>();
    double start = h.Time();

    h.RunFor(1.9);
    EXPECT_FLOAT_EQ(sprite->Alpha(), 1.0f);
    h.Screenshot("alarmclock_lastday_dark.png");
    PressClock(h, game);
    EXPECT_EQ(game->Clock->Clicks, 1) << "the clock takes presses under the cover";
    h.RunFor(3.5 - (h.Time() - start));
    EXPECT_GT(sprite->Alpha(), 0.1f);
    EXPECT_LT(sprite->Alpha(), 0.9f);
    h.Screenshot("alarmclock_lastday_fading.png");
    h.RunFor(5.05 - (h.Time() - start));
    EXPECT_EQ(game->BlackScreen, nullptr);
    EXPECT_EQ(h.FindByName("BlackCover"), nullptr);
}

// On an ordinary day there is no cover at all, and the clock beeps from the scene's start, under
// the intro text; once pressed enough it stops and leaves the display lit.
TEST(Alarmclock, BeepsDuringTheIntroAndStopsWithTheDisplayLit) {
    GameHarness h({.scene = "scenes/alarmclock_day.json"});
    ASSERT_TRUE(h.Loaded());
    ASSERT_TRUE(h.RunUntil([] { return AlarmclockGame::Instance != nullptr; }, 2));
    AlarmclockGame* game = AlarmclockGame::Instance;
    EXPECT_EQ(game->BlackScreen, nullptr);
    auto* audio = game->Clock->GetComponent<eng::AudioSource>();
    ASSERT_NE(audio, nullptr);
    ASSERT_TRUE(h.RunUntil([&] { return audio->OneShotsPlaying() > 0; }, 2)) << "beeps before play";
    EXPECT_FALSE(game->GameRunning);

    game = StartPlaying(h);
    h.Screenshot("alarmclock_day.png");
    for (int i = 0; i < 3; ++i) PressClock(h, game);
    ASSERT_TRUE(game->Clock->Done);
    h.RunFor(2 * game->Clock->BeepDelay + 0.3);
    ASSERT_TRUE(h.RunUntil([&] { return audio->OneShotsPlaying() == 0; }, 1));
    h.RunFor(3);
    EXPECT_EQ(audio->OneShotsPlaying(), 0u) << "no beeps once the clock is done";
    EXPECT_FLOAT_EQ(game->Clock->time->GetComponent<eng::SpriteRenderer>()->Alpha(), 1.0f);
}

// How far the beep's pitch wanders, by Part: 0 leaves the player's pitch alone.
TEST(Alarmclock, BeepPitchByPart) {
    struct Case {
        int part;
        float lo, hi;
    };
    for (Case c : {Case{0, 0.7f, 0.7f}, Case{1, 0.9f, 1.1f}, Case{2, 0.8f, 1.2f}}) {
        SCOPED_TRACE("Part " + std::to_string(c.part));
        GameHarness h({.scene = "scenes/alarmclock_otherbeep.json"});
        ASSERT_TRUE(h.RunUntil([] { return AlarmclockGame::Instance != nullptr; }, 2));
        AlarmclockGame* game = AlarmclockGame::Instance;
        game->Part = c.part;
        auto* audio = game->Clock->GetComponent<eng::AudioSource>();
        audio->Pitch = 0.7f;
        float seenLo = 10, seenHi = 0;
        int beeps = 0;
        size_t before = 0;
        h.RunUntil(
            [&] {
                if (audio->OneShotsPlaying() > before) {
                    ++beeps;
                    seenLo = std::min(seenLo, audio->Pitch);
                    seenHi = std::max(seenHi, audio->Pitch);
                }
                before = audio->OneShotsPlaying();
                return beeps >= 12;
            },
            30);
        ASSERT_GE(beeps, 12);
        EXPECT_GE(seenLo, c.lo);
        EXPECT_LE(seenHi, c.hi);
        if (c.part != 0) {
            EXPECT_GT(seenHi - seenLo, 0.02f) << "the pitch does move";
        }
    }
}
