// The TV played headless with drags and taps where a player would put them: on the antenna rods
// (pressed along the rod, dragged round its foot) and on the channel knob, at the positions the
// scene's own objects have. The player judges the picture by the snow over it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/render/sprite_renderer.h"
#include "game_flow/intro_outro.h"
#include "game_flow/scene_handler_new.h"
#include "harness/game_harness.h"
#include "minigames/tv/antenna_script.h"
#include "minigames/tv/channel_script.h"
#include "minigames/tv/noise_script.h"
#include "minigames/tv/program_script.h"
#include "minigames/tv/tv_game.h"
#include "services/audio_handler.h"
#include "services/bar_handler.h"
#include "services/input_handler.h"

namespace {

constexpr const char* kEvening = "scenes/tv_evening.json";
constexpr const char* kBugShow = "scenes/tv_bugshow.json";

constexpr auto kPace = GameHarness::Clicks::Every20thFrame;

TvGame* WaitForGame(GameHarness& h) { return h.WaitForGame<TvGame>(); }

TvGame* StartPlaying(GameHarness& h) { return h.StartPlaying<TvGame>(60, kPace); }

eng::Vec2 Pivot(AntennaScript* rod) { return rod->object()->Position().xy(); }

// A point at this distance from the foot along a rod turned to z degrees.
eng::Vec2 Along(eng::Vec2 pivot, float z, float r) {
    float a = z * eng::kDeg2Rad;
    return pivot + eng::Vec2(-std::sin(a), std::cos(a)) * r;
}

// Where a finger lands on the rod and on no other part of the scene in front of it (the
// screen-wide click catcher aside), or false if the other rod covers all of it.
bool GrabPoint(GameHarness& h, AntennaScript* rod, eng::Vec2& out) {
    auto* physics = h.engine().Module<eng::Physics2D>();
    for (float r = 2.3f; r > 0.6f; r -= 0.1f) {
        eng::Vec2 p = Along(Pivot(rod), rod->euler.z, r);
        eng::Collider2D* front = nullptr;
        for (eng::Collider2D* c : physics->OverlapPointAll(p))
            if (!c->GetComponent<InputHandler>()) {
                front = c;
                break;
            }
        if (front && front->object() == rod->object()) {
            out = p;
            return true;
        }
    }
    return false;
}

// Presses the rod, drags the finger round its foot to each angle in turn (one frame each), and
// calls seen() after each frame; lets go at the end.
void DragRod(GameHarness& h, AntennaScript* rod, const std::vector<float>& angles,
             const std::function<void()>& seen = {}) {
    eng::Vec2 grab;
    ASSERT_TRUE(GrabPoint(h, rod, grab)) << "the rod is hidden behind the other";
    float r = eng::Vec2::Distance(grab, Pivot(rod));
    h.Down(grab);
    h.Step();
    for (float z : angles) {
        h.MoveTo(Along(Pivot(rod), z, r));
        h.Step();
        if (seen) seen();
    }
    h.Up(Along(Pivot(rod), angles.empty() ? rod->euler.z : angles.back(), r));
    h.Step();
}

// How thick the snow is: what the player sees of the reception.
float Snow(TvGame* game) {
    auto* noise = game->object()->GetComponentInChildren<NoiseScript>();
    return noise && noise->material ? noise->material->mainTextureOffset.y : 0;
}

std::vector<float> Sweep(float from, float step, int n) {
    std::vector<float> out;
    for (int i = 1; i <= n; ++i) out.push_back(std::fmod(from + step * float(i) + 360.0f, 360.0f));
    return out;
}

}  // namespace

