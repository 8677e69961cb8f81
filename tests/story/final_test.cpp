/*
 * Plays the final scene's rhythm game by hand, checking how presses and time move Dedication,
 * which face it selects and what follows the shot. The fixture opens the scene and plays its
 * intro, so each of its tests starts with the gun already in play. Expected values are worked out
 * frame by frame, because the drain runs in the same step that takes a press.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"
#include "game_flow/intro_outro.h"
#include "services/audio_handler.h"
#include "story/end_game.h"
#include "story/end_game_you.h"
#include "story/story_test_util.h"

namespace {

constexpr float kStep = 1.0f / 6.0f;
constexpr float kDrainPerFrame = EndGame::kDrain * GameHarness::kFrame;

class FinalTest : public ::testing::Test {
protected:
    // The harness owns the scene, so game and you are valid only while h lives. A failed ASSERT
    // here keeps the test body from running on null pointers.
    void SetUp() override {
        h = story_test::Open("scenes/final.json", 64);
        ASSERT_TRUE(h->Loaded());
        game = EndGame::Instance;
        ASSERT_NE(game, nullptr);
        you = game->You;
        ASSERT_TRUE(h->PlayIntro());
    }

    // Also waits for pressed to clear, so the next press is the first of its pass. Returns false
    // if no such frame comes within 5 s.
    bool WaitForAim(bool correct) {
        return h->RunUntil([&] { return you->CorrectAim == correct && !you->pressed; }, 5);
    }

    std::unique_ptr<GameHarness> h;
    EndGame* game = nullptr;
    EndGame_You* you = nullptr;
};

}  // namespace

TEST(FinalFaces, FaceFollowsDedication) {
    // The faces split 0 to 1 into sixths: 0.16 * 6 = 0.96 gives 0, 0.17 * 6 = 1.02 gives 1. Below
    // 0 stays at face 0, and a full 1 stays at 5 instead of reaching 6.
    const std::pair<float, int> cases[] = {{-0.2f, 0}, {0, 0}, {0.16f, 0}, {0.17f, 1}, {0.5f, 3}, {0.84f, 5}, {1, 5}};
    for (auto [d, face] : cases) EXPECT_EQ(EndGame_You::FaceIndex(d), face) << d;
}

// A press in the aim window adds 1/6, a second one in the same pass takes 1/6 away, and so does a
// press (key or touch) while the gun points elsewhere; dedication drains by 0.075 a second.
TEST_F(FinalTest, PressesInAndOutOfTheAimWindow) {
    ASSERT_TRUE(WaitForAim(true));
    float d = game->Dedication;
    h->PressKey(eng::Key::Return);
    h->Step();
    // The drain is clamped at 0 before the step is added, so a press from 0 gives a whole sixth.
    EXPECT_NEAR(game->Dedication, std::max(0.0f, d - kDrainPerFrame) + kStep, 1e-5);
    EXPECT_TRUE(you->pressed);
    h->Step();  // the key comes up

    // Read again because the step that released the key drained too.
    d = game->Dedication;
    h->PressKey(eng::Key::Return);
    h->Step();
    EXPECT_NEAR(game->Dedication, d - kDrainPerFrame - kStep, 1e-5) << "one correct press per pass";

    // High enough that a full 5 s wait, draining 0.375, still leaves 0.125, so the clamp at 0
    // stays out of the sum below.
    game->Dedication = 0.5f;
    ASSERT_TRUE(WaitForAim(false));
    d = game->Dedication;
    h->Tap({1.5f, -3});
    h->Step();
    EXPECT_NEAR(game->Dedication, d - kDrainPerFrame - kStep, 1e-5) << "a touch anywhere is a press too";
    EXPECT_NEAR(you->swingSpeed, 1 - 0.5f * game->Dedication, 1e-5);

    // Below 0 only until the next frame's clamp.
    game->Dedication = 0.05f;
    h->Step();
    h->PressKey(eng::Key::Return);
    // The first step takes the press, to about 0.05 - 0.167 = -0.12; the second clamps it.
    h->Step(2);
    EXPECT_FLOAT_EQ(game->Dedication, 0);
    EXPECT_FALSE(game->Shot);
}

TEST_F(FinalTest, PressingInTheWindowFiresTheShotAndTheOutroFollows) {
    auto& audio = *AudioHandler::Instance;
    auto* wall = game->Background.Get();
    int presses = 0;
    ASSERT_TRUE(h->RunUntil([&] {
        if (you->CorrectAim && !you->pressed) {
            h->PressKey(eng::Key::Return);
            ++presses;
        }
        return game->Shot;
    }, 60));
    // Six sixths make 1, and the drain can only raise the number needed.
    EXPECT_GE(presses, 6);
    EXPECT_FALSE(audio.MusicPlayer->isPlaying()) << "the music stops at the shot";
    EXPECT_TRUE(audio.DivPlayer->isPlaying()) << "the ending noise";
    EXPECT_EQ(wall->sprite, game->WallBlood[0]);

    auto* white = game->WhiteScreen->GetComponent<eng::SpriteRenderer>();
    float peak = 0;
    // The predicate never returns true, so this samples the alpha through the whole 0.3 s; a look
    // at the end alone would miss the peak.
    h->RunUntil([&] { peak = std::max(peak, white->Alpha()); return false; }, 0.3);
    EXPECT_FLOAT_EQ(peak, 1) << "the white flash";
    EXPECT_FLOAT_EQ(white->Alpha(), 0);
    EXPECT_EQ(you->GunMask, nullptr) << "the mask over the barrel goes at the shot";

    h->RunFor(0.3);
    EXPECT_EQ(wall->sprite, game->WallBlood[1]);
    h->RunFor(0.5);
    EXPECT_NEAR(you->object()->Position().y, -4, 1e-3) << "the figure has fallen";
    // Either sprite passes, so the check does not depend on which one this frame shows.
    EXPECT_TRUE(you->FaceRenderer->sprite == you->BugSprites[0] || you->FaceRenderer->sprite == you->BugSprites[1]);

    // Further presses change nothing; the win outro comes 1.5 s after the flash.
    float d = game->Dedication;
    h->PressKey(eng::Key::Return);
    h->Step();
    EXPECT_LE(game->Dedication, d);
    EXPECT_TRUE(h->WaitForText(game->IntroOutro->OutroWinText.front(), 3));
}
