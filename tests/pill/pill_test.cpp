// The pill game played headless with real touches: a tap on the lid, then drags of the bottle
// under the mouth and upward flicks, at the positions the scene's own objects have.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/sprite_renderer.h"
#include "game_flow/intro_outro.h"
#include "game_flow/scene_handler_new.h"
#include "harness/game_harness.h"
#include "minigames/pill/pill_game.h"
#include "minigames/pill/pill_game_head.h"
#include "minigames/pill/pill_game_lid.h"
#include "minigames/pill/pill_game_mouth.h"
#include "minigames/pill/pill_game_pill.h"
#include "minigames/pill/pill_game_pill_holder.h"
#include "services/bar_handler.h"
#include "services/flashback.h"
#include "services/text_handler.h"
#include "engine/render/text.h"

namespace {

constexpr double kIntroLimit = 60;
// From the flick to the judgement at the mouth: the jerk up, then the flight.
constexpr double kFlickToJudge = 0.1 + 0.3;

constexpr auto kPace = GameHarness::Clicks::Every20thFrame;

PillGame* Loaded(GameHarness& h) { return h.WaitForGame<PillGame>(); }

// Clicks through the intro lines as a reader would, until play begins.
PillGame* StartPlaying(GameHarness& h) { return h.StartPlaying<PillGame>(kIntroLimit, kPace); }

eng::Vec2 Where(eng::Component* c) { return c->object()->Position().xy(); }
eng::Vec2 Where(eng::Object* o) { return o->Position().xy(); }

void TapLid(GameHarness& h, PillGame* game) {
    ASSERT_NE(game->PillHolder->lid, nullptr);
    h.Tap(Where(game->PillHolder->lid));
    h.Step(2);
    ASSERT_TRUE(game->PillHolder->lid == nullptr || game->PillHolder->lid->LidIsOff);
    ASSERT_TRUE(h.RunUntil([&] { return game->PillHolder->lid == nullptr; }, 1)) << "the lid flies off and is gone";
}

// A player's throw: finger down on the bottle, drag it sideways to x, flick upwards, let go.
void Flick(GameHarness& h, PillGame* game, float x, float rise = 0.5f) {
    eng::Vec2 bottle = Where(game->PillHolder);
    h.Down(bottle);
    h.Step();
    h.MoveTo({x, bottle.y});
    h.Step();
    h.MoveTo({x, bottle.y + rise});
    h.Step();
    h.Up({x, bottle.y + rise});
    h.Step();
}

// Where the mouth will be when a pill thrown now arrives, from its motion over the last frame.
float LeadMouth(GameHarness& h, PillGame* game) {
    eng::Object* mouth = game->Head->Mouth->object();
    float x0 = mouth->Position().x;
    h.Step();
    float x1 = mouth->Position().x;
    float v = (x1 - x0) / GameHarness::kFrame;
    return std::clamp(x1 + v * float(kFlickToJudge), -2.2f, 2.2f);
}

bool Over(PillGame* game) { return GameHarness::GameOver(game); }

// Play begun and the lid tapped off: the bottle throws.
PillGame* PlayWithLidOff(GameHarness& h) {
    PillGame* game = StartPlaying(h);
    if (game) TapLid(h, game);
    return game;
}

// An upward push of the bottle at speed (world units a second) for seconds, at frames a second: the
// finger moves on every frame, as a real one does.
void Push(GameHarness& h, PillGame* game, float speed, float seconds, int hz) {
    const float dt = 1.0f / float(hz);
    eng::Vec2 at = Where(game->PillHolder);
    h.Down(at);
    h.engine().Step(dt);
    for (float t = 0; t < seconds; t += dt) {
        at.y += speed * dt;
        h.MoveTo(at);
        h.engine().Step(dt);
    }
    h.Up(at);
    h.engine().Step(dt);
}


// Seconds from now until the text box starts on this line.
double SecondsUntilLine(GameHarness& h, const std::string& line) {
    double start = h.Time();
    bool shown = h.RunUntil([&] { return TextHandler::Instance->ShownText().rfind(line.substr(0, 6), 0) == 0; }, 2);
    EXPECT_TRUE(shown) << line;
    return h.Time() - start;
}

}  // namespace

