// The paper pile played headless with real touches: a press on pile A lifts its top sheet, drags
// and flicks take it down to the archive box. Flicks are fed at 60 Hz and at 144 Hz frames.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/sprite_renderer.h"
#include "game_flow/scene_handler_new.h"
#include "harness/game_harness.h"
#include "minigames/paper/paper_game.h"
#include "minigames/paper/paper_game_paper.h"
#include "minigames/paper/paper_game_pile.h"
#include "services/bar_handler.h"

namespace {

constexpr const char* kScene = "scenes/paper_office.json";
constexpr auto kPace = GameHarness::Clicks::Every20thFrame;
constexpr double kFlight = 0.2;
// Inside the archive box, well below the drop line.
constexpr eng::Vec2 kBox{1.2f, -3.3f};

PaperGame* StartPlaying(GameHarness& h) { return h.StartPlaying<PaperGame>(60, kPace); }

eng::Vec2 TopOfPileA(PaperGame* game) { return game->PileA->object()->Position().xy(); }

float Alpha(PaperGame_Pile* pile) { return pile->GetComponent<eng::SpriteRenderer>()->Alpha(); }

// A finger on pile A, moved in a straight line to `to` over `seconds` in frames of dt, then
// lifted where it is. Returns the sheet it held.
PaperGame_Paper* Throw(GameHarness& h, PaperGame* game, eng::Vec2 to, double seconds, float dt,
                       double holdStill = 0) {
    eng::Vec2 from = TopOfPileA(game);
    h.Down(from);
    h.engine().Step(dt);
    PaperGame_Paper* held = nullptr;
    for (PaperGame_Paper* p : h.engine().FindComponents<PaperGame_Paper>())
        if (p->lifted) held = p;
    EXPECT_NE(held, nullptr) << "a press on the pile lifts a sheet";
    int frames = std::max(1, int(std::lround(seconds / dt)));
    for (int i = 1; i <= frames; ++i) {
        h.MoveTo(eng::Vec2::Lerp(from, to, float(i) / float(frames)));
        h.engine().Step(dt);
    }
    for (int i = 0; i < int(std::lround(holdStill / dt)); ++i) h.engine().Step(dt);
    h.Up(to);
    h.engine().Step(dt);
    return held;
}

// A slow drag down to `to` at 60 Hz, then the flight.
void Drag(GameHarness& h, PaperGame* game, eng::Vec2 to) {
    Throw(h, game, to, 0.5, GameHarness::kFrame);
    h.RunFor(kFlight + 0.05);
}

}  // namespace

// Eight sheets dragged into the box win: pile A sinks a step per sheet, pile B shows with the
// first and rises a step with each later one, and the win is counted at the last release.
TEST(Paper, DraggingEverySheetIntoTheBoxWins) {
    GameHarness h({.scene = kScene});
    PaperGame* game = StartPlaying(h);
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->PaperAmount, 7);
    const float step = game->PileMoveStep;
    EXPECT_NEAR(step, game->PileTransformA->localPosition.x / 7, 1e-6);
    EXPECT_FLOAT_EQ(Alpha(game->PileB), 0) << "the box starts empty";
    eng::Vec3 a0 = game->PileA->object()->Position();
    eng::Vec3 b0 = game->PileB->object()->Position();

    for (int sheet = 1; sheet <= 8; ++sheet) {
        SCOPED_TRACE(sheet);
        if (sheet < 8) {
            Drag(h, game, kBox);
            EXPECT_EQ(game->PapersMoved, sheet);
            eng::Vec3 a = game->PileA->object()->Position();
            EXPECT_NEAR(a.x, a0.x - step * float(sheet), 1e-4);
            EXPECT_NEAR(a.y, a0.y - step * float(sheet), 1e-4);
            eng::Vec3 b = game->PileB->object()->Position();
            EXPECT_FLOAT_EQ(Alpha(game->PileB), 1);
            EXPECT_NEAR(b.x, b0.x + step * float(sheet - 1), 1e-4) << "the first sheet shows pile B in place";
            EXPECT_NEAR(b.y, b0.y + step * float(sheet - 1), 1e-4);
            if (sheet == 4) h.Screenshot("paper_play.png");
        } else {
            EXPECT_TRUE(game->PileA->LastPaper);
            Throw(h, game, kBox, 0.5, GameHarness::kFrame);
            EXPECT_FLOAT_EQ(Alpha(game->PileA), 0) << "the last sheet leaves the tray empty";
            EXPECT_EQ(game->PapersMoved, 8);
            EXPECT_FALSE(game->GameRunning) << "counted at the release, while the sheet still flies";
        }
    }
    h.RunFor(1);
    h.Screenshot("paper_won.png");
    ASSERT_TRUE(h.ClickUntil([] { return SceneHandler_new::Instance->CurrentSceneNumber == 2; }, 30, kPace))
        << "a win moves on";
}

