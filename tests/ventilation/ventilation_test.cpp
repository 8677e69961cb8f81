#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/render/sprite_renderer.h"
#include "game_flow/scene_handler_new.h"
#include "minigames/ventilation/ventilation_game.h"
#include "services/bar_handler.h"
#include "story/cockroach_script.h"
#include "story/story_test_util.h"

namespace {

constexpr char kWinLine[] = "\"That's enough of you.\"";
constexpr char kFailLine[] = "Too many got past.";

class VentilationTest : public ::testing::Test {
protected:
    void SetUp() override {
        h = story_test::Open("scenes/ventilation.json");
        ASSERT_TRUE(h->Loaded());
        game = VentilationGame::Instance;
        ASSERT_NE(game, nullptr);
    }

    // Plays the vent, squashing the first `toKill` released roaches by tapping them, and lets the
    // rest get away. Returns when the game has ended.
    void Play(int toKill) {
        ASSERT_TRUE(h->PlayIntro());
        int tapped = 0;
        std::vector<CockroachScript*> aimed;
        bool ended = h->RunUntil([&] {
            for (CockroachScript* r : game->ActivatedRoaches) {
                if (tapped >= toKill) break;
                eng::Vec2 p = r->object()->Position().xy();
                // Out of the vent and on the screen: tap where it is now.
                if (p.y < 3.5f && std::fabs(p.y) < 4.6f && !r->Dead() &&
                    std::find(aimed.begin(), aimed.end(), r) == aimed.end()) {
                    h->Tap(p);
                    aimed.push_back(r);
                    ++tapped;
                    break;
                }
            }
            return !game->GameRunning;
        }, 120);
        ASSERT_TRUE(ended);
    }

    std::unique_ptr<GameHarness> h;
    VentilationGame* game = nullptr;
};

}  // namespace

TEST_F(VentilationTest, RoachesWaitInTheVentUntilReleased) {
    ASSERT_EQ(game->WaitingRoaches.size(), 10u);
    for (eng::Object* o : game->WaitingRoaches) EXPECT_FLOAT_EQ(o->Position().y, 5);
    EXPECT_TRUE(game->ActivatedRoaches.empty());
    EXPECT_FLOAT_EQ(game->myAudio->Volume, 0) << "silent while nothing is loose";
    ASSERT_TRUE(h->PlayIntro());
    h->RunFor(0.9);
    EXPECT_TRUE(game->ActivatedRoaches.empty()) << "the first roach comes 1 s after the intro";
    h->RunFor(0.2);
    EXPECT_EQ(game->ActivatedRoaches.size(), 1u);
    EXPECT_NEAR(game->myAudio->Volume, 0.2f, 1e-5);
    h->RunFor(game->RoachInterval * 2);
    ASSERT_EQ(game->ActivatedRoaches.size(), 3u);
    EXPECT_NEAR(game->myAudio->Volume, 0.4f, 1e-5) << "three on the loose";
}

// Win or loss depends only on the kills when the last roach is resolved, not on escapes.
TEST_F(VentilationTest, AllKilledWins) {
    Play(10);
    EXPECT_EQ(game->kills, 10);
    EXPECT_FLOAT_EQ(BarHandler::Instance->BuildValue, 1);
    EXPECT_TRUE(h->WaitForText(kWinLine, 5));
}

TEST_F(VentilationTest, ExactlyEnoughKillsWinsWhenTheLastRoachIsResolved) {
    ASSERT_TRUE(h->PlayIntro());
    Play(7);
    EXPECT_EQ(game->kills, 7);
    EXPECT_TRUE(game->WaitingRoaches.empty());
    EXPECT_TRUE(game->ActivatedRoaches.empty()) << "the game ran on after the seventh kill";
    EXPECT_TRUE(h->WaitForText(kWinLine, 5));
}

TEST_F(VentilationTest, TooFewKillsLosesAndEndsTheDay) {
    Play(6);
    EXPECT_EQ(game->kills, 6);
    EXPECT_NEAR(game->barValue, 6.0f / 7.0f, 1e-5);
    ASSERT_TRUE(h->WaitForText(kFailLine, 5));
    // The fail lines, then back to the title.
    ASSERT_TRUE(h->ClickUntil([] { return SceneHandler_new::Instance->CurrentSceneNumber == 0; }, 20));
}

TEST_F(VentilationTest, AnEscapeFlashesTheOverlayAndHurts) {
    ASSERT_TRUE(h->PlayIntro());
    auto* hurt = game->HurtScreen->GetComponent<eng::SpriteRenderer>();
    // Wait for the first escape: the overlay turns red and clears again within 0.1 s.
    ASSERT_TRUE(h->RunUntil([&] { return hurt->Alpha() > 0; }, 60));
    double start = h->Time();
    float peak = 0;
    h->RunUntil([&] {
        peak = std::max(peak, hurt->Alpha());
        return hurt->Alpha() == 0;
    }, 1);
    EXPECT_FLOAT_EQ(peak, 1);
    EXPECT_LE(h->Time() - start, 0.1 + 2 * GameHarness::kFrame);
    EXPECT_EQ(game->kills, 0);
}

// Roaches outlive play: one that goes after play stopped must leave no dangling entry behind.
TEST_F(VentilationTest, ARoachDestroyedAfterPlayEndsLeavesNothingDangling) {
    ASSERT_TRUE(h->PlayIntro());
    ASSERT_TRUE(h->RunUntil([&] { return game->ActivatedRoaches.size() == 3; }, 10));
    ASSERT_TRUE(game->EndPlay(false));
    h->Step();
    CockroachScript* gone = game->ActivatedRoaches[1];
    gone->object()->Destroy();
    h->Step();
    EXPECT_EQ(game->ActivatedRoaches.size(), 3u) << "play has stopped: the roach was never resolved";
    game->SetAudioLevel();
    EXPECT_NEAR(game->myAudio->Volume, 0.3f, 1e-5) << "two still on the loose";
    game->ResetRoaches();
    h->Step();
    EXPECT_TRUE(game->ActivatedRoaches.empty());
    EXPECT_TRUE(game->WaitingRoaches.empty());
}
