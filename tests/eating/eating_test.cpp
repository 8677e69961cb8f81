// The eating game played headless with one finger on the hot dog, pushing it down at the positions
// the scene's own hot dog and mouth have, at 60 Hz and 144 Hz frames.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/collider2d.h"
#include "game_flow/scene_handler_new.h"
#include "harness/game_harness.h"
#include "minigames/eating/eating_game.h"
#include "minigames/eating/hotdog_2.h"
#include "services/bar_handler.h"

namespace {

constexpr const char* kScene = "scenes/eating_kiosk.json";
constexpr auto kPace = GameHarness::Clicks::Every20thFrame;

EatingGame* StartPlaying(GameHarness& h) { return h.StartPlaying<EatingGame>(60, kPace); }

eng::Vec2 Where(Hotdog_2* dog) { return dog->object()->Position().xy(); }

bool Over(EatingGame* game) { return GameHarness::GameOver(game); }

// A finger down on the hot dog, then moved straight down at `speed` world units per second in
// frames of dt until it has gone `distance` or play ends. The finger stays down.
eng::Vec2 Push(GameHarness& h, EatingGame* game, float speed, float distance, float dt) {
    eng::Vec2 at = Where(game->Hotdog);
    h.Down(at);
    h.engine().Step(dt);
    float gone = 0;
    while (gone < distance && game->GameRunning) {
        gone = std::min(distance, gone + speed * dt);
        h.MoveTo({at.x, at.y - gone});
        h.engine().Step(dt);
    }
    return {at.x, at.y - gone};
}

}  // namespace

// A steady push all the way down wins; the bar shows the pace meanwhile, well short of full.
TEST(Eating, ASteadyPushAllTheWayDownWins) {
    GameHarness h({.scene = kScene});
    EatingGame* game = StartPlaying(h);
    ASSERT_NE(game, nullptr);
    h.Screenshot("eating_start.png");
    Hotdog_2* dog = game->Hotdog;
    eng::Vec2 finger = Push(h, game, 6, 2.5f, GameHarness::kFrame);
    h.MoveTo({finger.x, finger.y - 0.1f});
    h.Step();
    EXPECT_TRUE(dog->touching);
    EXPECT_NEAR(BarHandler::Instance->BuildValue, 6 / Hotdog_2::kMaxSpeed, 0.02) << "the bar shows the pace";
    h.Screenshot("eating_play.png");
    h.Up({finger.x, finger.y - 0.1f});
    h.RunFor(0.6);
    ASSERT_FALSE(Over(game)) << "let go halfway, it went back";
    EXPECT_NEAR(Where(dog).y, dog->sausageStartPos, 1e-4);
    Push(h, game, 6, 10, GameHarness::kFrame);
    EXPECT_TRUE(dog->winning);
    EXPECT_LE(Where(dog).y, Hotdog_2::kThroatY);
    EXPECT_FALSE(game->GameRunning);
    EXPECT_FALSE(dog->GetComponent<eng::Collider2D>()->enabled()) << "eaten is eaten";
    h.Up(h.input().PointerWorldPosition());
    h.RunFor(0.5);
    h.Screenshot("eating_won.png");
    ASSERT_TRUE(h.ClickUntil([] { return SceneHandler_new::Instance->CurrentSceneNumber == 2; }, 30, kPace));
}

// The choking limit is a speed: 0.18 units in a 60 Hz frame, the same pace at 144 Hz; just under it
// is safe at both rates.
TEST(Eating, PushingTooFastChokesAtAnyFrameRate) {
    struct Case {
        float speed;
        bool chokes;
    };
    const Case cases[] = {{11.4f, true}, {10.2f, false}, {4, false}};
    for (float hz : {60.0f, 144.0f}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << hz << " Hz, " << c.speed << " u/s");
            GameHarness h({.scene = kScene});
            EatingGame* game = StartPlaying(h);
            ASSERT_NE(game, nullptr);
            Push(h, game, c.speed, 1.5f, 1.0f / hz);
            EXPECT_EQ(!game->Hotdog->touching, c.chokes);
            EXPECT_EQ(game->GameRunning, true) << "the choke ends play only when the hot dog is down";
            h.RunFor(0.55);
            EXPECT_EQ(Over(game), c.chokes);
            if (c.chokes) {
                EXPECT_NEAR(Where(game->Hotdog).y, Hotdog_2::kThroatY, 1e-3) << "stuck in the throat";
                if (hz == 60) h.Screenshot("eating_lost.png");
            }
        }
    }
}

