// The bug-eyed walk played headless with a real finger that steers the man, at the positions the
// scene's own roaches and eyes have.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/sprite_renderer.h"
#include "game_flow/intro_outro.h"
#include "game_flow/scene_handler_new.h"
#include "harness/game_harness.h"
#include "minigames/bugeyed/bugeyed_game.h"
#include "minigames/bugeyed/bugeyed_game_eye.h"
#include "minigames/bugeyed/bugeyed_game_player.h"
#include "minigames/bugeyed/cockroach_small.h"
#include "minigames/bugeyed/cockroach_small_walking.h"
#include "engine/physics/collider2d.h"
#include "engine/render/animator.h"

namespace {

constexpr int kSwarmScene = 30, kClearScene = 47;  // their places in the scene list
constexpr auto kPace = GameHarness::Clicks::WhenCatcherWaits;
constexpr float kFingerY = -3;

GameHarness::Config At(int scene) {
    return {.scene = scene == kSwarmScene ? "scenes/bugeyed_swarm.json" : "scenes/bugeyed_clear.json", .sceneNumber = scene};
}

BugEyedGame* StartPlaying(GameHarness& h) { return h.StartPlaying<BugEyedGame>(30, kPace); }

float PlayerX(BugEyedGame* game) { return game->Player->object()->Position().x; }
float EyeX(BugEyedGame_Eye* eye) { return eye->HitPoint->Position().x; }

// The roaches on their way up, where they are.
std::vector<eng::Vec2> Incoming(GameHarness& h, BugEyedGame* game) {
    std::vector<eng::Vec2> xs;
    for (auto* r : h.engine().FindComponents<Cockroach_small>()) {
        bool waiting = std::any_of(game->WaitingBugs.begin(), game->WaitingBugs.end(),
                                   [&](const eng::Ref<Cockroach_small>& w) { return w.Is(r); });
        eng::Vec3 p = r->object()->Position();
        if (!waiting && r->object()->Parent() == game->object() && p.y > -5.9f && p.y < Cockroach_small::kEyeY)
            xs.push_back(p.xy());
    }
    return xs;
}

// Where a careful player puts the man: the place within reach whose eyes are farthest from every
// roach on its way (and not too far from where he is).
float SafeX(GameHarness& h, BugEyedGame* game) {
    float best = PlayerX(game), bestCost = 1e9f;
    float half = (EyeX(game->RightEye) - EyeX(game->LeftEye)) / 2;
    for (float c = -1.8f; c <= 1.8f + 1e-4f; c += 0.1f) {
        float cost = 0.05f * std::fabs(c - PlayerX(game));
        for (eng::Vec2 r : Incoming(h, game))
            for (float eye : {c - half, c + half})
                cost += std::max(0.0f, 0.6f - std::fabs(r.x - eye));
        if (cost < bestCost) {
            bestCost = cost;
            best = c;
        }
    }
    return best;
}

bool Over(BugEyedGame* game) { return GameHarness::GameOver(game); }

}  // namespace

// A player who keeps his eyes out of the roaches' way holds out until the bar is empty: won, the
// legs stop, and the day goes on.
TEST(BugEyed, TheSwarmIsSurvivedBySteeringAndWins) {
    GameHarness h(At(kSwarmScene));
    BugEyedGame* game = StartPlaying(h);
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(game->Bugs);
    h.Down({0, kFingerY});
    h.Step();
    bool shot = false;
    double start = h.Time();
    while (!Over(game) && h.Time() - start < game->GameTime + 2) {
        h.MoveTo({SafeX(h, game), kFingerY});
        h.Step();
        if (!shot && h.Time() - start > 3) {
            h.Screenshot("bugeyed_swarm_play.png");
            shot = true;
        }
    }
    h.Up({PlayerX(game), kFingerY});
    ASSERT_TRUE(Over(game));
    EXPECT_TRUE(game->GameComplete);
    EXPECT_LT(std::max(game->LeftEye->Hits, game->RightEye->Hits),
              int(game->LeftEye->GlassesSprites.size() + game->LeftEye->EyesSprites.size()));
    ASSERT_TRUE(h.RunUntil([&] { return h.Shows("The street ends"); }, 3)) << "won";
    h.Screenshot("bugeyed_swarm_won.png");
    float legY = game->Player->leftLeg->localPosition.y;
    h.RunFor(1);
    EXPECT_FLOAT_EQ(game->Player->leftLeg->localPosition.y, legY) << "the legs stop";
    ASSERT_TRUE(h.ClickUntil([] { return SceneHandler_new::Instance->CurrentSceneNumber == kSwarmScene + 1; }, 30, kPace));
}

