// The stab played headless with a real finger held on the marker, wherever the colleague carries it.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "game_flow/scene_handler_new.h"
#include "harness/game_harness.h"
#include "minigames/stab/stab_game.h"
#include "minigames/stab/stab_game_arm.h"
#include "minigames/stab/stab_game_colleague.h"
#include "services/bar_handler.h"
#include "services/flashback.h"

namespace {

constexpr const char* kColleague = "scenes/stab_colleague.json";
constexpr const char* kRoach = "scenes/stab_roach.json";

StabGame* StartPlaying(GameHarness& h) { return h.StartPlaying<StabGame>(60, GameHarness::Clicks::WhenCatcherWaits); }
bool Over(StabGame* g) { return GameHarness::GameOver(g); }
eng::Vec2 Marker(StabGame* g) { return g->Arm->Target->Position().xy(); }

// Puts a finger down on the marker and keeps it there, one frame at a time, until cond holds.
bool HoldOnMarker(GameHarness& h, StabGame* g, const std::function<bool()>& cond, double seconds) {
    h.Down(Marker(g));
    return h.RunUntil(
        [&] {
            if (cond()) return true;
            h.MoveTo(Marker(g));
            return false;
        },
        seconds);
}

}  // namespace

// Each variant: three full charges on the marker, three stabs, he falls away, the arm withdraws
// and the win follows.
TEST(Stab, EachVariantIsWonWithAFingerOnTheMarker) {
    for (const char* scene : {kColleague, kRoach}) {
        SCOPED_TRACE(scene);
        GameHarness h({.scene = scene});
        StabGame* g = StartPlaying(h);
        ASSERT_NE(g, nullptr);
        std::string stem = std::string(scene).substr(7, std::string(scene).size() - 12);
        ASSERT_TRUE(HoldOnMarker(h, g, [&] { return g->Arm->stabbing; }, 3));
        h.Screenshot(stem + "_charged.png");
        ASSERT_TRUE(HoldOnMarker(h, g, [&] { return g->Hits == 1; }, 2));
        h.RunFor(0.15);  // past the flash
        h.Screenshot(stem + "_first.png");
        ASSERT_TRUE(HoldOnMarker(h, g, [&] { return g->Hits == 3; }, 12));
        h.Up(Marker(g));
        ASSERT_TRUE(h.RunUntil([&] { return Over(g); }, 4));
        h.Screenshot(stem + "_won.png");
        ASSERT_TRUE(h.ClickUntil([] { return SceneHandler_new::Instance->CurrentSceneNumber == 2; }, 30));
    }
}

// The chore before leaves its bar full (the bar is shared and this one is fluid): under the intro's
// "until the bar is full" the charge shows empty, drawn so, in both variants.
TEST(Stab, TheBarStartsEmptyWhateverTheChoreBeforeLeft) {
    for (const char* scene : {kColleague, kRoach}) {
        SCOPED_TRACE(scene);
        GameHarness h({.scene = scene});
        ASSERT_TRUE(h.Loaded());
        BarHandler::Instance->BuildValue = 1;
        StabGame* g = h.WaitForGame<StabGame>();
        ASSERT_NE(g, nullptr);
        ASSERT_TRUE(h.ClickUntil([&] { return h.Shows("until the bar is full"); }, 20));
        EXPECT_FLOAT_EQ(BarHandler::Instance->BuildValue, 0);
        ASSERT_NE(BarHandler::Instance->fill, nullptr);
        EXPECT_FLOAT_EQ(BarHandler::Instance->fill->localScale.x, 0) << "drawn full under the intro";
    }
}

// The charge: 0.5 a second with the finger on the marker (a stab after 2 s), 0.4 a second down
// with it a unit or more away, 1 a second down without a finger; the bar shows it, never out of
// [0, 1].
TEST(Stab, TheChargeRisesOnlyNearTheMarker) {
    GameHarness h({.scene = kColleague});
    StabGame* g = StartPlaying(h);
    ASSERT_NE(g, nullptr);
    StabGame_arm* arm = g->Arm;
    double start = h.Time();
    ASSERT_TRUE(HoldOnMarker(h, g, [&] { return arm->StabValue >= 0.5f; }, 2));
    EXPECT_NEAR(h.Time() - start, 1.0, 0.05);
    EXPECT_FLOAT_EQ(BarHandler::Instance->BuildValue, arm->StabValue);
    float before = arm->StabValue;
    eng::Vec2 away = Marker(g) + eng::Vec2{0, 1.5f};
    h.MoveTo(away);
    h.RunFor(0.5);
    EXPECT_NEAR(before - arm->StabValue, 0.2f, 0.03f);
    before = arm->StabValue;
    h.Up(away);
    h.RunFor(0.2);
    EXPECT_NEAR(before - arm->StabValue, 0.2f, 0.03f);
    h.RunFor(1);
    EXPECT_FLOAT_EQ(arm->StabValue, 0);
    EXPECT_FLOAT_EQ(BarHandler::Instance->BuildValue, 0) << "the bar never goes below 0";
    EXPECT_EQ(g->Hits, 0);
    start = h.Time();
    ASSERT_TRUE(HoldOnMarker(h, g, [&] { return arm->stabbing; }, 3));
    EXPECT_NEAR(h.Time() - start, 2.0, 0.05) << "a full charge from nothing takes 2 s";
}

