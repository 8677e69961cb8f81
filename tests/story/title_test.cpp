#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/settings/settings.h"
#include "game_flow/game_manager.h"
#include "game_flow/scene_handler_new.h"
#include "services/black_screen.h"
#include "services/noise_screen.h"
#include "story/cockroach_script.h"
#include "story/story_test_util.h"
#include "story/title_screen.h"

namespace {

GameHarness::Config TitleConfig() {
    GameHarness::Config c;
    c.scene = "scenes/title.json";
    c.sceneNumber = 0;
    return c;
}

float AlphaOf(eng::Object* o) { return o->GetComponent<eng::SpriteRenderer>()->Alpha(); }
bool Pressable(eng::Object* o) {
    auto* c = o->GetComponent<eng::BoxCollider2D>();
    return o->ActiveInHierarchy() && c && c->enabled();
}
eng::Vec2 At(eng::Object* o) { return o->Position().xy(); }

class TitleTest : public ::testing::Test {
protected:
    // Starts the title with an optional saved checkpoint and runs its first frame.
    void Open(int savedScene = -1, bool firstStart = true) {
        h = std::make_unique<GameHarness>(TitleConfig());
        ASSERT_TRUE(h->Loaded());
        GameManager::FirstStart = firstStart;
        if (savedScene >= 0) {
            h->settings().SetInt("SceneNumber", savedScene);
            h->settings().SetInt("PlayTime", 120);
            h->settings().SetString("PIN", "AQEAAAA=");
        }
        h->Step();
        title = TitleScreen::Instance;
        ASSERT_NE(title, nullptr);
    }

    // The first click anywhere, then long enough for the buttons and the crawl fade.
    void ChaseRoaches() {
        h->Tap({1.5f, 3.5f});
        h->RunFor(2.5);
    }

    std::unique_ptr<GameHarness> h;
    TitleScreen* title = nullptr;
};

}  // namespace

TEST_F(TitleTest, FirstVisitWaitsForAClickThenShowsTheButtons) {
    Open();
    EXPECT_EQ(title->Roaches.size(), 14u);
    h->RunFor(1.1);
    EXPECT_FALSE(BlackScreen::Instance->Active) << "the black fades out over 1 s";
    // Nothing happens without a click: buttons hidden and not pressable, even a tap on one.
    h->RunFor(3);
    EXPECT_FLOAT_EQ(AlphaOf(title->newgameButton), 0);
    EXPECT_FALSE(Pressable(title->newgameButton));
    EXPECT_FLOAT_EQ(AlphaOf(title->continueButton), 0);

    h->Tap(At(title->newgameButton));  // the first click, anywhere: it goes to the catcher
    h->RunFor(0.5 + 0.2);
    EXPECT_LT(AlphaOf(title->newgameButton), 0.1f) << "Newgame waits 0.2 s after the roaches leave";
    h->RunFor(0.8);
    EXPECT_FLOAT_EQ(AlphaOf(title->newgameButton), 1);
    EXPECT_TRUE(Pressable(title->newgameButton));
    h->RunFor(0.3);
    EXPECT_NEAR(AlphaOf(title->continueButton), TitleScreen::kInertAlpha, 1e-4);
    EXPECT_FALSE(Pressable(title->continueButton)) << "nothing to continue";
    EXPECT_EQ(SceneHandler_new::Instance->CurrentSceneNumber, 0) << "the first click only chased the roaches";

    // The crawl has faded out within 2 s of the buttons appearing.
    h->RunFor(1.0);
    EXPECT_FALSE(title->myAudio->isPlaying());
    EXPECT_LE(title->myAudio->Volume, 0);

    // A tap on the greyed Continue does nothing; Newgame starts scene 1 behind the noise.
    h->Tap(At(title->continueButton));
    h->RunFor(0.5);
    EXPECT_EQ(SceneHandler_new::Instance->CurrentSceneNumber, 0);
    h->Tap(At(title->newgameButton));
    h->Step(2);
    EXPECT_TRUE(NoiseScreen::Instance->Active);
    EXPECT_FALSE(GameManager::FirstStart);
    h->RunFor(0.3);
    EXPECT_EQ(SceneHandler_new::Instance->CurrentSceneNumber, 1);
}