// A throw is judged by its speed over time: the same flicks land or fly back at 60 Hz and 144 Hz,
// and a flick that stops before the finger lifts is no throw. None of them reaches the drop line.
TEST(Paper, FlicksAreJudgedBySpeedAtAnyFrameRate) {
    struct Case {
        float speed;       // world units per second, downwards
        double holdStill;  // seconds the finger rests before it lifts
        bool lands;
    };
    const Case cases[] = {{30, 0, true}, {26, 0, true}, {22, 0, false}, {12, 0, false}, {30, 0.1, false}};
    for (float hz : {60.0f, 144.0f}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << hz << " Hz, " << c.speed << " u/s, rest " << c.holdStill);
            GameHarness h({.scene = kScene});
            PaperGame* game = StartPlaying(h);
            ASSERT_NE(game, nullptr);
            eng::Vec2 from = TopOfPileA(game);
            const double seconds = 0.1;
            eng::Vec2 to{from.x + 0.5f, from.y - c.speed * float(seconds)};
            ASSERT_GT(to.y, PaperGame_Paper::kDropLine + 0.2f) << "the distance alone would not do";
            PaperGame_Paper* sheet = Throw(h, game, to, seconds, 1.0f / hz, c.holdStill);
            ASSERT_NE(sheet, nullptr);
            EXPECT_EQ(game->PapersMoved, c.lands ? 1 : 0);
            h.RunFor(kFlight + 0.05);
            EXPECT_FALSE(sheet->object()->ActiveSelf()) << "back in the pool after its flight";
            EXPECT_EQ(game->PaperPool.size(), 3u);
            eng::Vec2 a = TopOfPileA(game);
            EXPECT_NEAR(a.y, from.y - (c.lands ? game->PileMoveStep : 0), 1e-4) << "a miss puts the sheet back";
        }
    }
}

// Let go slowly, the line at world y -2 decides; a sheet that goes back re-arms the pile.
TEST(Paper, SlowDropsCountBelowTheLineOnly) {
    GameHarness h({.scene = kScene});
    PaperGame* game = StartPlaying(h);
    ASSERT_NE(game, nullptr);
    eng::Vec2 from = TopOfPileA(game);
    Drag(h, game, {from.x, -1.95f});
    EXPECT_EQ(game->PapersMoved, 0) << "just above the line flies back";
    EXPECT_FLOAT_EQ(Alpha(game->PileB), 0);
    Drag(h, game, {from.x, -2.05f});
    EXPECT_EQ(game->PapersMoved, 1) << "just below it lands, and the pile can be pressed again";
    Drag(h, game, kBox);
    EXPECT_EQ(game->PapersMoved, 2);
}

// Nobody moves a sheet: the bar runs down over the scene's time and the fail lines follow; the
// run goes back to the title.
TEST(Paper, TimeRunsOutAndTheGameIsLost) {
    GameHarness h({.scene = kScene});
    PaperGame* game = StartPlaying(h);
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(game->Bar);
    Drag(h, game, kBox);
    h.RunFor(game->GameTime - 3);
    EXPECT_TRUE(game->GameRunning);
    ASSERT_TRUE(h.RunUntil([&] { return GameHarness::GameOver(game); }, 4));
    EXPECT_TRUE(BarHandler::Instance->TimesUp);
    h.Screenshot("paper_lost.png");
    // A press on the pile after the end lifts nothing.
    h.Tap(TopOfPileA(game));
    h.Step(2);
    for (PaperGame_Paper* p : h.engine().FindComponents<PaperGame_Paper>()) EXPECT_FALSE(p->lifted);
    ASSERT_TRUE(h.ClickUntil([] { return SceneHandler_new::Instance->CurrentSceneNumber == 0; }, 30, kPace));
}
