// The door played headless with real taps at the doorway's own objects: the mat, the lamp, the
// mail slot, the keys they give up, and the handle. Every order that covers a key is lost.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/collider2d.h"
#include "game_flow/scene_handler_new.h"
#include "harness/game_harness.h"
#include "minigames/door/door_game.h"

namespace {

constexpr const char* kScene = "scenes/door_home.json";
constexpr auto kPace = GameHarness::Clicks::Every20thFrame;
// Frames from a tap to the press being handled.
constexpr double kTapFrame = GameHarness::kFrame;

DoorGame* StartPlaying(GameHarness& h, int part = 3) {
    DoorGame* game = h.WaitForGame<DoorGame>();
    if (!game) return nullptr;
    game->Part = part;
    return h.PlayIntro(60, kPace) ? game : nullptr;
}

eng::Object* Thing(GameHarness& h, const std::string& name) { return h.CurrentScene()->Find(name); }

// A tap where the thing is now; steps until the press has been handled.
void TapOn(GameHarness& h, const std::string& name) {
    eng::Object* o = Thing(h, name);
    ASSERT_NE(o, nullptr) << name;
    h.Tap(o->Position().xy());
    h.Step(1);
}

// The taps of a player, with the pauses a player leaves between them (the key still falling
// needs its time).
struct Move {
    std::string thing;
    double thenWait;
};

void Play(GameHarness& h, const std::vector<Move>& moves) {
    for (const Move& m : moves) {
        TapOn(h, m.thing);
        h.RunFor(m.thenWait);
    }
}

bool Over(DoorGame* game) { return GameHarness::GameOver(game); }

// Timings: the lamp tips in 0.1 s and its key falls in 0.75 s; the mail flap swings out in 0.1 s
// and throws its key in 0.5 s; the mat slides aside in 0.25 s.
constexpr double kLampKeyLands = 0.85;
constexpr double kMailKeyLands = 0.6;
constexpr double kMatStops = 0.25;

}  // namespace

// The safe order for three keys opens the door: the view zooms through it and the day goes on.
TEST(Door, TheSafeOrderOpensTheDoor) {
    GameHarness h({.scene = kScene});
    DoorGame* game = StartPlaying(h);
    ASSERT_NE(game, nullptr);
    h.Screenshot("door_start.png");
    Play(h, {{"Lamp", kLampKeyLands + 0.1}, {"Key2", 0.3}, {"Mail", kMailKeyLands + 0.1}});
    h.Screenshot("door_mail_key.png");
    Play(h, {{"Key3", 0.3}, {"Mat", kMatStops + 0.1}, {"Key1", 0.3}});
    EXPECT_TRUE(game->Key1 && game->Key2 && game->Key3);
    EXPECT_TRUE(game->GameRunning);
    TapOn(h, "Handle");
    EXPECT_FALSE(game->GameRunning) << "the handle with every key opens the door";
    h.RunFor(1.05);
    EXPECT_NEAR(game->object()->localScale.x, 2, 1e-3) << "the view has zoomed through the door";
    h.Screenshot("door_won.png");
    ASSERT_TRUE(h.ClickUntil([] { return SceneHandler_new::Instance->CurrentSceneNumber == 2; }, 30, kPace));
}

// Each way of covering a key with the mat loses, at the moment the key is covered: when the key
// lands beside a mat already moved, or when the mat stops over a key left lying.
TEST(Door, EachLosingOrderLosesWhenAKeyIsCovered) {
    struct Case {
        const char* name;
        std::vector<Move> before;  // the taps before the last one
        std::string last;
        double losesAfter;         // seconds from the last tap
    };
    const Case cases[] = {
        {"mat, then lamp", {{"Mat", kMatStops + 0.1}}, "Lamp", kLampKeyLands},
        {"mat, then mail", {{"Mat", kMatStops + 0.1}}, "Mail", kMailKeyLands},
        {"lamp key left lying, then mat", {{"Lamp", kLampKeyLands + 0.1}}, "Mat", kMatStops},
        {"mail key left lying, then mat", {{"Mail", kMailKeyLands + 0.1}}, "Mat", kMatStops},
        {"both picked but the mail key, then mat",
         {{"Lamp", kLampKeyLands + 0.1}, {"Key2", 0.3}, {"Mail", kMailKeyLands + 0.1}}, "Mat", kMatStops},
        {"mat while the lamp key still falls", {{"Lamp", 0.3}}, "Mat", kLampKeyLands - 0.3 - kTapFrame},
        {"mat, key 1 picked, then mail", {{"Mat", kMatStops + 0.1}, {"Key1", 0.3}}, "Mail", kMailKeyLands},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness h({.scene = kScene});
        DoorGame* game = StartPlaying(h);
        ASSERT_NE(game, nullptr);
        Play(h, c.before);
        ASSERT_FALSE(Over(game)) << "nothing is covered yet";
        TapOn(h, c.last);
        h.RunFor(c.losesAfter - 0.05);
        EXPECT_FALSE(Over(game)) << "not before the key is covered";
        h.RunFor(0.1);
        EXPECT_TRUE(Over(game)) << "lost once it is";
        EXPECT_FALSE(game->GameRunning);
        if (std::string(c.name) == "mat, then lamp") h.Screenshot("door_lost.png");
        ASSERT_TRUE(h.ClickUntil([] { return SceneHandler_new::Instance->CurrentSceneNumber == 0; }, 30, kPace))
            << "a lost door ends the run";
    }
}

