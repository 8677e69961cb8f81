// The sniper played headless: the view aimed by turning the gyroscope (and dragged by a finger),
// shots fired by taps on the row of bullets, at the positions of the scene's own objects.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/target_joint2d.h"
#include "engine/render/rect_transform.h"
#include "engine/render/renderer.h"
#include "engine/render/text.h"
#include "engine/render/sprite_renderer.h"
#include "game_flow/scene_handler_new.h"
#include "harness/game_harness.h"
#include "minigames/sniper/police_game.h"
#include "minigames/sniper/sniper_game.h"
#include "minigames/sniper/sniper_game_bullet_holder.h"
#include "minigames/sniper/sniper_game_container.h"
#include "minigames/sniper/sniper_game_gun.h"
#include "minigames/sniper/sniper_game_windows.h"
#include "services/colors.h"
#include "services/text_handler.h"

namespace {

constexpr const char* kBugs = "scenes/sniper_bugs.json";
constexpr const char* kPeople = "scenes/sniper_people.json";
constexpr const char* kPolice = "scenes/sniper_police.json";

SniperGame* StartPlaying(GameHarness& h) { return h.StartPlaying<SniperGame>(60, GameHarness::Clicks::WhenCatcherWaits); }
bool Over(SniperGame* g) { return GameHarness::GameOver(g); }
eng::Vec2 Crosshair(SniperGame* g) { return g->Gun->Crosshair->Position().xy(); }
eng::Vec2 Trigger(SniperGame* g) { return g->Gun->bulletHolder->object()->Position().xy(); }
eng::Object* View(SniperGame* g) { return g->Container->object(); }

// Turns the phone (the gyroscope) until the view's point `local` lies under the crosshair and the
// spring has settled there.
bool AimAt(GameHarness& h, SniperGame* g, eng::Vec2 local) {
    SniperGame_Container* c = g->Container;
    eng::Vec2 want = Crosshair(g) - local;
    bool ok = h.RunUntil(
        [&] {
            float dx = want.x - c->xPos, dy = want.y - c->yPos;
            // A turn of at most 2 rad/s; one physics step at most per frame moves xPos by half of it.
            float ry = std::clamp(dx / 0.5f, -2.0f, 2.0f), rx = std::clamp(-dy / 0.5f, -2.0f, 2.0f);
            h.input().SetGyroRotationRate({rx, ry, 0});
            eng::Vec2 at = View(g)->Position().xy();
            auto* body = c->GetComponent<eng::Rigidbody2D>();
            return std::fabs(dx) < 1e-3f && std::fabs(dy) < 1e-3f && eng::Vec2::Distance(at, want) < 0.03f &&
                   body->Velocity().Length() < 0.05f;
        },
        6);
    h.input().SetGyroRotationRate({0, 0, 0});
    return ok;
}

// Aims as a player without a gyroscope does: a finger pressed on the view (where nothing else
// takes the press) drags it until the view's point `local` lies under the crosshair, lifts, and
// looks again once the view has settled.
bool DragAimAt(GameHarness& h, SniperGame* g, eng::Vec2 local) {
    auto* physics = h.engine().Module<eng::Physics2D>();
    auto off = [&] { return Crosshair(g) - local - View(g)->Position().xy(); };
    for (int stroke = 0; stroke < 8; ++stroke) {
        eng::Vec2 by = off();
        if (by.Length() < 0.03f) return true;
        // A far aim takes more than one stroke of a thumb.
        if (by.Length() > 2) by = by * (2 / by.Length());
        std::optional<eng::Vec2> from;
        for (float y = 2; y >= -3 && !from; y -= 0.25f)
            for (float x = -2; x <= 2 && !from; x += 0.25f) {
                eng::Vec2 p{x, y}, to = p + by;
                eng::Collider2D* under = physics->OverlapPoint(p);
                if (under && under->object() == View(g) && std::fabs(to.x) < 2.7f && std::fabs(to.y) < 4.8f) from = p;
            }
        if (!from) return false;
        h.Drag(*from, *from + by, 20);
        h.Step();
        h.RunFor(1.5);
    }
    return off().Length() < 0.03f;
}

void Fire(GameHarness& h, SniperGame* g) {
    h.Tap(Trigger(g));
    h.Step(2);
}

// The local point of a target inside the view.
eng::Vec2 LocalOf(SniperGame* g, eng::Object* o) { return View(g)->InverseTransformPoint(o->Position().xy()); }

std::vector<SniperGame_WindowTarget*> Targets(SniperGame* g, bool bugs) {
    std::vector<SniperGame_WindowTarget*> out;
    for (SniperGame_WindowTarget* t : g->WindowHolder->Targets)
        if (t && t->ImABug == bugs) out.push_back(t);
    return out;
}

}  // namespace

