/*
 * Plays the vent scene in the real game and checks how a roach walks, how long one leg lasts and
 * what a tap does to it, then clicks through a cat shop scene that goes from narration to outro.
 * The roach tests share a fixture that gets past the intro and keeps the first released roach, so
 * they begin with it already under way. From there they step the harness and read the roach's
 * fields and components between steps.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/collider2d.h"
#include "engine/render/animator.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "game_flow/intro_outro.h"
#include "minigames/ventilation/ventilation_game.h"
#include "story/cockroach_script.h"
#include "story/cutscene_catshop.h"
#include "story/story_test_util.h"

namespace {

// The vent scene, played up to its first released roach.
class RoachTest : public ::testing::Test {
protected:
    // A failed ASSERT in here makes GoogleTest skip the test body, so the tests can use roach
    // without checking it.
    void SetUp() override {
        h = story_test::Open("scenes/ventilation.json");
        ASSERT_TRUE(h->Loaded());
        game = VentilationGame::Instance;
        ASSERT_TRUE(h->PlayIntro());
        ASSERT_TRUE(h->RunUntil([&] { return !game->ActivatedRoaches.empty(); }, 3));
        roach = game->ActivatedRoaches.front();
    }
    std::unique_ptr<GameHarness> h;
    // Borrowed pointers into the game that h runs; the fixture deletes neither.
    VentilationGame* game = nullptr;
    CockroachScript* roach = nullptr;
};

}  // namespace

// Nine wander legs inside the smaller box, then the leg to the exit, where it parks and reports.
TEST_F(RoachTest, ALimitedWalkHasNineLegsThenTheExit) {
    // Collects each new value of newPos until the roach leaves ActivatedRoaches. Two equal targets
    // in a row would count as one leg. The exit at y = -6 never shows up here, since every target
    // has y of at least -4, yet steps counts it: nine targets, ten steps.
    std::vector<eng::Vec2> targets;
    ASSERT_TRUE(h->RunUntil([&] {
        if (targets.empty() || !(targets.back() == roach->newPos)) targets.push_back(roach->newPos);
        return std::find(game->ActivatedRoaches.begin(), game->ActivatedRoaches.end(), roach) ==
               game->ActivatedRoaches.end();
    }, 60));
    EXPECT_EQ(targets.size(), 9u);
    for (eng::Vec2 p : targets) {
        EXPECT_LE(std::fabs(p.x), 2.5f);
        EXPECT_GE(p.y, -4.0f);
        EXPECT_LE(p.y, 2.5f);
    }
    EXPECT_EQ(roach->steps, 10);
    EXPECT_NEAR(roach->object()->Position().y, -6, 1e-4) << "parked at its exit, not removed";
    EXPECT_NEAR(roach->object()->Position().x, roach->endPos.x, 1e-4);
}

// A leg of d units takes d x Speed seconds after a start delay of at most 0.15 s.
TEST_F(RoachTest, ALegTakesDistanceTimesSpeed) {
    // Ends the wander leg in progress, which would otherwise keep moving the roach during the
    // measurement.
    eng::tw::KillAll(roach->object());
    roach->object()->SetPosition(eng::Vec2{0, 0});
    // Speed is seconds per unit, so smaller is faster: 2 units x 0.5 gives the 1 s checked below.
    roach->Speed = 0.5f;
    roach->SetEndPos({0, 2});
    double start = h->Time();
    roach->MoveAndDestroy();
    ASSERT_TRUE(h->RunUntil([&] { return roach->object()->Position().y >= 2 - 1e-5f; }, 2));
    double took = h->Time() - start;
    EXPECT_GE(took, 1.0 - 1e-6);
    EXPECT_LE(took, 1.0 + 0.15 + 2 * GameHarness::kFrame);
    EXPECT_NEAR(roach->object()->Rotation(), 0, 0.5) << "turned to face +y";
}

TEST_F(RoachTest, ASquashedRoachStopsTakesNoPressAndLiesBelowTheLiving) {
    ASSERT_TRUE(h->RunUntil([&] { return roach->object()->Position().y < 3; }, 5));
    auto* renderer = roach->object()->GetComponent<eng::SpriteRenderer>();
    // Read before the tap, because the squash lowers it by one.
    int order = renderer->sortingOrder;
    h->Tap(roach->object()->Position().xy());
    h->Step(2);
    ASSERT_TRUE(roach->Dead());
    EXPECT_EQ(game->kills, 1);
    EXPECT_TRUE(roach->object()->GetComponent<eng::Animator>()->GetBool("Dead"));
    EXPECT_FALSE(roach->object()->GetComponent<eng::CircleCollider2D>()->enabled());
    EXPECT_EQ(renderer->sortingOrder, order - 1);
    eng::Vec2 at = roach->object()->Position().xy();
    // One second covers both checks: the body stays put and the splash has had time to finish.
    h->RunFor(1);
    EXPECT_EQ(roach->object()->Position().xy(), at) << "it no longer moves";
    EXPECT_EQ(roach->object()->GetComponent<eng::Animator>()->CurrentStateName(), "Dead");
    EXPECT_EQ(roach->object()->Find("Splatter"), nullptr) << "the splash removes itself when done";
    h->Tap(at);
    h->Step(3);
    EXPECT_EQ(game->kills, 1) << "a second press on it counts nothing";
}

// The passive cat shop: the clerk is in place from the start and the scene ends after the
// narration.
TEST(CatshopPassive, TheClerkIsAlreadyThere) {
    GameHarness::Config c;
    c.mounts = {{"storytest", DD_TEST_DATA "/../story/data"}};
    c.scene = "storytest/catshop_passive.json";
    GameHarness h(c);
    ASSERT_TRUE(h.Loaded());
    h.Step();
    ASSERT_NE(h.CurrentScene(), nullptr);
    auto* shop = h.CurrentScene()->GetComponent<Cutscene_Catshop>();
    ASSERT_NE(shop, nullptr);
    EXPECT_NEAR(shop->Clerk->Position().x, 0, 1e-5);
    EXPECT_NEAR(shop->Clerk->Position().y, -1.5f, 1e-5);
    EXPECT_NEAR(shop->Clerk_Silhouette->Position().y, -1.5f, 1e-5);
    // Straight from the narration to the outro, with no play in between.
    std::string win = shop->IntroOutro->OutroWinText.front();
    // The shown text must equal the whole first win line, reached by clicks alone within 20 s.
    EXPECT_TRUE(h.ClickUntil([&] { return h.ShownText() == win; }, 20));
    EXPECT_FALSE(shop->GameRunning);
}
