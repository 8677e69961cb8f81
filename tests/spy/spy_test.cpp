// The spy game played headless with real taps on the blinds' cord, at the cord's own position.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "game_flow/scene_handler_new.h"
#include "harness/game_harness.h"
#include "minigames/spy/spy_game.h"
#include "minigames/spy/spy_game_blind_controller.h"
#include "minigames/spy/spy_game_blind_holder.h"
#include "minigames/spy/spy_game_colleague.h"
#include "services/bar_handler.h"

namespace {

constexpr const char* kScene = "scenes/spy.json";

SpyGame* StartPlaying(GameHarness& h) { return h.StartPlaying<SpyGame>(60, GameHarness::Clicks::WhenCatcherWaits); }
bool Over(SpyGame* g) { return GameHarness::GameOver(g); }

// The middle of the cord's pull, where a player taps.
eng::Vec2 Cord(SpyGame* g) {
    auto* box = g->BlindController->GetComponent<eng::BoxCollider2D>();
    return g->BlindController->object()->TransformPoint(box->Offset);
}
bool CordTakesTaps(SpyGame* g) { return g->BlindController->myCollider->enabled(); }
// Taps the cord and steps until the swing is over.
void TapCord(GameHarness& h, SpyGame* g) {
    h.Tap(Cord(g));
    h.Step(2);
    ASSERT_TRUE(h.RunUntil([&] { return CordTakesTaps(g); }, 1));
    h.Step();  // the game reads the blinds in its next frame
}
// He has stopped typing: the cue a player sees before he looks up.
bool Typing(SpyGame* g) { return eng::tw::IsTweening(g->Colleague->leftArm, /*playingOnly=*/true); }

}  // namespace

// A careful spy wins: blinds open while he types, shut the moment his hands stop, open again once he
// is back at work. At 0.9 he looks up one last time; shut on him then, the blinds open on a roach,
// and the bar fills without a break.
TEST(Spy, ShutWhenHeStopsTypingAndWin) {
    GameHarness h({.scene = kScene});
    SpyGame* g = StartPlaying(h);
    ASSERT_NE(g, nullptr);
    SpyGame_colleague* c = g->Colleague;
    h.Screenshot("spy_start.png");
    int looksAfterChange = 0;
    bool wasWatching = false, shotBug = false;
    double changedAt = -1;
    ASSERT_TRUE(h.RunUntil(
        [&] {
            if (Over(g)) return true;
            if (c->Watching && !wasWatching && c->Changed) ++looksAfterChange;
            wasWatching = c->Watching;
            if (c->Changed && changedAt < 0) changedAt = h.Time();
            if (c->Changed && g->BlindsOpen && !shotBug) {
                h.Screenshot("spy_bug.png");
                shotBug = true;
            }
            if (!CordTakesTaps(g)) return false;
            bool open = g->BlindsOpen;
            if ((open && (!Typing(g) || c->Watching)) || (!open && !c->Watching && Typing(g))) {
                h.Tap(Cord(g));
            }
            return false;
        },
        90));
    EXPECT_GE(g->Score, 1.0f);
    EXPECT_TRUE(c->Changed);
    EXPECT_TRUE(g->PlayedBugSound);
    EXPECT_EQ(looksAfterChange, 0) << "after the change he never looks up again";
    EXPECT_EQ(c->myRenderer->sprite, c->Bug);
    h.Screenshot("spy_won.png");
    ASSERT_TRUE(h.ClickUntil([] { return SceneHandler_new::Instance->CurrentSceneNumber == 2; }, 30));
}