// Each windows variant is won by aiming at the windows of the right kind and firing; the kill count
// reaches its target and the win moves on.
TEST(Sniper, TheWindowsAreWonByShootingTheRightKind) {
    for (const char* scene : {kBugs, kPeople}) {
        SCOPED_TRACE(scene);
        GameHarness h({.scene = scene});
        SniperGame* g = StartPlaying(h);
        ASSERT_NE(g, nullptr);
        std::string stem = std::string(scene).substr(7, std::string(scene).size() - 12);
        h.Screenshot(stem + "_start.png");
        auto right = Targets(g, g->KillingBugs);
        ASSERT_EQ(int(right.size()), g->KillTarget);
        int shot = 0;
        for (SniperGame_WindowTarget* t : right) {
            ASSERT_TRUE(AimAt(h, g, LocalOf(g, t->object())));
            if (shot == 0) h.Screenshot(stem + "_aim.png");
            Fire(h, g);
            ++shot;
            EXPECT_EQ(g->KillCount, shot);
            EXPECT_FALSE(t->myCollider->enabled()) << "a dead target takes no second shot";
        }
        ASSERT_TRUE(h.RunUntil([&] { return Over(g); }, 1));
        h.Screenshot(stem + "_won.png");
        ASSERT_TRUE(h.ClickUntil([] { return SceneHandler_new::Instance->CurrentSceneNumber == 2; }, 30));
    }
}

// Without a gyroscope the drag alone aims: the bugs are shot one by one, each aimed by dragging the
// house front under the crosshair, the finger lifted before the trigger is tapped.
TEST(Sniper, TheWindowsAreWonByDraggingAlone) {
    GameHarness h({.scene = kBugs});
    SniperGame* g = StartPlaying(h);
    ASSERT_NE(g, nullptr);
    for (SniperGame_WindowTarget* t : Targets(g, g->KillingBugs)) {
        ASSERT_TRUE(DragAimAt(h, g, LocalOf(g, t->object())));
        Fire(h, g);
        h.RunFor(1);
    }
    EXPECT_EQ(g->KillCount, g->KillTarget);
    ASSERT_TRUE(h.RunUntil([&] { return Over(g); }, 1));
    ASSERT_TRUE(h.ClickUntil([] { return SceneHandler_new::Instance->CurrentSceneNumber == 2; }, 30));
}

// One of the wrong kind is a loss, whenever it comes.
TEST(Sniper, OneOfTheWrongKindLoses) {
    GameHarness h({.scene = kBugs});
    SniperGame* g = StartPlaying(h);
    ASSERT_NE(g, nullptr);
    ASSERT_TRUE(AimAt(h, g, LocalOf(g, Targets(g, true).front()->object())));
    Fire(h, g);
    ASSERT_EQ(g->KillCount, 1);
    SniperGame_WindowTarget* person = Targets(g, false).front();
    ASSERT_TRUE(AimAt(h, g, LocalOf(g, person->object())));
    Fire(h, g);
    EXPECT_TRUE(h.LogContains("Human"));
    ASSERT_TRUE(h.RunUntil([&] { return Over(g); }, 1));
    h.Screenshot("sniper_lost.png");
    ASSERT_TRUE(h.ClickUntil([] { return SceneHandler_new::Instance->CurrentSceneNumber == 0; }, 30));
}

