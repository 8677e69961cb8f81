// The signing played headless with real drags of the pen, from the pen's own grip across the
// sheet's signature line.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/collider2d.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "game_flow/scene_handler_new.h"
#include "harness/game_harness.h"
#include "minigames/sign/sign_game.h"
#include "minigames/sign/sign_game_line.h"
#include "minigames/sign/sign_game_paper.h"
#include "minigames/sign/sign_game_pen.h"

namespace {

constexpr const char* kScene = "scenes/sign_forms.json";

SignGame* StartPlaying(GameHarness& h) { return h.StartPlaying<SignGame>(60, GameHarness::Clicks::WhenCatcherWaits); }
bool Over(SignGame* g) { return GameHarness::GameOver(g); }

eng::Vec2 PenTip(SignGame* g) { return g->PenScript->object()->Position().xy(); }
eng::Vec2 Grip(SignGame* g) {
    auto* box = g->PenScript->GetComponent<eng::BoxCollider2D>();
    return g->PenScript->object()->TransformPoint(box->Offset);
}
bool Settled(SignGame* g) { return !g->moving && g->CurrentPaper; }

// A signature as the pen's tip should travel it, from where the pen rests: a loop and a tail
// along the line.
std::vector<eng::Vec2> Signature(eng::Vec2 tip) {
    std::vector<eng::Vec2> pts;
    for (int i = 1; i <= 30; ++i) {
        float t = float(i) / 30.0f;
        pts.push_back({tip.x + 2.8f * t, tip.y + 0.35f * std::sin(t * 12.0f)});
    }
    return pts;
}

// Presses the pen at its grip and moves the finger so that the tip follows path, one point a frame.
void Stroke(GameHarness& h, SignGame* g, const std::vector<eng::Vec2>& tipPath) {
    eng::Vec2 grip = Grip(g);
    eng::Vec2 off = grip - PenTip(g);
    h.Down(grip);
    h.Step();
    for (eng::Vec2 p : tipPath) {
        h.MoveTo(p + off);
        h.Step();
    }
    h.Up(tipPath.empty() ? grip : tipPath.back() + off);
    h.Step(2);
}

void WaitForSheet(GameHarness& h, SignGame* g) {
    ASSERT_TRUE(h.RunUntil([&] { return Settled(g) && !eng::tw::IsTweening(g->PenScript->object()); }, 4));
}

}  // namespace

// The first stroke is the signature; the two sheets after it are signed by going over its faint
// guide, and the third signed sheet wins.
TEST(Sign, SignOnceThenFollowTheGuideAndWin) {
    GameHarness h({.scene = kScene});
    SignGame* g = StartPlaying(h);
    ASSERT_NE(g, nullptr);
    WaitForSheet(h, g);
    h.Screenshot("sign_start.png");
    eng::Vec2 rest = PenTip(g);
    auto path = Signature(rest);
    Stroke(h, g, path);
    ASSERT_TRUE(g->YourSignature) << "the first stroke is the signature";
    EXPECT_TRUE(g->moving) << "the signed sheet leaves";
    WaitForSheet(h, g);
    EXPECT_EQ(g->PaperNumber, 1);
    EXPECT_NEAR(PenTip(g).x, rest.x, 1e-3f) << "the pen is back in its place";
    h.Screenshot("sign_guide.png");
    for (int sheet = 1; sheet <= 2; ++sheet) {
        SCOPED_TRACE(sheet);
        Stroke(h, g, Signature(PenTip(g)));
        if (sheet == 1) {
            ASSERT_TRUE(g->moving) << "a stroke over the guide signs the sheet";
            WaitForSheet(h, g);
            EXPECT_EQ(g->PaperNumber, 2);
        }
    }
    ASSERT_TRUE(h.RunUntil([&] { return Over(g); }, 3));
    ASSERT_TRUE(h.RunUntil([&] { return eng::Vec2::Distance(PenTip(g), rest) < 1e-3f; }, SignGame_pen::kReturn + 0.1))
        << "the pen lies where the last signature ended, under the win lines";
    h.Screenshot("sign_won.png");
    ASSERT_TRUE(h.ClickUntil([] { return SceneHandler_new::Instance->CurrentSceneNumber == 2; }, 30));
}