// Lifting the finger sends the hot dog back up, out of reach until it is there; a last fast flick
// as the finger lifts still chokes; a touch that begins beside it moves nothing.
TEST(Eating, LettingGoAndTouchesBesideIt) {
    GameHarness h({.scene = kScene});
    EatingGame* game = StartPlaying(h);
    ASSERT_NE(game, nullptr);
    Hotdog_2* dog = game->Hotdog;
    auto* collider = dog->GetComponent<eng::Collider2D>();
    const float rest = dog->sausageStartPos;

    eng::Vec2 beside{Where(dog).x + 1.6f, Where(dog).y};
    h.Down(beside);
    h.Step();
    for (int i = 1; i <= 20; ++i) {
        h.MoveTo({beside.x, beside.y - 0.05f * float(i)});
        h.Step();
    }
    h.Up({beside.x, beside.y - 1});
    h.Step();
    EXPECT_FALSE(dog->touching);
    EXPECT_FLOAT_EQ(Where(dog).y, rest) << "a touch beside it is ignored";

    eng::Vec2 finger = Push(h, game, 5, 1.5f, GameHarness::kFrame);
    h.Up(finger);
    h.Step();
    EXPECT_FALSE(collider->enabled()) << "on its way back it cannot be grabbed";
    h.RunFor(0.25);
    EXPECT_GT(Where(dog).y, rest - 1.5f);
    EXPECT_LT(Where(dog).y, rest);
    h.RunFor(0.3);
    EXPECT_FLOAT_EQ(Where(dog).y, rest);
    EXPECT_TRUE(collider->enabled());

    // Slowly down, then the finger leaves with a jerk: the release is checked too.
    finger = Push(h, game, 4, 1, GameHarness::kFrame);
    h.Up({finger.x, finger.y - 0.3f});
    h.Step();
    EXPECT_FALSE(dog->touching);
    h.RunFor(0.55);
    EXPECT_TRUE(Over(game)) << "a jerk as the finger lifts chokes";
}

// Once play has ended the hot dog stays where it ended, whatever the finger does under the lines:
// eaten, choked, or ended from outside it with the finger still pushing (the outro taking over,
// as the development key or any other way out does).
TEST(Eating, TheHotDogIsLeftAloneOncePlayHasEnded) {
    struct Case {
        const char* how;
        float speed, distance;
        bool endFromOutside;
    };
    const Case cases[] = {{"eaten", 6, 10, false}, {"choked", 11.4f, 10, false}, {"ended mid-push", 4, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        GameHarness h({.scene = kScene});
        EatingGame* game = StartPlaying(h);
        ASSERT_NE(game, nullptr);
        Hotdog_2* dog = game->Hotdog;
        eng::Vec2 finger = Push(h, game, c.speed, c.distance, GameHarness::kFrame);
        if (c.endFromOutside) {
            ASSERT_TRUE(dog->touching) << "still under the finger";
            game->EndGame(true);
        }
        ASSERT_TRUE(h.RunUntil([&] { return Over(game); }, 1));
        const eng::Vec2 left = Where(dog);
        for (int i = 1; i <= 60; ++i) {
            h.MoveTo({finger.x, finger.y - 0.04f * float(i)});
            h.Step();
        }
        EXPECT_NEAR(Where(dog).y, left.y, 1e-4) << "it followed the finger after the end";
        h.Up(h.input().PointerWorldPosition());
        h.Step();
        // A fresh touch on it during the result lines.
        h.Drag(Where(dog), Where(dog) + eng::Vec2{0, 1.5f}, 30);
        h.Step();
        EXPECT_NEAR(Where(dog).y, left.y, 1e-4) << "a new touch moved it after the end";
    }
}

// The bar is the pace, shared with the chores before: under the intro's "The red bar is how fast"
// it shows no pace, whatever the chore before left on it.
TEST(Eating, TheBarShowsNoPaceBeforePlay) {
    GameHarness h({.scene = kScene});
    ASSERT_TRUE(h.Loaded());
    BarHandler::Instance->BuildValue = 1;
    ASSERT_NE(h.WaitForGame<EatingGame>(), nullptr);
    ASSERT_TRUE(h.ClickUntil([&] { return h.Shows("The red bar is how fast"); }, 20));
    EXPECT_FLOAT_EQ(BarHandler::Instance->BuildValue, 0);
    ASSERT_NE(BarHandler::Instance->fill, nullptr);
    EXPECT_FLOAT_EQ(BarHandler::Instance->fill->localScale.x, 0);
}