// A player turns the first rod once round, slowly, watching the snow, and brings it back to where
// the snow was thinnest; then does the same with the second rod. The picture clears, the hiss
// stops, the programme's sound plays and the evening goes on.
TEST(Tv, TurningBothRodsToTheCleanestPictureWins) {
    GameHarness h({.scene = kEvening});
    TvGame* game = StartPlaying(h);
    ASSERT_NE(game, nullptr);
    ASSERT_NE(game->myAudio, nullptr);
    EXPECT_GT(game->TotalDistance, 180);
    EXPECT_NEAR(game->myAudio->Volume, game->TotalDistance / 360, 1e-4f);
    h.Screenshot("tv_snow.png");

    auto* effects = AudioHandler::Instance->SfxPlayer.Get();
    size_t soundsBefore = effects->OneShotsPlaying();
    bool heard = false;  // the programme's sound, in the frame the picture clears
    for (AntennaScript* rod : {game->Antenna1, game->Antenna2}) {
        if (!game->GameRunning) break;
        float best = rod->euler.z, bestSnow = 1e9f;
        DragRod(h, rod, Sweep(rod->euler.z, 2, 180), [&] {
            if (game->CorrectRotation && !heard) heard = effects->OneShotsPlaying() == soundsBefore + 1;
            if (Snow(game) < bestSnow) {
                bestSnow = Snow(game);
                best = rod->euler.z;
            }
        });
        if (!game->GameRunning) break;
        // Back the short way to the best place, a few degrees a frame.
        float delta = AntennaScript::DeltaAngle(rod->euler.z, best);
        int steps = std::max(1, int(std::fabs(delta) / 3));
        DragRod(h, rod, Sweep(rod->euler.z, delta / float(steps), steps), [&] {
            if (game->CorrectRotation && !heard) heard = effects->OneShotsPlaying() == soundsBefore + 1;
        });
        EXPECT_NEAR(rod->Distance, 0, 2) << "the thinnest snow is where the rod is right";
    }
    ASSERT_TRUE(game->CorrectRotation);
    EXPECT_FALSE(game->GameRunning);
    EXPECT_LE(game->TotalDistance, TvGame::kWinDistance);
    EXPECT_EQ(game->myAudio->Volume, 0) << "the hiss stops";
    EXPECT_TRUE(heard) << "the programme's sound";
    h.Step(2);
    auto* screen = game->Program->GetComponent<eng::SpriteRenderer>();
    EXPECT_EQ(screen->material().mainTextureScale, eng::Vec2(1, 1));
    EXPECT_EQ(screen->material().mainTextureOffset, eng::Vec2(0, 0));
    EXPECT_EQ(Snow(game), 0);
    // The won picture is clear of both rods: they point up, over the set.
    for (AntennaScript* rod : {game->Antenna1, game->Antenna2})
        EXPECT_LT(std::fabs(AntennaScript::DeltaAngle(rod->euler.z, 0)), 90) << "a rod across the picture";
    h.Screenshot("tv_clean.png");
    ASSERT_TRUE(h.ClickUntil([&] { return h.Shows("it is company"); }, 10, kPace)) << "the win lines";
    ASSERT_TRUE(h.ClickUntil([] { return SceneHandler_new::Instance->CurrentSceneNumber == 2; }, 30, kPace));
}

// A player who only zaps through the channels while the bar runs out: the fail lines, then the
// title screen. Zapping changed nothing about the reception.
TEST(Tv, ZappingWhileTheBarRunsOutFails) {
    GameHarness h({.scene = kEvening});
    TvGame* game = StartPlaying(h);
    ASSERT_NE(game, nullptr);
    float distance = game->TotalDistance;
    eng::Vec2 knob = game->object()->Find("Set/ChannelButton")->Position().xy();
    double start = h.Time();
    bool over = h.RunUntil(
        [&] {
            if (h.engine().FrameCount() % 90 == 0) h.Tap(knob);
            return !game->GameRunning;
        },
        game->GameTime + 2);
    ASSERT_TRUE(over);
    EXPECT_NEAR(h.Time() - start, game->GameTime, 0.1) << "the bar's time, no more";
    EXPECT_TRUE(BarHandler::Instance->TimesUp);
    EXPECT_FALSE(game->CorrectRotation);
    EXPECT_EQ(game->TotalDistance, distance);
    ASSERT_TRUE(h.ClickUntil([&] { return h.Shows("watches the snow"); }, 10, kPace)) << "the fail lines";
    ASSERT_TRUE(h.ClickUntil([] { return SceneHandler_new::Instance->CurrentSceneNumber == 0; }, 30, kPace));
}

// The rods do not turn while the intro is being read, nor once the picture is clean.
TEST(Tv, RodsTurnOnlyDuringPlay) {
    GameHarness h({.scene = kEvening});
    TvGame* game = WaitForGame(h);
    ASSERT_NE(game, nullptr);
    h.RunFor(1);
    ASSERT_FALSE(game->GameRunning);
    float before = game->Antenna1->euler.z;
    DragRod(h, game->Antenna1, Sweep(before, 5, 20));
    EXPECT_EQ(game->Antenna1->euler.z, before);
    EXPECT_EQ(game->Antenna1->object()->Rotation(), before);
}

