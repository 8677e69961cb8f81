// The cat choker played headless with real taps on the cat. A dark scene: the tests check that it
// can be ended both ways and that its clock is game time.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/render/sprite_renderer.h"
#include "game_flow/intro_outro.h"
#include "game_flow/scene_handler_new.h"
#include "harness/game_harness.h"
#include "minigames/catchoker/catchoker_game.h"
#include "minigames/catchoker/choker_animation_script.h"
#include "services/bar_handler.h"

namespace {

constexpr int kScene = 38;  // the choker's place in the scene list
constexpr auto kPace = GameHarness::Clicks::WhenCatcherWaits;

CatChokerGame* StartPlaying(GameHarness& h) { return h.StartPlaying<CatChokerGame>(30, kPace); }

eng::Vec2 CatAt(CatChokerGame* game) { return game->Container->Position().xy(); }

int ScratchesShown(CatChokerGame* game) {
    int n = 0;
    for (eng::Object* s : game->Scratches)
        if (s && s->GetComponent<eng::SpriteRenderer>()->Alpha() > 0.99f) ++n;
    return n;
}

bool Over(CatChokerGame* game) { return GameHarness::GameOver(game); }

}  // namespace

// Fast taps on the cat fill the grip; at full grip the flash, the end frames, then the one line,
// and the night goes on behind the noise.
TEST(CatChoker, FastTapsEndIt) {
    GameHarness h({.scene = "scenes/catchoker.json", .sceneNumber = kScene});
    CatChokerGame* game = StartPlaying(h);
    ASSERT_NE(game, nullptr);
    h.RunFor(0.6);
    h.Screenshot("catchoker_start.png");
    while (!Over(game) && h.Time() < 60) {
        h.Tap(CatAt(game));
        h.Step(2);
    }
    ASSERT_TRUE(Over(game));
    EXPECT_FLOAT_EQ(game->ChokeValue, 5);
    EXPECT_FLOAT_EQ(BarHandler::Instance->BuildValue, 1) << "the bar shows full";
    EXPECT_FALSE(game->MyAudio->isPlaying()) << "its voice stops";
    ChokerAnimationScript* anim = game->animationScript;
    ASSERT_TRUE(h.RunUntil([&] { return anim->CatAndHandRenderer->sprite == anim->DeadSprites.back(); }, 2));
    ASSERT_TRUE(h.RunUntil([&] { return h.Shows("very quiet"); }, 3));
    h.Screenshot("catchoker_won.png");
    ASSERT_TRUE(h.ClickUntil([] { return SceneHandler_new::Instance->CurrentSceneNumber == kScene + 1; }, 30, kPace));
}

// Without taps the grip stays weak: the cat lashes every half second, one scratch each; eleven
// scratches still leave it held, the twelfth lash frees it.
TEST(CatChoker, ElevenScratchesThenItTearsFree) {
    GameHarness h({.scene = "scenes/catchoker.json", .sceneNumber = kScene});
    CatChokerGame* game = StartPlaying(h);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(ScratchesShown(game), 0);
    ASSERT_TRUE(h.RunUntil([&] { return ScratchesShown(game) == CatChokerGame::kScratches; }, 10));
    EXPECT_TRUE(game->GameRunning) << "the eleventh scratch is not yet the end";
    ASSERT_TRUE(h.RunUntil([&] { return Over(game); }, 1));
    EXPECT_EQ(game->scratchNumber, CatChokerGame::kScratches);
    ASSERT_TRUE(h.RunUntil([&] { return h.Shows("tears free"); }, 3));
    EXPECT_LT(CatAt(game).x, -5) << "it is gone";
    h.Screenshot("catchoker_lost.png");
    ASSERT_TRUE(h.ClickUntil([] { return SceneHandler_new::Instance->CurrentSceneNumber == kScene + 1; }, 30, kPace));
}