// A dead target's curtain stops; a second shot at the same window hits only the wall, and a shot at
// the wall is just a shot and a kick.
TEST(Sniper, TheWallAndTheDeadTakeShotsForNothing) {
    GameHarness h({.scene = kBugs});
    SniperGame* g = StartPlaying(h);
    ASSERT_NE(g, nullptr);
    SniperGame_WindowTarget* bug = Targets(g, true).front();
    size_t index = 0;
    while (!g->WindowHolder->Targets[index].Is(bug)) ++index;
    ASSERT_TRUE(AimAt(h, g, LocalOf(g, bug->object())));
    Fire(h, g);
    EXPECT_TRUE(g->WindowHolder->Curtains[index]->Stop);
    EXPECT_TRUE(g->Container->shooting) << "the kick";
    h.RunFor(1.5);
    ASSERT_TRUE(AimAt(h, g, LocalOf(g, bug->object())));
    Fire(h, g);
    EXPECT_EQ(g->KillCount, 1);
    EXPECT_TRUE(h.LogContains("View"));
    EXPECT_FALSE(Over(g));
}

// Five bullets fire five shots and a sixth tap does nothing; "Reloading..." holds the screen for
// 4 s, taps meanwhile reach the text box; a bullet comes back each second, the row full 5 s after
// the last shot.
TEST(Sniper, FiveShotsThenOneBulletASecond) {
    GameHarness h({.scene = kBugs});
    SniperGame* g = StartPlaying(h);
    ASSERT_NE(g, nullptr);
    SniperGame_BulletHolder* row = g->Gun->bulletHolder;
    ASSERT_EQ(row->BulletsLeft, 5);
    ASSERT_TRUE(AimAt(h, g, {1.4f, 0.0f})) << "the wall between two windows";
    double last = 0;
    for (int i = 0; i < 5; ++i) {
        Fire(h, g);
        last = h.Time();
        EXPECT_EQ(row->BulletsLeft, 4 - i);
        EXPECT_EQ(row->Bullets[size_t(4 - i)]->sprite, row->BulletAlt);
        if (i < 4) h.RunFor(0.3);
    }
    EXPECT_EQ(g->KillCount, 0);
    ASSERT_TRUE(h.RunUntil([&] { return h.Shows("Reloading..."); }, 0.5));
    Fire(h, g);
    EXPECT_EQ(row->BulletsLeft, 0) << "nothing to fire";
    h.RunFor(1.5);
    Fire(h, g);
    EXPECT_EQ(row->BulletsLeft, 1) << "the tap went to the message, not the trigger";
    ASSERT_TRUE(h.RunUntil([&] { return row->BulletsLeft == 5; }, 6));
    EXPECT_NEAR(h.Time() - last, 5, 0.1);
    for (auto& b : row->Bullets) EXPECT_EQ(b->sprite, row->BulletOrg);
    ASSERT_TRUE(h.RunUntil([&] { return !h.Shows("Reloading..."); }, 1));
    h.RunFor(0.3);
    Fire(h, g);
    EXPECT_EQ(row->BulletsLeft, 4) << "firing again once the message is gone";
}