// The win test is "at most 11 degrees together", measured the short way round each rod.
TEST(Tv, WinThresholdIsElevenDegreesTogether) {
    struct Case {
        float wanted1, angle1, wanted2, angle2;
        bool wins;
    };
    const Case cases[] = {
        {100, 105.5f, 200, 194.5f, true},    // 5.5 + 5.5 = 11
        {100, 105.5f, 200, 194.49f, false},  // 11.01
        {10, 350, 0, 0, false},              // 20 + 0: the short way, not 340
        {10, 359, 350, 0, false},            // 11 + 10
        {10, 359, 350, 350, true},           // 11 + 0 across 0
        {0, 0, 90, 90, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.angle1 << " for " << c.wanted1 << ", " << c.angle2 << " for " << c.wanted2);
        GameHarness h({.scene = kEvening});
        TvGame* game = StartPlaying(h);
        ASSERT_NE(game, nullptr);
        game->Antenna1->WantedAngle = c.wanted1;
        game->Antenna2->WantedAngle = c.wanted2;
        game->Antenna1->SetAngle(c.angle1);
        game->Antenna2->SetAngle(c.angle2);
        h.Step();
        EXPECT_EQ(game->CorrectRotation, c.wins) << "total " << game->TotalDistance;
        EXPECT_EQ(game->GameRunning, !c.wins);
    }
}

// The short way between two angles, and the distance a rod keeps.
TEST(Tv, DistanceIsTheShortWayRound) {
    struct Case {
        float angle, wanted, distance;
    };
    const Case cases[] = {{350, 10, 20}, {10, 350, 20}, {0, 180, 180}, {90, 90, 0}, {359.5f, 0.5f, 1}, {270, 0, 90},
                          {0, 360, 0}};
    GameHarness h({.scene = kEvening});
    TvGame* game = WaitForGame(h);
    ASSERT_NE(game, nullptr);
    for (const Case& c : cases) {
        game->Antenna1->WantedAngle = c.wanted;
        game->Antenna1->SetAngle(c.angle);
        EXPECT_NEAR(game->Antenna1->Distance, c.distance, 1e-4f) << c.angle << " for " << c.wanted;
    }
}

// Whatever the draw, play starts with the rods more than 180 degrees off together, each at the
// distance it reports.
TEST(Tv, StartsWellAwayFromThePicture) {
    for (uint64_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(::testing::Message() << "seed " << seed);
        GameHarness h({.scene = kEvening, .seed = seed});
        TvGame* game = WaitForGame(h);
        ASSERT_NE(game, nullptr);
        h.Step();
        EXPECT_GT(game->TotalDistance, 180);
        for (AntennaScript* rod : {game->Antenna1, game->Antenna2}) {
            EXPECT_NEAR(rod->Distance, std::fabs(AntennaScript::DeltaAngle(rod->euler.z, rod->WantedAngle)), 1e-4f);
            EXPECT_NEAR(rod->object()->Rotation(), rod->euler.z, 1e-3f);
        }
        EXPECT_FALSE(game->CorrectRotation);
    }
}

// The bug show starts on channel 7; the knob then goes to 0 and round 0..6, and each channel shows
// its own frames, also one with fewer frames than the last.
TEST(Tv, BugShowStartsOnSevenAndTheKnobCyclesFromZero) {
    GameHarness h({.scene = kBugShow});
    TvGame* game = StartPlaying(h);
    ASSERT_NE(game, nullptr);
    ProgramScript* program = game->Program;
    auto* screen = program->GetComponent<eng::SpriteRenderer>();
    EXPECT_EQ(program->currentChannel, 7);
    h.RunFor(0.25);
    h.Screenshot("tv_bugshow.png");
    eng::Vec2 knob = game->object()->Find("Set/ChannelButton")->Position().xy();
    const int expected[] = {0, 1, 2, 3, 4, 5, 6, 0, 1};
    for (int want : expected) {
        h.Tap(knob);
        h.Step(2);
        EXPECT_EQ(program->currentChannel, want);
        ASSERT_NE(program->activeChannel, nullptr);
        h.RunFor(0.35);
        const auto& frames = program->activeChannel->Textures;
        EXPECT_NE(std::find(frames.begin(), frames.end(), screen->sprite), frames.end())
            << "channel " << want << " shows one of its own frames";
        EXPECT_LT(program->textureNumber, int(frames.size()));
    }
}

// The evening scene picks one of the knob's channels, never the bug show's.
TEST(Tv, EveningStartsOnAnOrdinaryChannel) {
    for (uint64_t seed = 1; seed <= 6; ++seed) {
        GameHarness h({.scene = kEvening, .seed = seed});
        TvGame* game = WaitForGame(h);
        ASSERT_NE(game, nullptr);
        h.Step();
        EXPECT_GE(game->Program->currentChannel, 0);
        EXPECT_LT(game->Program->currentChannel, ProgramScript::kChannels) << "seed " << seed;
    }
}
