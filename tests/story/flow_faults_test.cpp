// Faults found playing the first slice through the title and the ending: a checkpoint past the
// scene list, the space key on the end screen, and a second ending in one run.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/physics/collider2d.h"
#include "engine/settings/settings.h"
#include "game_flow/game_manager.h"
#include "game_flow/scene_handler_new.h"
#include "services/audio_handler.h"
#include "services/colors.h"
#include "services/noise_screen.h"
#include "story/end_screen.h"
#include "story/title_screen.h"
#include "story/story_test_util.h"

namespace {

constexpr int kEndScreen = 65;

bool Pressable(eng::Object* o) {
    auto* c = o ? o->GetComponent<eng::BoxCollider2D>() : nullptr;
    return o && o->ActiveInHierarchy() && c && c->enabled();
}

int Current() { return SceneHandler_new::Instance ? SceneHandler_new::Instance->CurrentSceneNumber : -1; }

}  // namespace

// A save whose checkpoint lies past the end of the list: "Continue" falls back to the title, and
// the title is usable: no noise over it, its buttons take presses again.
TEST(FlowFaults, ACheckpointPastTheListFallsBackToATitleWithoutNoise) {
    GameHarness h;
    ASSERT_TRUE(h.Loaded());
    h.settings().SetInt("SceneNumber", 999);
    h.settings().SetInt("PlayTime", 10);
    h.Step();
    ASSERT_NE(TitleScreen::Instance, nullptr);
    h.RunFor(1.5);
    h.Tap({0, 0});  // the first tap chases the roaches and shows the buttons
    eng::Object* cont = h.FindByName("Continue");
    ASSERT_NE(cont, nullptr);
    ASSERT_TRUE(h.RunUntil([&] { return Pressable(cont); }, 3));
    h.Tap(cont->Position().xy());
    ASSERT_TRUE(h.RunUntil([] { return NoiseScreen::Instance && NoiseScreen::Instance->Active; }, 1));
    ASSERT_TRUE(h.RunUntilLog("no scene 999", 2));
    EXPECT_EQ(Current(), 0);
    ASSERT_TRUE(h.RunUntil([] { return !NoiseScreen::Instance->Active; }, 2)) << "the title stays under noise";
    h.RunFor(3);
    EXPECT_FALSE(NoiseScreen::Instance->Active);
    eng::Object* newgame = h.FindByName("Newgame");
    EXPECT_TRUE(Pressable(newgame)) << "the title takes presses again";
    eng::Color c = h.PixelAt(20, 480);
    EXPECT_GT(c.r - c.g, 0.2f) << "the title's red shows";
}

// The space key on the end screen ends it as its last click would: the save is erased, the next
// game starts fresh, and the ending noise does not play into it.
TEST(FlowFaults, SpaceOnTheEndScreenErasesTheSaveAndStopsTheEndingNoise) {
    GameHarness h({.startScene = kEndScreen});
    ASSERT_TRUE(h.Loaded());
    h.settings().SetInt("SceneNumber", 61);
    h.settings().SetInt("PlayTime", 1000);
    GameManager::FirstStart = false;
    ASSERT_TRUE(h.RunUntil([] { return EndScreen::Instance != nullptr; }, 2));
    eng::AudioSource* div = AudioHandler::Instance->DivPlayer;
    ASSERT_NE(div, nullptr);
    ASSERT_TRUE(h.RunUntil([&] { return div->isPlaying(); }, 3)) << "the ending noise plays";
    h.RunFor(1);
    h.PressKey(eng::Key::Space);
    ASSERT_TRUE(h.RunUntil([] { return TitleScreen::Instance != nullptr; }, 5));
    EXPECT_FALSE(GameManager::CheckSave()) << "the finished game's save is gone";
    EXPECT_TRUE(GameManager::FirstStart);
    EXPECT_FALSE(div->isPlaying()) << "the ending noise plays into the next game";
}

// A second ending in one run loops its noise as the first did.
TEST(FlowFaults, TheEndingNoiseLoopsAtTheSecondEndingToo) {
    GameHarness h({.startScene = kEndScreen});
    ASSERT_TRUE(h.Loaded());
    eng::AudioSource* div = nullptr;
    for (int ending = 1; ending <= 2; ++ending) {
        SCOPED_TRACE(ending);
        ASSERT_TRUE(h.RunUntil([] { return EndScreen::Instance != nullptr; }, 3));
        div = AudioHandler::Instance->DivPlayer;
        ASSERT_TRUE(h.RunUntil([&] { return div->isPlaying(); }, 3));
        EXPECT_TRUE(div->Loop) << "the ending noise plays once and stops";
        h.PressKey(eng::Key::Space);
        ASSERT_TRUE(h.RunUntil([] { return TitleScreen::Instance != nullptr; }, 5));
        // Straight to the ending again, as a second play through would reach it.
        SceneHandler_new::Instance->DeactivateScenes();
        SceneHandler_new::Instance->ActivateScene(kEndScreen);
    }
}
