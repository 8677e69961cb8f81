// The cook played headless by tilting the phone through eng::Input's accelerometer, as a player
// holding it would: flat it reads (0, 0, -g); tipped to the left, a negative x; tipped towards
// the player, a negative y. The player watches the sides against the pan, like anyone frying.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/render/sprite_renderer.h"
#include "game_flow/intro_outro.h"
#include "game_flow/scene_handler_new.h"
#include "harness/game_harness.h"
#include "minigames/cook/cook_game.h"
#include "minigames/cook/cook_game_hand.h"
#include "minigames/cook/cook_game_sausage.h"
#include "minigames/cook/cook_game_sausage_side.h"
#include "minigames/cook/cook_game_sausage_side_holder.h"
#include "services/audio_handler.h"

namespace {

constexpr const char* kScene = "scenes/cook_breakfast.json";
constexpr float g = eng::kStandardGravity;

constexpr auto kPace = GameHarness::Clicks::Every20thFrame;

CookGame* StartPlaying(GameHarness& h) { return h.StartPlaying<CookGame>(60, kPace); }

// The phone tipped by these fractions of a full tip (1 = on its side) towards x and y.
void Tilt(GameHarness& h, float x, float y) {
    float z = -std::sqrt(std::max(0.0f, 1 - x * x - y * y));
    h.input().SetAcceleration({x * g, y * g, z * g});
}

// The face of a sausage that is against the pan now, or null while it lies still.
CookGame_sausage_side* SideDown(CookGame_sausage* s) {
    auto* holder = s->sideHolder;
    if (holder->xPos < 0) return holder->SideOrder[0];
    if (holder->xPos > 0) return holder->SideOrder[2];
    return nullptr;
}

bool FullyDone(CookGame_sausage* s) { return s->DoneSides >= 3; }

size_t EffectsPlaying() {
    AudioHandler* audio = AudioHandler::Instance;
    return audio && audio->SfxPlayer ? audio->SfxPlayer->OneShotsPlaying() : 0;
}

}  // namespace

// A player who works on one sausage at a time, for each way of tipping: tips the phone while the
// face against the pan is browned already, holds it level while a raw face fries, and tips the
// other way once the sausage is stuck at the rim. That browns everything, scoring each sausage
// once, and the day goes on to the next scene.
TEST(Cook, WatchfulTiltingBrownsEverySausageAndWins) {
    GameHarness h({.scene = kScene});
    CookGame* game = StartPlaying(h);
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->Sausages.size(), 3u);
    float dir[2] = {-1, -1};  // x for the left-right rollers, y for the up-down one
    double movedAt[2] = {h.Time(), h.Time()};
    eng::Vec2 lastPos[2];
    bool shot = false;
    bool won = h.RunUntil(
        [&] {
            float tilt[2] = {0, 0};
            for (int axis = 0; axis < 2; ++axis) {
                CookGame_sausage* target = nullptr;
                for (CookGame_sausage* s : game->Sausages)
                    if (s->Horisontal == (axis == 0) && !FullyDone(s) && !target) target = s;
                if (!target) continue;
                CookGame_sausage_side* down = SideDown(target);
                if (down && down->fryLevel == 0) continue;  // level: let it fry
                eng::Vec2 p = target->object()->Position().xy();
                if (eng::Vec2::Distance(p, lastPos[axis]) > 1e-3f) movedAt[axis] = h.Time();
                lastPos[axis] = p;
                if (h.Time() - movedAt[axis] > 0.3) {  // stuck at the rim: the other way
                    dir[axis] = -dir[axis];
                    movedAt[axis] = h.Time();
                }
                tilt[axis] = 0.5f * dir[axis];
            }
            Tilt(h, tilt[0], tilt[1]);
            if (!shot && game->Sausages[0]->DoneSides + game->Sausages[1]->DoneSides >= 3) {
                h.Screenshot("cook_frying.png");
                shot = true;
            }
            return !game->GameRunning;
        },
        240);
    ASSERT_TRUE(won) << "still frying after 4 minutes";
    EXPECT_EQ(game->DoneSausages, 3);
    for (CookGame_sausage* s : game->Sausages) EXPECT_LT(s->BurnedSides, 3) << s->object()->name;
    int scores = 0;
    for (const auto& line : h.Log()) scores += line.find("RECIEVE SCORE") != std::string::npos;
    EXPECT_EQ(scores, 3);
    ASSERT_TRUE(h.ClickUntil([&] { return h.Shows("taste of nothing"); }, 10, kPace)) << "the win lines";
    ASSERT_TRUE(h.ClickUntil([] { return SceneHandler_new::Instance->CurrentSceneNumber == 2; }, 30, kPace));
}

