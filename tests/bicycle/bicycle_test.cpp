// The bicycle played headless with a finger that follows the front pedal round, both ways: the ride
// to work and the mirrored ride home. Misses are judged along the crank's turn, at any frame rate.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>
#include <numbers>

#include "engine/audio/audio_source.h"
#include "engine/render/sprite_renderer.h"
#include "game_flow/scene_handler_new.h"
#include "harness/game_harness.h"
#include "engine/render/renderer.h"
#include "minigames/bicycle/bicycle_background_script.h"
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

namespace {

eng::SpriteRenderer* Street(GameHarness& h) { return h.FindComponent<Bicycle_BackgroundScript>()->Closest; }
float StreetOffset(GameHarness& h) { return Street(h)->material().mainTextureOffset.x; }

// How far the street moved in a frame, in widths of its picture, forward positive (the offsets wrap).
float Moved(float before, float after) {
    float d = after - before;
    return d - std::floor(d + 0.5f);
}

}  // namespace

// At every speed a whole ride reaches, at 30, 60 and 144 Hz, the street moves forward each frame by
// less than half its shortest repeat, and the wheels turn forward by less than half the gap between
// two spokes: the eye never sees either stand or roll back.
TEST(Bicycle, TheStreetAndTheWheelsRollForwardAtEverySpeed) {
    constexpr float kPeriod = Bicycle_BackgroundScript::kStreetPeriod;
    for (const char* scene : kScenes)
        for (float hz : {30.0f, 60.0f, 144.0f}) {
            SCOPED_TRACE(testing::Message() << scene << " at " << hz << " Hz");
            GameHarness h({.scene = scene});
            BicycleGame* game = StartPlaying(h);
            ASSERT_NE(game, nullptr);
            const float dt = 1.0f / hz;
            h.Down(FrontPedal(h));
            h.engine().Step(dt);
            float top = 0, least = 1, most = 0, leastTurn = 1, mostTurn = 0;
            int frames = 0;
            while (!Over(game) && h.Time() < 120) {
                h.MoveTo(FrontPedal(h));
                float before = StreetOffset(h), wheel = game->Wheel->localRotation;
                h.engine().Step(dt);
                if (game->Speed <= 0) continue;
                float moved = Moved(before, StreetOffset(h)) / kPeriod;  // in periods
                least = std::min(least, moved);
                most = std::max(most, moved);
                float turned = (wheel - game->Wheel->localRotation) / BicycleGame::kSpokePeriod;  // clockwise
                leastTurn = std::min(leastTurn, turned);
                mostTurn = std::max(mostTurn, turned);
                top = std::max(top, game->Speed);
                ++frames;
            }
            ASSERT_TRUE(Over(game));
            EXPECT_GT(top, 11.0f) << "the ride reaches its top speed";
            EXPECT_GT(frames, 100);
            EXPECT_GT(least, 0.0f) << "never standing, never back";
            EXPECT_LT(most, 0.5f) << "never half a period or more in one frame";
            EXPECT_GT(leastTurn, 0.0f) << "the wheels";
            EXPECT_LT(mostTurn, 0.5f);
        }
}

// The picture itself, on both rides near top speed and with the bicycle out of the way: the street's
// rows repeat every kStreetPeriod of its width and at no shorter lag, and from one frame to the next
// they move by what the offset says, the way he rides (left to work, right on the mirrored ride home).
TEST(Bicycle, TheStreetPictureRepeatsAndMovesTheWayHeRides) {
    for (const char* scene : kScenes) {
        SCOPED_TRACE(scene);
        GameHarness h({.scene = scene});
        BicycleGame* game = StartPlaying(h);
        ASSERT_NE(game, nullptr);
        Follow(h, game, 7, GameHarness::kFrame);
        ASSERT_FALSE(Over(game));
        ASSERT_GT(game->Speed, 9.0f);
        for (auto& child : game->object()->Children())
            if (child->name != "Closest" && child->name != "Street") child->SetActive(false);
        auto* renderer = h.engine().Module<eng::Renderer>();
        const eng::Rect street = Street(h)->WorldBounds();
        const eng::Vec2 left = h.engine().screen.WorldToScreen({street.x, 0});
        const float widthPx = h.engine().screen.WorldToScreen({street.xMax(), 0}).x - left.x;
        const int height = h.engine().screen.height;
        // A row of the picture: its grey levels across the screen.
        auto row = [&](float worldY) {
            renderer->RenderFrame();
            int y = height - int(h.engine().screen.WorldToScreen({0, worldY}).y);
            std::vector<float> grey;
            for (int x = 0; x < h.engine().screen.width; ++x) {
                eng::Color c = renderer->PixelAt(x, y);
                grey.push_back((c.r + c.g + c.b) / 3);
            }
            return grey;
        };
        // How unlike a row is to another shifted by `lag` pixels (b[x] against a[x - lag]).
        auto unlike = [](const std::vector<float>& a, const std::vector<float>& b, int lag) {
            double sum = 0;
            int n = 0;
            for (int x = 0; x < int(b.size()); ++x)
                if (x - lag >= 0 && x - lag < int(a.size())) {
                    sum += std::fabs(b[size_t(x)] - a[size_t(x - lag)]);
                    ++n;
                }
            return sum / std::max(n, 1);
        };
        const float top = street.yMax();
        const float posts = top - 0.95f, stripes = top - 2.67f;  // street.svg: y 95 and 267 of 300
        const float periodPx = Bicycle_BackgroundScript::kStreetPeriod * widthPx;
        std::vector<float> now = row(posts);
        const int p = int(std::lround(periodPx));
        double atPeriod = std::min(unlike(now, now, int(std::floor(periodPx))), unlike(now, now, int(std::ceil(periodPx))));
        EXPECT_LT(atPeriod, 0.02) << "the posts repeat every " << periodPx << " px";
        // Lags of a few pixels are only the edges blurring into themselves.
        for (int lag = 5; lag <= p - 5; ++lag) EXPECT_GT(unlike(now, now, lag), 3 * atPeriod) << "a shorter repeat at " << lag;

        std::vector<float> before = row(stripes);
        float offset = StreetOffset(h);
        h.MoveTo(FrontPedal(h));
        h.Step();
        std::vector<float> after = row(stripes);
        const float expected = Moved(offset, StreetOffset(h)) * widthPx * (game->Reversed ? 1.0f : -1.0f);
        int best = 0;
        for (int lag = -p / 2; lag <= p / 2; ++lag)
            if (unlike(before, after, lag) < unlike(before, after, best)) best = lag;
        EXPECT_NEAR(best, expected, 1.5) << "the stripes moved " << best << " px";
        EXPECT_GT(std::fabs(expected), 8) << "visibly";
        EXPECT_EQ(best < 0, !game->Reversed) << "left on the way to work, right on the way home";
    }
}
