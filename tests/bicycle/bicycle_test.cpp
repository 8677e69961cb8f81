// The bicycle played headless with a finger that follows the front pedal round, both ways: the ride
// to work and the mirrored ride home. Misses are judged along the crank's turn, at any frame rate.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/audio/audio_source.h"
#include "engine/render/sprite_renderer.h"
#include "game_flow/scene_handler_new.h"
#include "harness/game_harness.h"
#include "minigames/bicycle/bicycle_game.h"
#include "minigames/bicycle/pedal_script.h"

namespace {

constexpr auto kPace = GameHarness::Clicks::Every20thFrame;
const char* const kScenes[] = {"scenes/bicycle_work.json", "scenes/bicycle_home.json"};

BicycleGame* StartPlaying(GameHarness& h) { return h.StartPlaying<BicycleGame>(60, kPace); }

PedalScript* Pedals(GameHarness& h) { return h.FindComponent<PedalScript>(); }

eng::Vec2 FrontPedal(GameHarness& h) { return Pedals(h)->FrontPedal->Position().xy(); }

bool Over(BicycleGame* game) { return GameHarness::GameOver(game); }

// The point `lag` world units behind the front pedal along the crank's circle, and `off` units
// outside it, in the scene's own frame (so mirrored in the ride home).
eng::Vec2 BehindThePedal(GameHarness& h, BicycleGame* game, float lag, float off = 0) {
    eng::Object* scene = game->object();
    eng::Vec2 c = scene->InverseTransformPoint(game->Pedal->Position().xy());
    eng::Vec2 p = scene->InverseTransformPoint(FrontPedal(h)) - c;
    float r = p.Length();
    float a = std::atan2(p.y, p.x) + lag / r;  // the crank turns clockwise: behind is anticlockwise
    return scene->TransformPoint(c + eng::Vec2{std::cos(a), std::sin(a)} * (r + off));
}

// A finger put on the front pedal and kept on it for `seconds` in frames of dt, or until play ends.
void Follow(GameHarness& h, BicycleGame* game, double seconds, float dt) {
    h.Down(FrontPedal(h));
    h.engine().Step(dt);
    double end = h.Time() + seconds;
    while (h.Time() < end && !Over(game)) {
        h.MoveTo(FrontPedal(h));
        h.engine().Step(dt);
    }
}

// Off the pedal, far behind it: one miss, then the second of grace.
void Slip(GameHarness& h, BicycleGame* game) {
    h.MoveTo(BehindThePedal(h, game, 0, 2.5f));
    h.Step();
    h.Up(h.input().PointerWorldPosition());
    h.RunFor(PedalScript::kImmortalTime + 0.05);
}

}  // namespace

// Both rides are won by a finger that stays on the pedal: the bar fills with the distance, the
// bell rings, the leg goes back to rest and the day moves on. The foot sits 0.35 behind the pedal,
// on the side the ride is mirrored to.
TEST(Bicycle, BothRidesAreWonByFollowingThePedal) {
    for (const char* scene : kScenes) {
        SCOPED_TRACE(scene);
        GameHarness h({.scene = scene});
        BicycleGame* game = StartPlaying(h);
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(game->object()->localScale.x, game->Reversed ? -1 : 1);
        Follow(h, game, 2, GameHarness::kFrame);
        EXPECT_TRUE(game->Pedalling);
        EXPECT_GT(game->Speed, 2.5f);
        eng::Vec2 foot = game->Leg->Position().xy() - FrontPedal(h);
        EXPECT_NEAR(foot.x, game->Reversed ? 0.35f : -0.35f, 0.2f) << "the foot on the pedal";
        h.Screenshot(std::string(game->Reversed ? "bicycle_home" : "bicycle_work") + "_play.png");
        Follow(h, game, 60, GameHarness::kFrame);
        ASSERT_TRUE(Over(game));
        EXPECT_FLOAT_EQ(game->Distance, game->DistanceNeeded);
        EXPECT_EQ(game->misses, 0);
        h.Up(h.input().PointerWorldPosition());
        h.RunFor(0.6);
        eng::Vec2 rest = game->LegRestWorld();
        EXPECT_NEAR(game->Leg->Position().x, rest.x, 1e-3) << "the leg back at rest";
        h.Screenshot(std::string(game->Reversed ? "bicycle_home" : "bicycle_work") + "_won.png");
        ASSERT_TRUE(h.ClickUntil([] { return SceneHandler_new::Instance->CurrentSceneNumber == 2; }, 30, kPace));
    }
}