// A careless cook who only ever tips the phone left and right, any amount for any while, and
// never looks: the up-down sausage never browns, and the others char until one is black all
// round. That ends the game (back to the title screen).
TEST(Cook, CarelessTiltingBurnsASausageThroughAndFails) {
    GameHarness h({.scene = kScene});
    CookGame* game = StartPlaying(h);
    ASSERT_NE(game, nullptr);
    uint32_t seed = 12345;
    auto next = [&] {
        seed = seed * 1664525u + 1013904223u;
        return float(seed >> 8) / float(1u << 24);
    };
    float tilt = 0;
    double until = 0;
    bool over = h.RunUntil(
        [&] {
            if (h.Time() >= until) {
                tilt = 1.2f * next() - 0.6f;
                until = h.Time() + 0.3 + 2.7 * next();
            }
            Tilt(h, tilt, 0);
            return !game->GameRunning;
        },
        600);
    ASSERT_TRUE(over) << "nothing burned through in 10 minutes";
    int burnedThrough = 0;
    for (CookGame_sausage* s : game->Sausages) burnedThrough += s->BurnedSides == 3;
    EXPECT_EQ(burnedThrough, 1);
    EXPECT_EQ(game->Sausages[2]->DoneSides, 0) << "the up-down sausage never moved";
    h.Screenshot("cook_burned.png");
    ASSERT_TRUE(h.ClickUntil([&] { return h.Shows("charcoal"); }, 10, kPace)) << "the fail lines";
    ASSERT_TRUE(h.ClickUntil([] { return SceneHandler_new::Instance->CurrentSceneNumber == 0; }, 30, kPace))
        << "game over: the title screen";
}

// Tilting while the intro is still being read moves nothing: the pan waits for play.
TEST(Cook, TiltDuringTheIntroMovesNothing) {
    GameHarness h({.scene = kScene});
    ASSERT_TRUE(h.RunUntil([] { return CookGame::Instance != nullptr; }, 2));
    CookGame* game = CookGame::Instance;
    h.RunFor(0.5);
    Tilt(h, -0.9f, 0.4f);
    h.RunFor(3);
    ASSERT_FALSE(game->GameRunning);
    for (CookGame_sausage* s : game->Sausages) {
        EXPECT_EQ(s->object()->Position().xy(), s->StartPos) << s->object()->name;
        for (auto* side : s->sideHolder->SideOrder) EXPECT_EQ(side->HeatRecieved, 0);
    }
    EXPECT_EQ(game->movement, eng::Vec2(0, 0));
}

// A face takes 10 units to get done and 10 more to burn, with one sound each; burned, it takes no
// more heat. Cooling never takes it below 0.
TEST(Cook, SideGoesRawDoneBurnedAndStops) {
    GameHarness h({.scene = kScene});
    CookGame* game = StartPlaying(h);
    ASSERT_NE(game, nullptr);
    Tilt(h, 0, 0);
    CookGame_sausage* s = game->Sausages[0];
    CookGame_sausage_side* side = s->sideHolder->SideOrder[0];
    const float perStep = h.engine().FixedDeltaTime() * side->HeatModifier;
    const int stepsPerLevel = int(std::ceil(CookGame_sausage_side::kHeatPerLevel / perStep - 1e-4f));

    for (int i = 0; i < stepsPerLevel - 1; ++i) side->RecieveHeat();
    EXPECT_EQ(side->fryLevel, 0);
    size_t before = EffectsPlaying();
    side->RecieveHeat();
    EXPECT_EQ(side->fryLevel, 1);
    EXPECT_EQ(side->HeatRecieved, 0);
    EXPECT_EQ(s->DoneSides, 1);
    EXPECT_EQ(EffectsPlaying(), before + 1) << "one done sound";
    EXPECT_EQ(side->myRenderer->sprite, side->FrySprites[1]);

    for (int i = 0; i < stepsPerLevel; ++i) side->RecieveHeat();
    EXPECT_EQ(side->fryLevel, 2);
    EXPECT_EQ(s->BurnedSides, 1);
    EXPECT_EQ(s->DoneSides, 1) << "burning is not a second done";
    EXPECT_EQ(side->myRenderer->sprite, side->FrySprites[2]);
    for (int i = 0; i < 3 * stepsPerLevel; ++i) side->RecieveHeat();
    EXPECT_EQ(side->fryLevel, 2);
    EXPECT_EQ(side->HeatRecieved, 0);
    EXPECT_EQ(s->BurnedSides, 1);

    for (int i = 0; i < 5; ++i) side->RecieveHeat();  // nothing: burned
    for (int i = 0; i < 100; ++i) side->ReduceHeat();
    EXPECT_EQ(side->HeatRecieved, 0) << "cooling stops at 0";
}