// The swarm aims at his face: over ten walks a man whose finger stays put under him is blinded in
// most, while one who steers out of the roaches' way holds out in every one.
TEST(BugEyed, StandingStillLosesMostWalksAndSteeringWinsThemAll) {
    int blinded = 0;
    for (uint64_t seed = 1; seed <= 10; ++seed) {
        SCOPED_TRACE(seed);
        for (bool steers : {false, true}) {
            GameHarness::Config c = At(kSwarmScene);
            c.seed = seed;
            GameHarness h(c);
            BugEyedGame* game = StartPlaying(h);
            ASSERT_NE(game, nullptr);
            const float still = PlayerX(game);
            h.Down({still, kFingerY});
            h.Step();
            double start = h.Time();
            while (!Over(game) && h.Time() - start < game->GameTime + 2) {
                h.MoveTo({steers ? SafeX(h, game) : still, kFingerY});
                h.Step();
            }
            h.Up({PlayerX(game), kFingerY});
            ASSERT_TRUE(Over(game));
            const bool won = h.RunUntil([&] { return h.Shows("The street ends"); }, 3);
            if (steers) EXPECT_TRUE(won) << "steering out of the way holds out";
            else if (!won) ++blinded;
        }
    }
    EXPECT_GE(blinded, 8) << "of ten walks standing still";
}

// A player who walks his left eye into every roach: the lens cracks first, then the eye gets worse
// hit by hit, and the hit after the worst eye loses at once.
TEST(BugEyed, GlassesCrackBeforeTheEyeAndTheLastHitLoses) {
    GameHarness h(At(kSwarmScene));
    BugEyedGame* game = StartPlaying(h);
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(game->Glasses);
    BugEyedGame_Eye* eye = game->LeftEye;
    int g = int(eye->GlassesSprites.size()), e = int(eye->EyesSprites.size());
    ASSERT_EQ(g, 2);
    ASSERT_EQ(e, 4);
    struct Seen {
        std::shared_ptr<eng::Sprite> lens, eye;
    };
    std::vector<Seen> afterHit;
    float offset = PlayerX(game) - EyeX(eye);
    h.Down({0, kFingerY});
    h.Step();
    while (!Over(game) && h.Time() < 120) {
        float target = PlayerX(game);
        float highest = -100;
        for (eng::Vec2 r : Incoming(h, game))
            if (r.y > highest) {  // the roach highest up arrives first
                highest = r.y;
                target = r.x + offset;
            }
        h.MoveTo({target, kFingerY});
        int before = eye->Hits;
        h.Step();
        for (int hit = before; hit < eye->Hits; ++hit) afterHit.push_back({eye->GlassesRenderer->sprite, eye->myRenderer->sprite});
    }
    h.Up({0, kFingerY});
    ASSERT_TRUE(Over(game));
    ASSERT_GE(afterHit.size(), size_t(g + e));
    EXPECT_EQ(afterHit[0].lens, eye->GlassesSprites[1]) << "the first hit cracks the lens";
    EXPECT_EQ(afterHit[0].eye, eye->EyesSprites[0]) << "and leaves the eye";
    EXPECT_EQ(afterHit[1].eye, eye->EyesSprites[0]);
    for (int hit = 3; hit <= 5; ++hit) EXPECT_EQ(afterHit[size_t(hit - 1)].eye, eye->EyesSprites[size_t(hit - 3 + 1)]) << hit;
    EXPECT_EQ(eye->Hits, g + e) << "the sixth hit is the last";
    ASSERT_TRUE(h.RunUntil([&] { return h.Shows("will not open"); }, 3));
    h.Screenshot("bugeyed_swarm_lost.png");
    int hits = eye->Hits;
    auto sprite = eye->myRenderer->sprite;
    h.RunFor(2);
    EXPECT_EQ(eye->myRenderer->sprite, sprite) << "hits after the end change nothing";
    EXPECT_GE(eye->Hits, hits);
}