TEST_F(TitleTest, NewgameOverASaveAsksFirstNoGoesBackYesErasesAndStartsSceneOne) {
    Open(5);
    ChaseRoaches();
    EXPECT_TRUE(Pressable(title->continueButton)) << "a save exists";
    EXPECT_FLOAT_EQ(AlphaOf(title->continueButton), 1);

    h->Tap(At(title->newgameButton));
    h->Step(3);
    ASSERT_TRUE(title->confirmScreen->ActiveSelf());
    EXPECT_FALSE(title->newgameButton->ActiveSelf());
    EXPECT_FALSE(title->continueButton->ActiveSelf());

    eng::Object* no = title->confirmScreen->Find("No");
    eng::Object* yes = title->confirmScreen->Find("Yes");
    h->Tap(At(no));
    h->Step(3);
    EXPECT_FALSE(title->confirmScreen->ActiveSelf());
    EXPECT_TRUE(Pressable(title->newgameButton));
    EXPECT_TRUE(Pressable(title->continueButton));
    EXPECT_TRUE(h->settings().HasKey("SceneNumber")) << "No keeps the save";

    h->Tap(At(title->newgameButton));
    h->Step(3);
    h->Tap(At(yes));
    h->RunFor(0.5);
    EXPECT_EQ(SceneHandler_new::Instance->CurrentSceneNumber, 1);
    // Every old key is gone (scene 1, a checkpoint, may have saved itself anew).
    EXPECT_FALSE(h->settings().HasKey("PIN"));
    EXPECT_NE(h->settings().GetInt("SceneNumber"), 5);
    EXPECT_LT(h->settings().GetInt("PlayTime"), 120);
}

TEST_F(TitleTest, ContinueStartsTheCheckpointSceneFromItsIntro) {
    Open(2);
    ChaseRoaches();
    h->Tap(At(title->continueButton));
    ASSERT_TRUE(h->RunUntilLog("GAME LOADED", 1));
    h->RunFor(0.5);
    EXPECT_EQ(SceneHandler_new::Instance->CurrentSceneNumber, 2);
    ASSERT_NE(h->CurrentScene(), nullptr);
    EXPECT_TRUE(h->LogContains(h->CurrentScene()->name + " = STARTED"));
    EXPECT_TRUE(h->settings().HasKey("SceneNumber")) << "Continue keeps the save";
}

// A press in the title's very first frame, before any button has faded in, starts nothing.
TEST_F(TitleTest, NoButtonTakesAPressBeforeItHasFadedIn) {
    h = std::make_unique<GameHarness>(TitleConfig());
    ASSERT_TRUE(h->Loaded());
    GameManager::FirstStart = false;  // no catcher in front of the buttons
    h->settings().SetInt("SceneNumber", 2);
    h->Step();  // the title is created at the end of this frame
    for (eng::Vec2 p : {eng::Vec2{0, -2.6f}, eng::Vec2{0, -1.3f}}) {
        h->input().FeedTap(0, h->engine().screen.WorldToScreen(p));
        h->Step(3);
    }
    EXPECT_FALSE(h->LogContains("GAME LOADED"));
    EXPECT_EQ(SceneHandler_new::Instance->CurrentSceneNumber, 0);
}

TEST_F(TitleTest, AfterAGameOverTheButtonsComeWithoutAClick) {
    Open(-1, false);
    h->RunFor(0.5 + 0.2 + 0.8);
    EXPECT_FLOAT_EQ(AlphaOf(title->newgameButton), 1);
    EXPECT_TRUE(Pressable(title->newgameButton));
}

// Departing roaches run their exit leg 1.2 times faster than they wandered and are removed there.
TEST_F(TitleTest, RoachesLeaveFasterAndAreRemovedAtTheExit) {
    Open();
    const float wanderSpeed = title->Roaches.front()->Speed;
    auto live = [this] { return h->engine().FindComponents<CockroachScript>(); };
    ASSERT_EQ(live().size(), 14u);
    h->Tap({0, 0});
    h->Step(2);

    struct Exit { CockroachScript* roach; eng::Vec2 from, to; float speed; double start; };
    std::vector<Exit> leaving;
    std::vector<std::pair<Exit, double>> removed;
    // Follow every roach from the start of its exit leg (its Speed drops) to its removal.
    bool allGone = h->RunUntil([&] {
        auto now = live();
        for (CockroachScript* r : now) {
            bool known = std::any_of(leaving.begin(), leaving.end(), [r](const Exit& e) { return e.roach == r; });
            if (!known && r->Speed < wanderSpeed)
                leaving.push_back({r, r->object()->Position().xy(), r->endPos, r->Speed, h->Time()});
        }
        for (auto it = leaving.begin(); it != leaving.end();) {
            if (std::find(now.begin(), now.end(), it->roach) == now.end()) {
                removed.emplace_back(*it, h->Time());
                it = leaving.erase(it);
            } else {
                ++it;
            }
        }
        return now.empty();
    }, 40);
    ASSERT_TRUE(allGone) << "every roach is removed at its exit point";
    ASSERT_EQ(removed.size(), 14u);
    for (auto& [e, end] : removed) {
        EXPECT_FLOAT_EQ(e.speed, wanderSpeed / 1.2f);
        EXPECT_TRUE(std::fabs(std::fabs(e.to.x) - 4) < 1e-4 || std::fabs(std::fabs(e.to.y) - 6) < 1e-4)
            << "exit points lie just outside a side";
        double leg = eng::Vec2::Distance(e.from, e.to) * e.speed;
        double took = end - e.start;
        EXPECT_GE(took, leg - 2 * GameHarness::kFrame);
        EXPECT_LE(took, leg + 0.15 + 3 * GameHarness::kFrame);
    }
}
