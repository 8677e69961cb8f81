// The cutscene players: straight through, a slide with a fanfare, the roach room's light switch,
// and the TV picture.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "flow_fixture.h"
#include "services/audio_handler.h"
#include "services/colors.h"
#include "story/cut_scene.h"
#include "story/cockroach_script.h"
#include "story/cut_scene_tv.h"

namespace {
constexpr double kFrame = GameHarness::kFrame;
}

TEST(CutScene, WithoutFlagsGoesFromTheLastLineStraightToTheOutro) {
    GameHarness h(FlowConfig({"test/bare.json", "test/cut_plain.json", "test/quiet.json"}, 1));
    // WaitForLine returns only once the newest click entry is not the text writer's own, so this
    // press goes to the line's follow-up and not to the writer.
    ASSERT_TRUE(WaitForLine(h, "Hm."));
    Click(h);
    ASSERT_TRUE(h.RunUntilLog("Quiet = STARTED", 2));
    // An empty animation restarts every frame without hanging the frame.
    EXPECT_FALSE(h.LogContains("ERROR"));
}

TEST(CutScene, GlassesSlideInWithAFanfareAfterAQuarterSecondThenTheOutro) {
    GameHarness h(FlowConfig({"test/bare.json", "test/cut_glasses.json", "test/quiet.json"}, 1));
    // The harness has to step once before the current scene is read, so the lambda does both and
    // the pointer can be set in one expression.
    auto* scene = [&] {
        h.Step();
        return h.CurrentScene();
    }();
    auto* cut = scene->GetComponent<CutScene>();
    eng::AudioSource* sfx = AudioHandler::Instance->SfxPlayer;
    ASSERT_TRUE(h.RunUntil([&] { return cut->GameRunning; }, 2));
    double started = h.Time();
    ASSERT_TRUE(h.RunUntil([&] { return sfx->OneShotsPlaying() > 0; }, 1));
    // Both times count from the frame where play was first seen running: the sound at 0.25 s, the
    // end of play at 1.0 s. Two frames of slack cover the polling, which sees a change only at a
    // frame's end.
    EXPECT_NEAR(h.Time() - started, 0.25, 2 * kFrame);
    ASSERT_TRUE(h.RunUntil([&] { return !cut->GameRunning; }, 2));
    EXPECT_NEAR(h.Time() - started, 1.0, 2 * kFrame);
    // The slide must have come to rest at the origin. This is read before the wait for Quiet,
    // while the cutscene's own object is still there to ask.
    EXPECT_NEAR(scene->Position().x, 0, 1e-4);
    EXPECT_NEAR(scene->Position().y, 0, 1e-4);
    EXPECT_TRUE(h.RunUntilLog("Quiet = STARTED", 1));
}

TEST(CutScene, RoachRoomWaitsForTheClickThatSwitchesTheLightOn) {
    GameHarness h(FlowConfig({"test/bare.json", "test/cut_roaches.json", "test/quiet.json"}, 1));
    h.Step();
    auto* cut = h.CurrentScene()->GetComponent<CutScene>();
    EXPECT_EQ(cut->ActiveRoaches.size(), 6u);
    for (eng::Object* roach : cut->ActiveRoaches) {
        EXPECT_EQ(roach->Parent(), h.CurrentScene());
        EXPECT_LE(std::abs(roach->Position().x), 2.5f);
        EXPECT_LE(std::abs(roach->Position().y), 5.0f);
    }
    ASSERT_TRUE(WaitForLine(h, "Dark."));
    // The first click only dismisses the line and lets play begin; the light needs a second one.
    Click(h);
    ASSERT_TRUE(h.RunUntil([&] { return cut->GameRunning; }, 2));
    h.RunFor(3);
    EXPECT_TRUE(cut->GameRunning) << "nothing happens until the click";
    EXPECT_FALSE(h.LogContains("Quiet = STARTED"));
    // Click taps and then steps a frame, so the colour and the end of play are checked with no
    // further wait.
    Click(h);
    EXPECT_EQ(eng::Camera::Main()->backgroundColor, Colors::Green);
    EXPECT_FALSE(cut->GameRunning);
    double clicked = h.Time();
    ASSERT_TRUE(h.RunUntil([&] { return !h.ShownText().empty(); }, 2));
    // The outro waits 0.1 s, then the box opens (0.2 s and a frame) before the first letter.
    EXPECT_NEAR(h.Time() - clicked, 0.1 + 0.2 + 2 * kFrame, 3 * kFrame);
    ASSERT_TRUE(WaitForLine(h, "Light."));
    Click(h);
    EXPECT_TRUE(h.RunUntilLog("Quiet = STARTED", 2));
}

// The room's list of roaches is weak: a roach that destroys itself (one that has left) leaves no
// entry behind, and sending the rest out afterwards touches only live roaches.
TEST(CutScene, ARoachGoneOnItsOwnLeavesNoEntry) {
    GameHarness h(FlowConfig({"test/bare.json", "test/cut_roaches.json", "test/quiet.json"}, 1));
    h.Step();
    auto* cut = h.CurrentScene()->GetComponent<CutScene>();
    ASSERT_EQ(cut->ActiveRoaches.size(), 6u);
    eng::Object* gone = cut->ActiveRoaches[2];
    gone->Destroy();
    h.Step();
    int live = 0;
    // A null entry adds 0 and a live one 1, so 6 roaches less the destroyed one give 5, whether
    // its entry was nulled or removed.
    for (eng::Object* roach : cut->ActiveRoaches) live += roach != nullptr;
    ASSERT_EQ(live, 5) << "the roach that left still has a live-looking entry";
    cut->StartRoutine(cut->MoveRoachesOut());
    h.Step();
    // By now the dead entry must be gone from the list itself, not just null. One step is enough
    // for the routine to mark the other five, which are still in the list.
    EXPECT_EQ(cut->ActiveRoaches.size(), 5u);
    for (eng::Object* roach : cut->ActiveRoaches) {
        ASSERT_NE(roach, nullptr);
        EXPECT_TRUE(roach->GetComponent<CockroachScript>()->MoveOutAndDie);
    }
}

TEST(CutScene, ZoomedTvIsDoubledAndRaisedFromTheFirstFrame) {
    GameHarness h(FlowConfig({"test/bare.json", "test/cut_tv_zoomed.json", "test/quiet.json"}, 1));
    h.Step();
    eng::Object* tv = h.CurrentScene();
    EXPECT_EQ(tv->localScale, (eng::Vec2{2, 2}));
    EXPECT_NEAR(tv->Position().x, 0, 1e-5);
    EXPECT_NEAR(tv->Position().y, 2.72, 1e-5);
    auto* r = tv->GetComponent<eng::SpriteRenderer>();
    auto* cut = tv->GetComponent<CutScene_TV>();
    auto first = r->sprite;
    // The extra frame puts the check just past the first picture change, at 0.1 s. Another 0.1 s
    // lands just past the second, at 0.2 s, where the loop is back at its first sprite.
    h.RunFor(0.1 + kFrame);
    EXPECT_NE(r->sprite, first) << "10 frames a second";
    EXPECT_EQ(r->sprite, cut->Sprites[1]);
    h.RunFor(0.1);
    EXPECT_EQ(r->sprite, cut->Sprites[0]) << "and round again";
    ASSERT_TRUE(WaitForLine(h, "Static."));
    Click(h);
    EXPECT_TRUE(h.RunUntilLog("Quiet = STARTED", 2));
}