// The signature is copied onto both waiting sheets at 0.8 alpha in the guide material; the copy is
// the sheet's child and arrives with it exactly where the signature was drawn.
TEST(Sign, TheGuideIsAFaintCopyThatMovesWithItsSheet) {
    GameHarness h({.scene = kScene});
    SignGame* g = StartPlaying(h);
    ASSERT_NE(g, nullptr);
    WaitForSheet(h, g);
    std::vector<SignGame_paper*> waiting;
    for (SignGame_paper* p : g->WaitingPapers) waiting.push_back(p);
    ASSERT_EQ(waiting.size(), 2u);
    Stroke(h, g, Signature(PenTip(g)));
    auto* signature = g->YourSignature->GetComponent<SignGame_line>();
    ASSERT_NE(signature, nullptr);
    EXPECT_FALSE(signature->enabled()) << "the stroke is finished";
    for (SignGame_paper* p : waiting) {
        ASSERT_TRUE(p->MyGuideGO);
        auto* guide = p->MyGuideGO->GetComponent<eng::LineRenderer>();
        EXPECT_FLOAT_EQ(guide->Alpha(), 0.8f);
        EXPECT_EQ(guide->material().GetColor("_Color").r, signature->GuideMat->GetColor("_Color").r);
        EXPECT_EQ(guide->points, signature->myRenderer->points);
        EXPECT_EQ(p->MyGuideGO->Parent(), p->object());
    }
    WaitForSheet(h, g);
    auto* guide = waiting[0]->MyGuideGO->GetComponent<eng::LineRenderer>();
    eng::Vec2 first = waiting[0]->MyGuideGO->TransformPoint(guide->points.front().xy());
    EXPECT_NEAR(first.x, signature->myPositions.front().x, 1e-3f);
    EXPECT_NEAR(first.y, signature->myPositions.front().y, 1e-3f);
}

// The stroke is the line renderer fed by the drag, one point a move, trailing the pen by a frame;
// a straight stroke is thinned to its ends when it is lifted.
TEST(Sign, TheDragFeedsTheLineAndTheEndThinsIt) {
    GameHarness h({.scene = kScene});
    SignGame* g = StartPlaying(h);
    ASSERT_NE(g, nullptr);
    WaitForSheet(h, g);
    eng::Vec2 tip = PenTip(g);
    eng::Vec2 grip = Grip(g);
    h.Down(grip);
    h.Step();
    for (int i = 1; i <= 10; ++i) {
        h.MoveTo({grip.x + 0.2f * float(i), grip.y});
        h.Step();
    }
    auto* line = g->CurrentPaper->myLineScript.Get();
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->myPositions.size(), 10u);
    EXPECT_NEAR(line->myPositions.front().x, tip.x, 1e-4f) << "the first point is where the pen was";
    EXPECT_NEAR(line->myPositions.back().x, tip.x + 1.8f, 1e-4f) << "a frame behind the pen";
    EXPECT_EQ(line->myRenderer->points.size(), 10u);
    h.Up({grip.x + 2, grip.y});
    h.Step(2);
    EXPECT_EQ(line->myRenderer->points.size(), 2u) << "collinear points thinned away";
    EXPECT_TRUE(h.LogContains(SignGame_line::Format({tip.x + 1.8f, tip.y})));
}

// A press and release without a move leaves an empty line and changes nothing; a stroke that does
// not follow the guide fades away and the sheet stays; presses while a sheet slides are ignored.
TEST(Sign, StrokesThatDoNotCount) {
    GameHarness h({.scene = kScene});
    SignGame* g = StartPlaying(h);
    ASSERT_NE(g, nullptr);
    WaitForSheet(h, g);
    size_t logs = h.Log().size();
    Stroke(h, g, {});
    EXPECT_FALSE(g->YourSignature);
    EXPECT_EQ(g->PaperNumber, 0);
    EXPECT_FALSE(g->moving);
    EXPECT_EQ(h.Log().size(), logs) << "no log, no save";

    Stroke(h, g, Signature(PenTip(g)));
    ASSERT_TRUE(g->moving);
    SignGame_paper* leaving = g->CurrentPaper;
    h.Down(Grip(g));
    h.Step();
    h.MoveTo(Grip(g) + eng::Vec2{0.5f, 0.5f});
    h.Step();
    h.Up(Grip(g));
    h.Step(2);
    EXPECT_EQ(g->CurrentPaper.Get(), leaving) << "a stroke during the slide is not a second signature";
    WaitForSheet(h, g);
    ASSERT_EQ(g->PaperNumber, 1);

    SignGame_paper* sheet = g->CurrentPaper;
    eng::Vec2 tip = PenTip(g);
    std::vector<eng::Vec2> scrawl;
    for (int i = 1; i <= 20; ++i) scrawl.push_back({tip.x + 0.1f * float(i), tip.y + 1.5f + 0.05f * float(i)});
    Stroke(h, g, scrawl);
    EXPECT_FALSE(g->moving) << "not his signature: the sheet stays";
    EXPECT_EQ(g->CurrentPaper.Get(), sheet);
    h.RunFor(0.5);
    EXPECT_EQ(sheet->object()->ChildCount(), 1u) << "only the guide is left on it";
}

// A stroke through (-1, 0.5), (2, -1), (0.5, 1) logs its largest x and y: (2.00, 1.00).
TEST(Sign, TheLogShowsTheLargestXAndY) {
    GameHarness h({.scene = kScene});
    SignGame* g = StartPlaying(h);
    ASSERT_NE(g, nullptr);
    WaitForSheet(h, g);
    g->CurrentPaper->AddLine();
    SignGame_line* line = g->CurrentPaper->myLineScript;
    ASSERT_NE(line, nullptr);
    for (eng::Vec2 p : {eng::Vec2{-1, 0.5f}, eng::Vec2{2, -1}, eng::Vec2{0.5f, 1}}) line->Draw(p);
    EXPECT_TRUE(line->EndDraw());
    EXPECT_TRUE(h.LogContains("(2.00, 1.00)"));
}