// The grip eases off by 2.25 a second and the lashes come every half second of game time: the same
// over one second whatever the taps did before; the voice, the bar and the face follow the grip.
TEST(CatChoker, TheClockIsGameTime) {
    GameHarness h({.scene = "scenes/catchoker.json", .sceneNumber = kScene});
    CatChokerGame* game = StartPlaying(h);
    ASSERT_NE(game, nullptr);
    for (int i = 0; i < 8; ++i) {  // four units of grip
        h.Tap(CatAt(game));
        h.Step(2);
    }
    float start = game->ChokeValue;
    ASSERT_GT(start, 3);
    h.RunFor(1.0);
    EXPECT_NEAR(game->ChokeValue, start - 2.25f, 0.05f);
    EXPECT_NEAR(game->MyAudio->Pitch, 1 - 0.2f * game->ChokeValue, 1e-5f);
    EXPECT_NEAR(BarHandler::Instance->BuildValue, game->ChokeValue / 5, 1e-5f);
    EXPECT_EQ(game->AliveSpriteNumber, int(std::floor(game->ChokeValue)));

    ASSERT_TRUE(h.RunUntil([&] { return game->ChokeValue == 0; }, 3));
    int scratches = game->scratchNumber;
    h.RunFor(2.0);
    EXPECT_NEAR(game->scratchNumber - scratches, 4, 1) << "a lash every half second";

    struct Case {
        float grip, pitch;
        int frame;
    };
    ChokerAnimationScript* anim = game->animationScript;
    for (Case c : {Case{2.5f, 0.5f, 2}, Case{4.5f, 0.1f, 4}, Case{1.5f, 0.7f, 1}}) {
        SCOPED_TRACE(c.grip);
        game->ChokeValue = c.grip + 2.25f * GameHarness::kFrame;  // what this frame's ease-off takes
        h.Step();
        EXPECT_NEAR(game->ChokeValue, c.grip, 1e-4f);
        EXPECT_NEAR(game->MyAudio->Pitch, c.pitch, 1e-4f);
        EXPECT_EQ(game->AliveSpriteNumber, c.frame);
        h.Step();
        EXPECT_EQ(anim->CatAndHandRenderer->sprite, anim->AliveSprites[size_t(c.frame)]);
        EXPECT_EQ(anim->MouthRenderer->sprite, anim->MouthSprites[size_t(c.frame)]) << "the mouth held open";
    }
}

// A grip of exactly 1 holds the cat's paw; the first frame below it starts a lash.
TEST(CatChoker, AGripOfOneHoldsAndBelowItTheCatLashes) {
    GameHarness h({.scene = "scenes/catchoker.json", .sceneNumber = kScene});
    CatChokerGame* game = StartPlaying(h);
    ASSERT_NE(game, nullptr);
    for (int i = 0; i < 8; ++i) {
        h.Tap(CatAt(game));
        h.Step(2);
    }
    ASSERT_TRUE(h.RunUntil([&] { return !game->attacking; }, 1));
    // What this frame's ease-off leaves at exactly 1, in the game's own arithmetic.
    float easeOff = CatChokerGame::kEaseOffPerSecond * GameHarness::kFrame;
    float start = 1.0f + easeOff;
    while (start - easeOff > 1.0f) start = std::nextafter(start, 0.0f);
    while (start - easeOff < 1.0f) start = std::nextafter(start, 2.0f);
    ASSERT_EQ(start - easeOff, 1.0f);
    game->ChokeValue = start;
    int lashes = game->scratchNumber;
    h.Step();
    ASSERT_EQ(game->ChokeValue, 1.0f);
    EXPECT_EQ(game->scratchNumber, lashes) << "no lash at a grip of 1";
    EXPECT_FALSE(game->attacking);
    h.Step();
    EXPECT_LT(game->ChokeValue, 1.0f);
    EXPECT_EQ(game->scratchNumber, lashes + 1) << "a lash just below it";
    EXPECT_TRUE(game->attacking);
}