// Blinds left open: he notices, looks up (red), and his stare drains 0.4 a second with the stare
// sound on, until the game is lost.
TEST(Spy, StaredAtWithTheBlindsOpenLoses) {
    GameHarness h({.scene = kScene});
    SpyGame* g = StartPlaying(h);
    ASSERT_NE(g, nullptr);
    SpyGame_colleague* c = g->Colleague;
    EXPECT_FLOAT_EQ(g->Score, 0.5f);
    EXPECT_FLOAT_EQ(BarHandler::Instance->BuildValue, 0.5f);
    TapCord(h, g);
    ASSERT_TRUE(g->BlindsOpen);
    EXPECT_FLOAT_EQ(g->myAudio->Volume, 0) << "no stare while he types";
    ASSERT_TRUE(h.RunUntil([&] { return c->Watching; }, 5));
    h.Step();
    EXPECT_FLOAT_EQ(g->myAudio->Volume, 1) << "his stare hums";
    h.Screenshot("spy_watched.png");
    float before = g->Score;
    h.RunFor(0.5);
    if (!Over(g)) {
        EXPECT_NEAR(before - g->Score, 0.4f * 0.5f, 0.02f);
    }
    ASSERT_TRUE(h.RunUntil([&] { return Over(g); }, 5));
    EXPECT_LE(g->Score, 0);
    h.Screenshot("spy_lost.png");
    ASSERT_TRUE(h.ClickUntil([] { return SceneHandler_new::Instance->CurrentSceneNumber == 0; }, 30));
}

// Open and shut again before his notice time (0.4 s at the least): he never looks up, and the gain
// starts again from nothing at the next opening.
TEST(Spy, AQuickPeekGoesUnnoticed) {
    GameHarness h({.scene = kScene});
    SpyGame* g = StartPlaying(h);
    ASSERT_NE(g, nullptr);
    SpyGame_colleague* c = g->Colleague;
    TapCord(h, g);
    ASSERT_TRUE(g->BlindsOpen);
    EXPECT_GT(g->blindOpenMultiplier, 0);
    TapCord(h, g);
    ASSERT_FALSE(g->BlindsOpen);
    EXPECT_FLOAT_EQ(g->blindOpenMultiplier, 0);
    float score = g->Score;
    EXPECT_GT(score, 0.5f);
    h.RunFor(3);
    EXPECT_FALSE(c->Watching);
    EXPECT_FALSE(c->Noticed);
    EXPECT_FLOAT_EQ(g->Score, score) << "shut blinds change nothing";
}

// The swing takes 1/7 s and the cord takes no tap meanwhile; the slats turn edge-on when open.
TEST(Spy, ATapDuringTheSwingDoesNothing) {
    GameHarness h({.scene = kScene});
    SpyGame* g = StartPlaying(h);
    ASSERT_NE(g, nullptr);
    eng::Object* slat = g->BlindHolder->blindList.front();
    EXPECT_FLOAT_EQ(slat->localScale.y, 1);
    h.Tap(Cord(g));
    h.Step(2);
    EXPECT_FALSE(CordTakesTaps(g));
    double began = h.Time();
    h.Tap(Cord(g));
    h.Step(2);
    ASSERT_TRUE(h.RunUntil([&] { return g->BlindsOpen; }, 1)) << "the second tap did not turn it back";
    EXPECT_NEAR(h.Time() - began, 1.0 / 7.0, 3 * GameHarness::kFrame);
    EXPECT_FLOAT_EQ(g->BlindController->BlindOpenAmount, 1);
    EXPECT_NEAR(slat->localScale.y, 0.0872f, 0.001f);
}

// Shut on him while he watches, the drain stops once they have swung shut; he goes back to work
// 0.75 to 1.75 s later (green), unless they open first: then he keeps watching.
TEST(Spy, BackToWorkOnlyAfterTheBlindsStayShut) {
    GameHarness h({.scene = kScene, .seed = 5});
    SpyGame* g = StartPlaying(h);
    ASSERT_NE(g, nullptr);
    SpyGame_colleague* c = g->Colleague;
    TapCord(h, g);
    ASSERT_TRUE(h.RunUntil([&] { return c->Watching; }, 5));
    ASSERT_FALSE(c->Changing) << "this seed's look must come before 0.9: score " << g->Score;
    TapCord(h, g);
    ASSERT_FALSE(g->BlindsOpen);
    float score = g->Score;
    h.RunFor(0.5);
    EXPECT_FLOAT_EQ(g->Score, score);
    EXPECT_TRUE(c->Watching) << "too soon";
    TapCord(h, g);
    h.RunFor(0.3);
    EXPECT_TRUE(c->Watching) << "opened again before he turned back: he keeps watching";
    TapCord(h, g);
    double shut = h.Time();
    ASSERT_TRUE(h.RunUntil([&] { return !c->Watching; }, 3));
    EXPECT_GE(h.Time() - shut, 0.75);
    EXPECT_LE(h.Time() - shut, 1.75 + 0.1);
}