// Where a roach arrives decides: under 0.275 from an eye's hit point it hits, at 0.275 it bounces
// off the face, at 1.25 too, beyond it flies past.
TEST(BugEyed, WhereTheRoachArrivesDecides) {
    GameHarness h(At(kSwarmScene));
    BugEyedGame* game = h.WaitForGame<BugEyedGame>();
    ASSERT_NE(game, nullptr);
    h.Step(2);
    struct Case {
        float fromLeftEye;
        enum { HIT, BOUNCE, MISS } outcome;
    };
    float left = EyeX(game->LeftEye);
    for (Case c : {Case{0.27f, Case::HIT}, Case{0.275f, Case::BOUNCE}, Case{-1.25f, Case::BOUNCE},
                   Case{-1.3f, Case::MISS}}) {
        SCOPED_TRACE(c.fromLeftEye);
        Cockroach_small* bug = game->WaitingBugs.back();
        game->WaitingBugs.pop_back();
        float x = left + c.fromLeftEye;
        ASSERT_EQ(std::fabs(x - left), std::fabs(c.fromLeftEye)) << "the distance is exact";
        bug->object()->SetPosition(eng::Vec3(x, Cockroach_small::kEyeY, 0));
        int hits = game->LeftEye->Hits;
        bug->CheckHit();
        EXPECT_EQ(game->LeftEye->Hits, hits + (c.outcome == Case::HIT ? 1 : 0));
        h.Step(2);
        if (c.outcome == Case::BOUNCE) {
            EXPECT_NE(bug->object()->Position().x, x) << "it bounces sideways";
        }
        if (c.outcome == Case::MISS) {
            EXPECT_GT(bug->object()->Position().y, Cockroach_small::kEyeY) << "it flies on past";
        }
        ASSERT_TRUE(h.RunUntil([&] { return bug->object()->Position().y < -5; }, 2)) << "and goes back to wait";
        EXPECT_FLOAT_EQ(bug->object()->localRotation, 0);
    }
}

// However far the finger goes, the man stays within reach, leaning the way he goes.
TEST(BugEyed, TheManStaysWithinReach) {
    GameHarness h(At(kSwarmScene));
    BugEyedGame* game = StartPlaying(h);
    ASSERT_NE(game, nullptr);
    h.Down({0, kFingerY});
    h.Step();
    h.MoveTo({2.7f, kFingerY});
    h.Step(5);
    EXPECT_LT(game->Player->object()->localRotation, 0) << "he leans right";
    h.Step(60);
    EXPECT_NEAR(PlayerX(game), 1.8f, 0.01f);
    EXPECT_LE(PlayerX(game), 1.8f);
    h.MoveTo({-2.7f, kFingerY});
    h.Step(120);
    EXPECT_GE(PlayerX(game), -1.8f);
    h.Up({-2.7f, kFingerY});
    h.Step(90);
    EXPECT_NEAR(game->Player->object()->localRotation, 0, 0.05f) << "upright again";
}

// Without the swarm the man just walks: no roach, and the walk is won 5 s after its line is read
// and the walk begins.
TEST(BugEyed, WithoutTheSwarmTheWalkIsWonAfterFiveSeconds) {
    GameHarness h(At(kClearScene));
    BugEyedGame* game = h.WaitForGame<BugEyedGame>();
    ASSERT_NE(game, nullptr);
    ASSERT_FALSE(game->Bugs);
    ASSERT_TRUE(h.RunUntil([&] { return !h.ShownText().empty(); }, 3)) << "the walk has its line";
    h.RunFor(6);  // read slowly: the walk must not be over before it began
    EXPECT_FALSE(game->GameRunning);
    EXPECT_FALSE(Over(game));
    ASSERT_TRUE(h.PlayIntro());
    double started = h.Time();
    ASSERT_TRUE(h.RunUntil([&] { return Over(game); }, 10));
    EXPECT_NEAR(h.Time() - started, 5, 0.1);
    EXPECT_TRUE(h.engine().FindComponents<Cockroach_small>().empty()) << "not one of them";
    ASSERT_TRUE(h.RunUntil([&] { return h.Shows("Outside the air is clear"); }, 3));
    h.Screenshot("bugeyed_clear.png");
    ASSERT_TRUE(h.ClickUntil([] { return SceneHandler_new::Instance->CurrentSceneNumber == kClearScene + 1; }, 30, kPace));
}

// The small roaches on the pavement walk to and fro; a press on one squashes it where it is.
TEST(BugEyed, APavementRoachIsSquashedByAPress) {
    GameHarness h(At(kSwarmScene));
    BugEyedGame* game = StartPlaying(h);
    ASSERT_NE(game, nullptr);
    auto walkers = h.engine().FindComponents<Cockroach_small_walking>();
    ASSERT_EQ(walkers.size(), 2u);
    Cockroach_small_walking* roach = walkers.front();
    float x0 = roach->object()->Position().x;
    h.RunFor(0.5);
    EXPECT_NE(roach->object()->Position().x, x0) << "it walks";
    h.Tap(roach->object()->Position().xy());
    h.Step(2);
    EXPECT_TRUE(roach->dead);
    EXPECT_FALSE(roach->myCollider->enabled());
    EXPECT_TRUE(roach->myAnimator->GetBool("Dead"));
    float x = roach->object()->Position().x;
    h.RunFor(0.5);
    EXPECT_FLOAT_EQ(roach->object()->Position().x, x) << "a squashed roach stays where it was";
}