// "Reloading..." is a box fitted to the line, on the dark of the scope: every row the letters take
// lies on the off-white box, and the letters are dark on it. In all three scenes.
TEST(Sniper, TheReloadMessageReadsOnItsOwnBox) {
    for (const char* scene : {kBugs, kPeople, kPolice}) {
        SCOPED_TRACE(scene);
        GameHarness h({.scene = scene});
        SniperGame* g = StartPlaying(h);
        ASSERT_NE(g, nullptr);
        SniperGame_BulletHolder* row = g->Gun->bulletHolder;
        // The wall between two windows, or the houses above the street.
        ASSERT_TRUE(AimAt(h, g, g->PartII ? eng::Vec2{1.4f, 2.3f} : eng::Vec2{1.4f, 0.0f}));
        while (row->BulletsLeft > 0) {
            Fire(h, g);
            h.RunFor(0.3);
        }
        EXPECT_EQ(g->KillCount, 0);
        ASSERT_TRUE(h.RunUntil([&] { return h.Shows("Reloading..."); }, 1));
        h.RunFor(0.2);
        TextHandler* box = TextHandler::Instance;
        auto* text = box->GetComponent<eng::Text>();
        auto* textRect = box->GetComponent<eng::RectTransform>();
        const float lines = text->PreferredHeight();
        ASSERT_GT(lines, 20.0f);
        EXPECT_GE(box->BoxRect->sizeDelta.y, lines) << "the box holds the whole line";
        h.Screenshot(std::string("sniper_reloading_") + (g->PartII ? "police" : g->KillingBugs ? "bugs" : "people") + ".png");
        // The band of screen rows the letters take, from the top of the text's rectangle.
        eng::Rect r = textRect->ScreenRect();
        const float perUnit = r.h / textRect->Size().y;
        const int top = h.engine().screen.height - int(r.yMax()), bottom = top + int(lines * perUnit);
        auto* renderer = h.engine().Module<eng::Renderer>();
        int onBox = 0, ink = 0, all = 0;
        for (int y = top + 2; y < bottom - 2; y += 2)
            for (int x = int(r.x); x < int(r.xMax()); x += 2) {
                eng::Color c = renderer->PixelAt(x, y);  // of the frame the screenshot drew
                ++all;
                if (std::fabs(c.r - Colors::White.r) < 0.05f && std::fabs(c.b - Colors::White.b) < 0.05f) ++onBox;
                if (std::fabs(c.r - text->color.r) < 0.08f && std::fabs(c.g - text->color.g) < 0.08f) ++ink;
            }
        EXPECT_GT(onBox, all * 6 / 10) << "the letters' rows lie on the box";
        EXPECT_GT(ink, all / 50) << "and the letters are there, in the text's dark";
        EXPECT_EQ(text->color, box->TextColor);
    }
}