// Each level is won by a player who takes the lid off and throws at the (open) mouth; winning
// moves on to the next scene.
TEST(Pill, EachLevelWonWithRealFlicks) {
    for (const char* scene : {"scenes/pill_easy.json", "scenes/pill_medium.json", "scenes/pill_hard.json"}) {
        SCOPED_TRACE(scene);
        GameHarness h({.scene = scene});
        PillGame* game = StartPlaying(h);
        ASSERT_NE(game, nullptr);
        TapLid(h, game);
        PillGame_mouth* mouth = game->Head->Mouth;
        int thrown = 0;
        bool shot = false;
        while (!Over(game) && thrown < game->PillStartAmount) {
            // Wait for the mouth to open wide (a mouth that opens and closes: the moment it does),
            // and throw where it is going.
            int last = mouth->spriteNumber;
            ASSERT_TRUE(h.RunUntil(
                [&] {
                    bool opened = mouth->spriteNumber == 0 && (!mouth->AutoMouth || last != 0);
                    last = mouth->spriteNumber;
                    return opened || Over(game);
                },
                5));
            if (Over(game)) break;
            size_t left = game->PillHolder->AvailablePills.size();
            Flick(h, game, LeadMouth(h, game));
            h.RunFor(0.1);  // the pill leaves at the top of the jerk
            ASSERT_EQ(game->PillHolder->AvailablePills.size(), left - 1) << "one flick, one pill";
            ++thrown;
            if (!shot) {
                h.RunFor(0.05);
                h.Screenshot(std::string("pill_") + (game->Part == 0 ? "easy" : game->Part == 1 ? "medium" : "hard") +
                             ".png");
                shot = true;
            }
            ASSERT_TRUE(h.RunUntil([&] { return !game->PillHolder->shooting; }, 1));
            h.RunFor(0.3);
        }
        ASSERT_TRUE(h.RunUntil([&] { return Over(game); }, 1)) << "remorse " << game->Remorse;
        EXPECT_FLOAT_EQ(game->Remorse, 0);
        EXPECT_LE(thrown, game->PillStartAmount);
        ASSERT_TRUE(h.ClickUntil([] { return SceneHandler_new::Instance->CurrentSceneNumber == 2; }, 30, kPace))
            << "a win leads on to the next scene";
    }
}

// Nobody throws: remorse climbs on the bar to 1, the fail lines follow and the game goes back to
// the title screen.
TEST(Pill, RemorseFillsTheBarAndTheGameIsLost) {
    GameHarness h({.scene = "scenes/pill_easy.json"});
    PillGame* game = StartPlaying(h);
    ASSERT_NE(game, nullptr);
    ASSERT_NE(BarHandler::Instance, nullptr);
    TapLid(h, game);
    h.RunFor(4);
    EXPECT_NEAR(game->Remorse, 0.5f + 4 * game->RemorseSpeed, 0.01f);
    EXPECT_FLOAT_EQ(BarHandler::Instance->BuildValue, game->Remorse) << "the bar shows remorse";
    ASSERT_TRUE(h.RunUntil([&] { return Over(game); }, 60));
    EXPECT_FLOAT_EQ(game->Remorse, 1);
    h.Screenshot("pill_lost.png");
    ASSERT_TRUE(h.ClickUntil([] { return SceneHandler_new::Instance->CurrentSceneNumber == 0; }, 30, kPace))
        << "a lost pill game ends the run";
}

// With the lid on a flick only rattles the bottle; so does a flick with the bottle empty, and then
// remorse wins.
TEST(Pill, LidOnOrBottleEmptyThrowsNothing) {
    GameHarness h({.scene = "scenes/pill_medium.json"});
    PillGame* game = StartPlaying(h);
    ASSERT_NE(game, nullptr);
    PillGame_pillHolder* holder = game->PillHolder;
    size_t full = holder->AvailablePills.size();
    ASSERT_EQ(full, size_t(game->PillStartAmount));

    float restY = Where(holder).y;
    Flick(h, game, 0);
    EXPECT_TRUE(holder->shooting) << "the bottle jerks";
    ASSERT_TRUE(h.RunUntil([&] { return !holder->shooting; }, 1));
    EXPECT_EQ(holder->AvailablePills.size(), full);
    EXPECT_FLOAT_EQ(Where(holder).y, restY) << "and comes back to where it was";

    TapLid(h, game);
    for (size_t i = 0; i < full; ++i) {
        Flick(h, game, 2.5f);  // far off to the side: nothing is eaten
        ASSERT_TRUE(h.RunUntil([&] { return !holder->shooting; }, 1));
        h.Step(2);
    }
    EXPECT_TRUE(holder->AvailablePills.empty());
    Flick(h, game, 0);
    EXPECT_TRUE(holder->shooting);
    ASSERT_TRUE(h.RunUntil([&] { return Over(game); }, 60));
    EXPECT_FALSE(game->GameRunning) << "out of pills is a loss, not a crash";
}