// The ends of play decided in one physics step, with the phone held flat so that only the faces
// already against the pan fry. Sausage 2 (last in the pan's order) has two burned faces and its
// third about to change: burning through fails even though the same step browns the last face of
// sausage 1 and so finishes the others; browning it (done, burned, burned) wins.
TEST(Cook, EndsDecidedInTheSameStep) {
    struct Case {
        const char* name;
        int lastLevel;  // level of sausage 2's third face before the step
        bool expectWin;
    };
    const Case cases[] = {
        {"burned through while the others finish", 1, false},
        {"done, burned, burned finishes the pan", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness h({.scene = kScene});
        CookGame* game = StartPlaying(h);
        ASSERT_NE(game, nullptr);
        Tilt(h, 0, 0);
        h.Step(2);
        // Every sausage leans left a little and stays there: its left face is against the pan.
        for (CookGame_sausage* s : game->Sausages) {
            s->sideHolder->xPos = -0.1f;
            for (auto* side : s->sideHolder->SideOrder) side->fryLevel = 1;
            s->DoneSides = 3;
        }
        CookGame_sausage* finishing = game->Sausages[1];
        CookGame_sausage* burning = game->Sausages[2];
        auto& order = burning->sideHolder->SideOrder;
        order[1]->fryLevel = order[2]->fryLevel = 2;
        burning->BurnedSides = 2;
        order[0]->fryLevel = c.lastLevel;
        order[0]->HeatRecieved = 9.999f;
        burning->DoneSides = c.lastLevel == 0 ? 2 : 3;
        if (!c.expectWin) {
            finishing->DoneSides = 2;
            finishing->sideHolder->SideOrder[0]->fryLevel = 0;
            finishing->sideHolder->SideOrder[0]->HeatRecieved = 9.999f;
        }
        game->DoneSausages = 2;
        ASSERT_TRUE(h.RunUntil([&] { return !game->GameRunning; }, 1));
        EXPECT_EQ(game->DoneSausages, 3);
        if (c.expectWin) {
            EXPECT_EQ(burning->DoneSides, 3);
            EXPECT_EQ(burning->BurnedSides, 2);
            EXPECT_TRUE(h.ClickUntil([&] { return h.Shows("taste of nothing"); }, 10, kPace));
        } else {
            EXPECT_EQ(burning->BurnedSides, 3);
            EXPECT_EQ(finishing->DoneSides, 3) << "the other sausage finished in the same step";
            EXPECT_TRUE(h.ClickUntil([&] { return h.Shows("charcoal"); }, 10, kPace));
        }
    }
}

// The holder slides with the roll; a slide to a quarter of the width turns the faces over by one,
// in the roll's direction, and puts the holder back in the middle.
TEST(Cook, RollingPastTheEndTurnsTheFacesOver) {
    struct Case {
        float start, move;
        float expectX;
        int turn;  // -1 turned over to the left, +1 to the right, 0 none
    };
    const Case cases[] = {
        {0, 0.2f, 0.2f, 0},      {0.2f, 0.1f, 0.3f, 0},   {0.3f, 0.075f, 0, +1}, {0.3f, 0.5f, 0, +1},
        {0, -0.2f, -0.2f, 0},    {-0.3f, -0.075f, 0, -1}, {-0.1f, -2, 0, -1},    {0.3f, -0.6f, -0.3f, 0},
    };
    GameHarness h({.scene = kScene});
    CookGame* game = StartPlaying(h);
    ASSERT_NE(game, nullptr);
    game->GameRunning = false;  // the test moves the holder itself
    CookGame_sausage* s = game->Sausages[0];
    CookGame_sausage_sideHolder* holder = s->sideHolder;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "from " << c.start << " by " << c.move);
        holder->xPos = c.start;
        auto before = holder->SideOrder;
        s->DeltaPos = {c.move, 0};
        holder->Roll();
        EXPECT_FLOAT_EQ(holder->xPos, c.expectX);
        EXPECT_FLOAT_EQ(holder->object()->localPosition.x, c.expectX);
        std::vector<CookGame_sausage_side*> expect = before;
        if (c.turn < 0) expect = {before[1], before[2], before[0]};
        if (c.turn > 0) expect = {before[2], before[0], before[1]};
        EXPECT_EQ(holder->SideOrder, expect);
        for (int i = 0; i < 3; ++i)
            EXPECT_FLOAT_EQ(holder->SideOrder[size_t(i)]->object()->localPosition.x, (i - 1) * 0.375f);
    }
}

// However hard and long the phone is tipped, the hand stays within 0.3 of its rest position.
TEST(Cook, HandStaysNearItsRestPosition) {
    GameHarness h({.scene = kScene});
    CookGame* game = StartPlaying(h);
    ASSERT_NE(game, nullptr);
    CookGame_hand* hand = game->Hand;
    const eng::Vec2 tilts[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {0.7f, 0.7f}, {-0.7f, -0.7f}};
    for (eng::Vec2 t : tilts) {
        SCOPED_TRACE(::testing::Message() << "tilt " << t.x << ", " << t.y);
        Tilt(h, t.x, t.y);
        float farthest = 0;
        for (int i = 0; i < 300 && game->GameRunning; ++i) {
            h.Step();
            eng::Vec2 off = hand->object()->Position().xy() - hand->StartPos;
            EXPECT_LE(std::fabs(off.x), 0.3f + 1e-5f);
            EXPECT_LE(std::fabs(off.y), 0.3f + 1e-5f);
            farthest = std::max({farthest, std::fabs(off.x), std::fabs(off.y)});
        }
        EXPECT_GT(farthest, 0.2f) << "it does lean after the tilt";
    }
}