// While a stab runs the finger charges nothing; the hit lands at StabSpeed + 0.1 s, the marker
// moves to the next squirt and fades in once the knife is out; the first stab leaves his pace,
// the second quickens it; the flash grows with each stab.
TEST(Stab, OneStabAtATime) {
    GameHarness h({.scene = kColleague});
    StabGame* g = StartPlaying(h);
    ASSERT_NE(g, nullptr);
    StabGame_arm* arm = g->Arm;
    StabGame_colleague* c = g->Colleague;
    ASSERT_TRUE(HoldOnMarker(h, g, [&] { return arm->stabbing; }, 3));
    double began = h.Time();
    ASSERT_TRUE(HoldOnMarker(h, g, [&] { return g->Hits == 1; }, 2));
    EXPECT_NEAR(h.Time() - began, arm->StabSpeed + 0.1, 0.05);
    EXPECT_FLOAT_EQ(arm->StabValue, 0) << "no charge during the stab";
    EXPECT_FLOAT_EQ(c->movementSpeed, 0.42f);
    EXPECT_NEAR(Flashback::Instance->object()->localScale.x, 4.0f / 3.0f, 1e-4f);
    EXPECT_TRUE(c->Squirts[0]->IsPlaying());
    EXPECT_TRUE(c->myAudio->isPlaying()) << "the first stab starts the screaming";
    ASSERT_TRUE(HoldOnMarker(h, g, [&] { return !arm->stabbing; }, 2));
    EXPECT_NEAR(h.Time() - began, 2 * arm->StabSpeed + 0.3, 0.05);
    auto* marker = arm->Target->GetComponent<eng::SpriteRenderer>();
    EXPECT_NEAR(Marker(g).x, c->Squirts[1]->object()->Position().x, 0.01f);
    ASSERT_TRUE(h.RunUntil([&] { return marker->Alpha() >= 0.8f - 1e-4f; }, 1));
    EXPECT_NEAR(h.Time() - began, 2 * arm->StabSpeed + 0.3 + 0.5, 0.05);
    ASSERT_TRUE(HoldOnMarker(h, g, [&] { return g->Hits == 2; }, 4));
    EXPECT_FLOAT_EQ(c->movementSpeed, 0.25f);
    EXPECT_NEAR(Flashback::Instance->object()->localScale.x, 5.0f / 3.0f, 1e-4f);
}

// The third hit stops the screaming at once; the arm withdraws to (6, -4.25) over 1 s and the win
// outro starts after it.
TEST(Stab, TheThirdStabEndsIt) {
    GameHarness h({.scene = kRoach});
    StabGame* g = StartPlaying(h);
    ASSERT_NE(g, nullptr);
    StabGame_arm* arm = g->Arm;
    ASSERT_TRUE(HoldOnMarker(h, g, [&] { return g->Hits == 3; }, 16));
    EXPECT_FALSE(g->Colleague->myAudio->isPlaying());
    EXPECT_NEAR(Flashback::Instance->object()->localScale.x, 2.0f, 1e-4f);
    h.Up(Marker(g));
    ASSERT_TRUE(h.RunUntil([&] { return !arm->inputEnable; }, 2));
    double out = h.Time();
    ASSERT_TRUE(h.RunUntil([&] { return Over(g); }, 3));
    EXPECT_NEAR(h.Time() - out, 1.0, 0.05);
    EXPECT_NEAR(arm->object()->Position().x, 6, 1e-3f);
    EXPECT_NEAR(arm->object()->Position().y, -4.25f, 1e-3f);
}

// A finger can only touch the screen: wherever the colleague wanders (x -2.75..2.75, y -9..-4),
// each stab's marker is on the screen nearly all the time, and after his fall nothing of him shows.
TEST(Stab, EveryMarkerStaysOnTheScreenWhereverHeWanders) {
    for (const char* scene : {kColleague, kRoach}) {
        SCOPED_TRACE(scene);
        GameHarness h({.scene = scene});
        StabGame* g = h.WaitForGame<StabGame>();
        ASSERT_NE(g, nullptr);
        StabGame_colleague* c = g->Colleague;
        eng::Object* him = c->object();
        for (int spot = 0; spot < StabGame::kStabs; ++spot) {
            SCOPED_TRACE(spot);
            int shown = 0, places = 0;
            for (float y = -9; y <= -4 + 1e-3f; y += 0.25f) {
                for (float x = -2.75f; x <= 2.75f + 1e-3f; x += 0.25f) {
                    him->SetPosition(eng::Vec3(x, y, him->Position().z));
                    eng::Vec2 at = c->Squirt(spot)->object()->Position().xy();
                    ++places;
                    if (std::abs(at.x) < 5.625f / 2 && at.y > -5 && at.y < 5) ++shown;
                }
            }
            EXPECT_GE(float(shown) / float(places), 0.85f);
        }
        // Where the fall leaves him: (0, -12), turned part of the way to -20 degrees; the top of his
        // head lies a little below the top of his picture.
        him->SetPosition(eng::Vec3(0, -12, him->Position().z));
        ASSERT_TRUE(c->myRenderer && c->myRenderer->sprite);
        eng::Vec2 top{0, c->myRenderer->sprite->Size().y / 2 - 0.3f};
        for (float turn : {-12.0f, -20.0f}) {
            him->localRotation = turn;
            EXPECT_LT(him->TransformPoint(top).y, -5.0f) << turn;
        }
    }
}