// The flick threshold: less than 0.4 world units upwards between two moves only drags the bottle;
// more throws one pill, and the rest of that touch is ignored until a new touch begins on it.
TEST(Pill, FlickThresholdAndOnePillPerTouch) {
    GameHarness h({.scene = "scenes/pill_easy.json"});
    PillGame* game = StartPlaying(h);
    ASSERT_NE(game, nullptr);
    TapLid(h, game);
    PillGame_pillHolder* holder = game->PillHolder;
    size_t full = holder->AvailablePills.size();
    eng::Vec2 start = Where(holder);

    // A slow upward drag, in steps under the threshold, throws nothing but moves the bottle.
    h.Down(start);
    h.Step();
    for (int i = 1; i <= 6; ++i) {
        h.MoveTo({start.x + 0.2f * float(i), start.y + 0.3f * float(i)});
        h.Step();
    }
    EXPECT_EQ(holder->AvailablePills.size(), full);
    EXPECT_NEAR(Where(holder).x, start.x + 1.2f, 0.02f) << "it follows the finger sideways";
    EXPECT_FLOAT_EQ(Where(holder).y, start.y) << "but not up";
    // One fast step up throws; more of the same touch do nothing.
    h.MoveTo({start.x + 1.2f, start.y + 2.4f});
    h.Step();
    EXPECT_TRUE(holder->shooting);
    float x = Where(holder).x;
    for (int i = 1; i <= 20; ++i) {
        h.MoveTo({start.x - 0.1f * float(i), start.y + 2.4f + 0.5f * float(i)});
        h.Step();
    }
    EXPECT_EQ(holder->AvailablePills.size(), full - 1) << "exactly one pill for that touch";
    EXPECT_FLOAT_EQ(Where(holder).x, x) << "the touch let go of the bottle";
    h.Up({0, 4});
    h.Step();
    // A flick begun during the jerk of the previous one finds no bottle to grab.
    h.RunUntil([&] { return !holder->shooting; }, 1);
    Flick(h, game, x);
    ASSERT_TRUE(holder->shooting);
    Flick(h, game, x);
    h.RunFor(0.2);
    EXPECT_EQ(holder->AvailablePills.size(), full - 2);
    // A new touch after the jerk throws again.
    ASSERT_TRUE(h.RunUntil([&] { return !holder->shooting; }, 1));
    Flick(h, game, x);
    h.RunFor(0.2);
    EXPECT_EQ(holder->AvailablePills.size(), full - 3);
}