// A drag pans the view: it follows the finger and stays where the finger lifts, at any frame rate,
// and a turn of the phone goes on from there. Neither the drag nor the turn takes the target out of
// its bounds, however far they go.
TEST(Sniper, TheDragPansTheViewAndTheTurnGoesOnFromThere) {
    for (const char* scene : {kBugs, kPolice})
        for (float hz : {30.0f, 60.0f, 144.0f}) {
            SCOPED_TRACE(testing::Message() << scene << " at " << hz << " Hz");
            GameHarness h({.scene = scene});
            SniperGame* g = StartPlaying(h);
            ASSERT_NE(g, nullptr);
            SniperGame_Container* c = g->Container;
            const float dt = 1.0f / hz;
            auto runFor = [&](double seconds) {
                for (double end = h.Time() + seconds; h.Time() < end;) h.engine().Step(dt);
            };
            eng::Vec2 start = View(g)->Position().xy();
            // A press on the wall between windows (or on the street), dragged a unit left and half up.
            eng::Vec2 from{1.4f, 2.3f};
            ASSERT_EQ(h.engine().Module<eng::Physics2D>()->OverlapPoint(from)->object(), View(g));
            const eng::Vec2 by{-1, 0.5f};
            h.Down(from);
            h.engine().Step(dt);
            for (int i = 1; i <= 20; ++i) {
                h.MoveTo(from + by * (float(i) / 20));
                h.engine().Step(dt);
            }
            runFor(1);
            EXPECT_NEAR(View(g)->Position().x, start.x + by.x, 0.05f) << "the view follows the drag";
            EXPECT_NEAR(View(g)->Position().y, start.y + by.y, 0.05f);
            h.Up(from + by);
            runFor(1.5);
            EXPECT_NEAR(View(g)->Position().x, start.x + by.x, 0.05f) << "and stays where the finger left it";
            EXPECT_NEAR(View(g)->Position().y, start.y + by.y, 0.05f);
            // A small turn to the right: on from the dragged place, a fifth of a unit a step.
            EXPECT_FLOAT_EQ(c->xPos, start.x + by.x);
            h.input().SetGyroRotationRate({0, 0.4f, 0});
            runFor(0.1);
            h.input().SetGyroRotationRate({0, 0, 0});
            runFor(1.5);
            EXPECT_NEAR(c->xPos, start.x + by.x + 1, 0.21f) << "five steps of turn, give or take one";
            EXPECT_NEAR(View(g)->Position().x, c->xPos, 0.05f);
            // Far, by turning and by dragging: the target keeps to its bounds.
            eng::Vec2 lo, hi;
            c->TiltBounds(lo, hi);
            h.input().SetGyroRotationRate({-30, 30, 0});
            runFor(1);
            EXPECT_FLOAT_EQ(c->xPos, hi.x);
            EXPECT_FLOAT_EQ(c->yPos, hi.y);
            h.input().SetGyroRotationRate({30, -30, 0});
            runFor(1);
            EXPECT_FLOAT_EQ(c->xPos, lo.x);
            EXPECT_FLOAT_EQ(c->yPos, lo.y);
            h.input().SetGyroRotationRate({0, 0, 0});
            EXPECT_EQ(g->PartII ? -10.0f : -7.0f, lo.x);
            runFor(2);
            eng::Vec2 on = View(g)->Position().xy();
            ASSERT_EQ(h.engine().Module<eng::Physics2D>()->OverlapPoint(Crosshair(g))->object(), View(g));
            h.Down(Crosshair(g));
            h.engine().Step(dt);
            for (int i = 1; i <= 20; ++i) {
                h.MoveTo(Crosshair(g) + eng::Vec2{2.4f, 4.0f} * (float(i) / 20));
                h.engine().Step(dt);
            }
            h.Up(Crosshair(g) + eng::Vec2{2.4f, 4.0f});
            runFor(0.5);
            EXPECT_FLOAT_EQ(c->xPos, std::min(on.x + 2.4f, hi.x));
            EXPECT_FLOAT_EQ(c->yPos, std::min(on.y + 4.0f, hi.y));
            EXPECT_EQ(c->myJoint->Target, eng::Vec2(c->xPos, c->yPos));
        }
}

// The police: a policeman leaves the car every 0.75 to 1.5 s and walks to his lane; aimed at the
// lanes, six shots at the policemen as they pass win. The street cannot be lost.
TEST(Sniper, ThePoliceAreShotOnTheirWay) {
    GameHarness h({.scene = kPolice});
    SniperGame* g = StartPlaying(h);
    ASSERT_NE(g, nullptr);
    PoliceGame_PoliceHolder* police = g->PoliceHolder;
    ASSERT_EQ(police->WaitingCops.size(), 29u) << "the first leaves the car as play begins";
    h.RunFor(1.6);
    EXPECT_LE(police->WaitingCops.size(), 28u) << "one more by 1.5 s";
    EXPECT_GE(police->WaitingCops.size(), 26u) << "and never faster than one each 0.75 s";
    // The lanes' middle, a little past the car: every lane's walkers cross it.
    eng::Vec2 lanes = View(g)->InverseTransformPoint(police->object()->TransformPoint({1.0f, -4.24f}));
    ASSERT_TRUE(AimAt(h, g, lanes));
    h.Screenshot("sniper_police_aim.png");
    auto* physics = h.engine().Module<eng::Physics2D>();
    ASSERT_TRUE(h.RunUntil(
        [&] {
            if (Over(g)) return true;
            eng::Collider2D* under = physics->OverlapPoint(Crosshair(g));
            if (under && under->object()->tag == "Killable" && g->Gun->bulletHolder->BulletsLeft > 0)
                h.Tap(Trigger(g));
            return false;
        },
        60));
    EXPECT_EQ(g->KillCount, g->KillTarget);
    h.Screenshot("sniper_police_won.png");
    ASSERT_TRUE(h.ClickUntil([] { return SceneHandler_new::Instance->CurrentSceneNumber == 2; }, 30));
}