// Part says how many keys the door needs; the handle ignores any it does not need and stays shut
// while one it needs is missing.
TEST(Door, PartSetsTheKeysTheDoorNeeds) {
    struct Case {
        int part;
        std::vector<Move> moves;
        bool opens;
    };
    const Move lampKey[] = {{"Lamp", kLampKeyLands + 0.1}, {"Key2", 0.3}};
    const Move mailKey[] = {{"Mail", kMailKeyLands + 0.1}, {"Key3", 0.3}};
    const Move matKey[] = {{"Mat", kMatStops + 0.1}, {"Key1", 0.3}};
    auto join = [](std::initializer_list<const Move*> parts) {
        std::vector<Move> out;
        for (const Move* p : parts) out.insert(out.end(), p, p + 2);
        return out;
    };
    const Case cases[] = {
        {1, join({matKey}), true},
        {2, join({matKey}), false},
        {2, join({mailKey, matKey}), false},
        {2, join({lampKey, mailKey, matKey}), true},
        {2, join({lampKey, matKey}), true},
        {3, join({lampKey, matKey}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "part " << c.part << ", " << c.moves.size() / 2 << " keys");
        GameHarness h({.scene = kScene});
        DoorGame* game = StartPlaying(h, c.part);
        ASSERT_NE(game, nullptr);
        Play(h, c.moves);
        ASSERT_TRUE(game->GameRunning);
        TapOn(h, "Handle");
        EXPECT_EQ(!game->GameRunning, c.opens);
        if (c.opens) {
            h.RunFor(1);
            EXPECT_TRUE(Over(game));
        }
    }
}

// Without the keys the handle rattles, springs back and can be tried again 0.2 s later; a tap
// meanwhile does nothing.
TEST(Door, ALockedHandleSpringsBackForAnotherTry) {
    GameHarness h({.scene = kScene});
    DoorGame* game = StartPlaying(h);
    ASSERT_NE(game, nullptr);
    eng::Object* handle = Thing(h, "Handle");
    auto* collider = handle->GetComponent<eng::Collider2D>();
    // Frame by frame after a tap: how far it went down, and when it could be tapped again.
    auto tryIt = [&] {
        TapOn(h, "Handle");
        EXPECT_FALSE(collider->enabled());
        float lowest = 0;
        double start = h.Time();
        while (!collider->enabled() && h.Time() - start < 1) {
            h.Step();
            lowest = std::max(lowest, handle->localRotation);
        }
        EXPECT_NEAR(lowest, 45, 1e-3) << "pressed down";
        EXPECT_NEAR(h.Time() - start, 0.2, 2.5 * kTapFrame) << "back after 0.2 s";
        EXPECT_NEAR(handle->localRotation, 0, 1e-3) << "sprung back";
    };
    tryIt();
    tryIt();
    EXPECT_TRUE(game->GameRunning);
    // The mat, the lamp and the mail slot each react once.
    Play(h, {{"Lamp", kLampKeyLands + 0.1}});
    float tipped = Thing(h, "Lamp")->localRotation;
    TapOn(h, "Lamp");
    h.RunFor(0.2);
    EXPECT_FLOAT_EQ(Thing(h, "Lamp")->localRotation, tipped);
    EXPECT_TRUE(game->GameRunning);
}