// The judgement at the mouth's height, by horizontal distance from the mouth and the mouth's state:
// eaten (remorse drops by a tenth), bounced off the face, or fallen away behind the head.
TEST(Pill, JudgedByDistanceFromTheMouth) {
    enum Outcome { Eaten, Bounced, Missed };
    struct Case {
        float distance;
        int mouthSprite;  // the mouth frame shown when the pill arrives
        Outcome expected;
    };
    const Case cases[] = {
        {0.0f, 0, Eaten},   {1.25f, 0, Eaten},   {-1.25f, 2, Eaten},   {1.25f, 3, Bounced},
        {0.5f, 5, Bounced}, {1.3f, 0, Bounced},  {3.8f, 0, Bounced},   {-3.8f, 0, Bounced},
        {3.85f, 0, Missed}, {-4.5f, 0, Missed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("distance " + std::to_string(c.distance) + ", mouth sprite " + std::to_string(c.mouthSprite));
        GameHarness h({.scene = "scenes/pill_easy.json"});
        PillGame* game = Loaded(h);  // still in the intro: the head holds still and remorse does not rise
        ASSERT_NE(game, nullptr);
        h.Step();
        PillGame_mouth* mouth = game->Head->Mouth;
        // Open the mouth frame by frame to the wanted sprite, as the game does.
        mouth->AutoMouth = false;
        mouth->StartRoutine(mouth->OpenMouth());
        ASSERT_TRUE(h.RunUntil([&] { return mouth->spriteNumber <= c.mouthSprite; }, 1));
        mouth->StopAllRoutines();
        EXPECT_EQ(game->MouthOpen, c.mouthSprite < 3);

        float mouthX = Where(mouth).x;
        PillGame_pill* pill = game->PillHolder->AvailablePills.front();
        eng::Object* pillObject = pill->object();
        game->PillHolder->object()->SetPosition(eng::Vec2(mouthX + c.distance, Where(game->PillHolder).y));
        float before = game->Remorse;
        pill->Shoot();
        ASSERT_TRUE(h.RunUntil([&] { return std::abs(Where(pillObject).y - pill->yToCheck) < 1e-4f; }, 1));
        h.Step(2);
        bool eaten = game->Remorse < before - 0.05f;
        bool behind = pill->myRenderer->sortingOrder == -1;
        Outcome got = eaten ? Eaten : behind ? Missed : Bounced;
        EXPECT_EQ(got, c.expected);
        if (got == Eaten) {
            EXPECT_NEAR(game->Remorse, before - 0.1f, 1e-6f);
        }
        if (got == Bounced) {
            EXPECT_EQ(pill->bounceLeft, c.distance < 0);
        }
        ASSERT_TRUE(h.RunUntil([&] { return h.FindByName("Pill") == nullptr || h.FindByName("Pill") != pillObject; }, 2))
            << "the pill is removed at the end of its animation";
    }
}

// Remorse in floating point: five pills from 0.5 leave it a hair above 0 and the game goes on; the
// sixth wins. The win outro waits 0.1 s before its lines; the fail outro does not wait.
TEST(Pill, SixthPillWinsAndTheWinWaitsATenthOfASecond) {
    double untilLine[2] = {0, 0};
    for (bool win : {true, false}) {
        SCOPED_TRACE(win ? "win" : "loss");
        GameHarness h({.scene = "scenes/pill_easy.json"});
        PillGame* game = StartPlaying(h);
        ASSERT_NE(game, nullptr);
        game->RemorseSpeed = 0;
        if (win) {
            for (int i = 0; i < 5; ++i) game->RecieveScore();
            h.Step();
            EXPECT_GT(game->Remorse, 0);
            EXPECT_LT(game->Remorse, 1e-6f);
            EXPECT_TRUE(game->GameRunning);
            game->RecieveScore();
        } else {
            game->Remorse = 1;
        }
        h.Step();
        EXPECT_FLOAT_EQ(game->Remorse, win ? 0 : 1);
        EXPECT_TRUE(Over(game));
        const auto& lines = win ? game->IntroOutro->OutroWinText : game->IntroOutro->OutroFailText;
        untilLine[win ? 0 : 1] = SecondsUntilLine(h, lines.at(0));
        EXPECT_EQ(SceneHandler_new::Instance->CurrentSceneNumber, 1);
    }
    EXPECT_NEAR(untilLine[0] - untilLine[1], 0.1, 1.5 * GameHarness::kFrame);
}

// Easy: the mouth opens once and stays open. Medium and hard: it keeps opening and closing, and
// hard also schedules the flashback. The head sways between its two ends.
TEST(Pill, MouthAndHeadByLevel) {
    struct Case {
        const char* scene;
        bool closes;
        bool flashback;
    };
    for (Case c : {Case{"scenes/pill_easy.json", false, false}, Case{"scenes/pill_medium.json", true, false},
                   Case{"scenes/pill_hard.json", true, true}}) {
        SCOPED_TRACE(c.scene);
        GameHarness h({.scene = c.scene});
        PillGame* game = StartPlaying(h);
        ASSERT_NE(game, nullptr);
        ASSERT_NE(Flashback::Instance, nullptr);
        EXPECT_EQ(Flashback::Instance->showing, c.flashback) << "hard schedules the flashback";
        PillGame_mouth* mouth = game->Head->Mouth;
        int closedFrames = 0;
        float lo = 10, hi = -10;
        double start = h.Time();
        h.RunUntil(
            [&] {
                if (h.Time() - start > 0.5 && !game->MouthOpen) ++closedFrames;
                float x = Where(game->Head).x;
                lo = std::min(lo, x);
                hi = std::max(hi, x);
                return false;
            },
            8);
        if (!c.closes) {
            EXPECT_EQ(mouth->spriteNumber, 0);
            EXPECT_EQ(closedFrames, 0);
        } else {
            EXPECT_GT(closedFrames, 0);
        }
        EXPECT_NEAR(lo, game->Head->leftPos.x, 0.01f);
        EXPECT_NEAR(hi, game->Head->rightPos.x, 0.01f);
        EXPECT_FLOAT_EQ(Where(game->Head).y, 0) << "the head's own object sways on the x axis";
    }
}


// Every pill thrown wide: once the last one has passed the head, nothing the player does can bring
// remorse down, and the game is lost then, not a minute later when the bar is full.
TEST(Pill, OutOfPillsTheLossComesAtOnce) {
    GameHarness h({.scene = "scenes/pill_easy.json"});
    PillGame* game = PlayWithLidOff(h);
    ASSERT_NE(game, nullptr);
    PillGame_pillHolder* holder = game->PillHolder;
    while (!holder->AvailablePills.empty() && game->GameRunning) {
        Flick(h, game, 2.5f);  // far to the side: past the head
        ASSERT_TRUE(h.RunUntil([&] { return !holder->shooting; }, 1));
    }
    const double lastThrown = h.Time();
    ASSERT_TRUE(h.RunUntil([&] { return GameHarness::GameOver(game); }, 3)) << "a long wait for nothing";
    EXPECT_LT(h.Time() - lastThrown, 1.0);
    EXPECT_LT(game->Remorse, 1) << "ended before the bar filled";
}

// The flick is a speed: the same hand throws, or does not, at 60 and at 144 frames a second. The
// threshold at 60 Hz is 0.4 world units between two moves.
TEST(Pill, TheFlickIsTheSameAt60And144Hz) {
    struct Case {
        float speed;  // world units a second
        bool throws;
    };
    const Case cases[] = {{30, true}, {18, false}};
    for (int hz : {60, 144}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(hz) + " Hz, " + std::to_string(int(c.speed)) + " units/s");
            GameHarness h({.scene = "scenes/pill_easy.json"});
            PillGame* game = PlayWithLidOff(h);
            ASSERT_NE(game, nullptr);
            size_t full = game->PillHolder->AvailablePills.size();
            Push(h, game, c.speed, 0.1f, hz);
            h.RunFor(0.2);
            EXPECT_EQ(game->PillHolder->AvailablePills.size(), c.throws ? full - 1 : full);
        }
    }
}