// Slipping off the pedal costs speed (never below 0) and shows a worse leg; the third slip is
// survived, the fourth ends the ride. Mirrored, the same finger movements in the mirrored scene
// count the same.
TEST(Bicycle, TheFourthSlipFailsTheRide) {
    for (const char* scene : kScenes) {
        SCOPED_TRACE(scene);
        GameHarness h({.scene = scene});
        BicycleGame* game = StartPlaying(h);
        ASSERT_NE(game, nullptr);
        auto* leg = game->Leg->GetComponent<eng::SpriteRenderer>();
        for (int slip = 1; slip <= 4; ++slip) {
            SCOPED_TRACE(slip);
            Follow(h, game, 0.7, GameHarness::kFrame);
            ASSERT_TRUE(game->Pedalling);
            float before = game->Speed;
            Slip(h, game);
            EXPECT_EQ(game->misses, slip);
            EXPECT_EQ(leg->sprite, game->LegSprites[size_t(slip)]);
            EXPECT_LE(game->Speed, std::max(before - 2, 0.0f) + 0.01f);
            EXPECT_GE(game->Speed, 0);
            EXPECT_EQ(Over(game), slip == 4);
        }
        if (!game->Reversed) h.Screenshot("bicycle_lost.png");
        ASSERT_TRUE(h.ClickUntil([] { return SceneHandler_new::Instance->CurrentSceneNumber == 0; }, 30, kPace));
    }
}

// On or off the pedal is decided along the crank's turn: a finger that lags 1.2 units behind the
// pedal along the circle still pedals, one 1.35 behind (or off the circle) has slipped. The
// same at 30, 60 and 144 Hz, both ways round.
TEST(Bicycle, ASlipIsMeasuredAlongTheTurnAtAnyFrameRate) {
    struct Case {
        float lag, off;
        bool slips;
    };
    const Case cases[] = {{1.2f, 0, false}, {1.35f, 0, true}, {-1.2f, 0, false}, {0, 1.35f, true}, {0, -0.5f, false}};
    for (const char* scene : kScenes)
        for (float hz : {30.0f, 60.0f, 144.0f})
            for (const Case& c : cases) {
                SCOPED_TRACE(testing::Message() << scene << " " << hz << " Hz, lag " << c.lag << " off " << c.off);
                GameHarness h({.scene = scene});
                BicycleGame* game = StartPlaying(h);
                ASSERT_NE(game, nullptr);
                Follow(h, game, 0.3, 1.0f / hz);
                ASSERT_TRUE(Pedals(h)->MouseOver);
                h.MoveTo(BehindThePedal(h, game, c.lag, c.off));
                h.engine().Step(1.0f / hz);
                EXPECT_EQ(game->misses, c.slips ? 1 : 0);
                EXPECT_EQ(game->Pedalling, !c.slips);
            }
}

// The crank turns as many degrees a second whatever the frame rate; a finger that never touched the
// pedal wanders without a slip; the rolling sound follows the speed.
TEST(Bicycle, TurnRateWanderingAndTheRollingSound) {
    double turned[3];
    int i = 0;
    for (float hz : {30.0f, 60.0f, 144.0f}) {
        GameHarness h({.scene = kScenes[0]});
        BicycleGame* game = StartPlaying(h);
        ASSERT_NE(game, nullptr);
        game->Speed = 6;
        float from = game->Pedal->localRotation;
        for (int f = 0; f < int(hz); ++f) h.engine().Step(1.0f / hz);
        turned[i++] = from - game->Pedal->localRotation;
    }
    EXPECT_NEAR(turned[0], turned[2], 3) << "degrees in one second at 30 and 144 Hz";
    EXPECT_NEAR(turned[1], turned[2], 3);
    EXPECT_NEAR(turned[1], (6 + 4) / 2.0 * 60, 5) << "coasting from 6 to 4 in the second";

    GameHarness h({.scene = kScenes[0]});
    BicycleGame* game = StartPlaying(h);
    ASSERT_NE(game, nullptr);
    eng::Vec2 far{2, 0};
    h.Down(far);
    h.Step();
    for (int f = 0; f < 60; ++f) {
        h.MoveTo({2.0f - 0.04f * float(f), 2.0f - 0.15f * float(f % 20)});
        h.Step();
    }
    h.Up({0, 0});
    h.Step();
    EXPECT_EQ(game->misses, 0) << "never on the pedal, never off it";

    auto* roll = h.CurrentScene()->Find("Street")->GetComponent<eng::AudioSource>();
    struct Sound {
        float speed, volume, pitch;
    };
    for (Sound s : {Sound{7, 0.35f, 1}, Sound{12.6f, 0.63f, 1.8f}, Sound{20, 1, 1.8f}, Sound{30, 1, 1.8f}}) {
        game->Speed = s.speed;
        h.Step();
        EXPECT_NEAR(roll->Volume, s.volume, 0.01f) << s.speed;
        EXPECT_NEAR(roll->Pitch, s.pitch, 0.01f) << s.speed;
    }
}