// A push upwards too slow to throw makes the bottle twitch up and back, and throws nothing.
TEST(Pill, AFlickTooSlowTwitchesTheBottle) {
    GameHarness h({.scene = "scenes/pill_easy.json"});
    PillGame* game = PlayWithLidOff(h);
    ASSERT_NE(game, nullptr);
    PillGame_pillHolder* holder = game->PillHolder;
    const size_t full = holder->AvailablePills.size();
    const float restY = Where(holder).y;
    Push(h, game, 12, 0.5f, 60);
    EXPECT_TRUE(holder->twitching);
    float highest = restY;
    h.RunUntil([&] {
        highest = std::max(highest, Where(holder).y);
        return !holder->twitching;
    }, 1);
    EXPECT_GT(highest, restY + 0.05f) << "the sign is visible";
    EXPECT_FLOAT_EQ(Where(holder).y, restY) << "and the bottle is back";
    EXPECT_EQ(holder->AvailablePills.size(), full);
    // A sideways drag is no push upwards: no twitch.
    eng::Vec2 at = Where(holder);
    h.Drag(at, at + eng::Vec2(1, 0), 10);
    h.Step();
    EXPECT_FALSE(holder->twitching);
}

// The bottle's list is weak: a pill that goes some other way while still in the bottle (here its
// object is destroyed outright) leaves no entry behind, and the next flick throws the next pill.
TEST(Pill, APillGoneFromTheBottleLeavesNoEntry) {
    GameHarness h({.scene = "scenes/pill_medium.json"});
    PillGame* game = PlayWithLidOff(h);
    ASSERT_NE(game, nullptr);
    PillGame_pillHolder* holder = game->PillHolder;
    const size_t full = holder->AvailablePills.size();
    ASSERT_GE(full, 3u);
    PillGame_pill* second = holder->AvailablePills[1];
    holder->AvailablePills.front()->object()->Destroy();
    h.Step();
    size_t live = 0;
    for (PillGame_pill* p : holder->AvailablePills) live += p != nullptr;
    ASSERT_EQ(live, full - 1) << "the gone pill still has a live-looking entry";
    EXPECT_EQ(holder->PillsLeft(), full - 1);
    Flick(h, game, 2.5f);
    ASSERT_TRUE(h.RunUntil([&] { return !holder->shooting; }, 1));
    EXPECT_EQ(holder->PillsLeft(), full - 2) << "one flick, one pill";
    EXPECT_EQ(second->object()->Parent(), game->object()) << "the next pill in the bottle flew";
}
