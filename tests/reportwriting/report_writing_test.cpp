// The report played headless with real taps: on the yellow ring (the press guide), on the keyboard
// beside it (a typo) and on the red erase key, at the positions the scene's own objects have.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/physics/collider2d.h"
#include "engine/render/text.h"
#include "engine/render/sprite_renderer.h"
#include "game_flow/scene_handler_new.h"
#include "harness/game_harness.h"
#include "minigames/reportwriting/report_writing_game.h"
#include "minigames/reportwriting/report_writing_game_keyboard.h"
#include "minigames/reportwriting/report_writing_game_press_guide.h"
#include "services/bar_handler.h"
#include "services/flashback.h"
#include "services/text_handler.h"

namespace {

constexpr double kIntroLimit = 60;
constexpr const char* kDay = "scenes/reportwriting_day.json";
constexpr const char* kBugs = "scenes/reportwriting_bugs.json";
constexpr const char* kLast = "scenes/reportwriting_last.json";

ReportWritingGame* StartPlaying(GameHarness& h) {
    return h.StartPlaying<ReportWritingGame>(kIntroLimit, GameHarness::Clicks::WhenCatcherWaits);
}

eng::Vec2 Guide(ReportWritingGame* g) { return g->PressGuide->object()->Position().xy(); }
bool InputOn(ReportWritingGame* g) { return g->PressGuide->myCollider->enabled(); }
bool Over(ReportWritingGame* g) { return GameHarness::GameOver(g); }

// Waits for the guide to settle (its jump done), then taps where it says (where the ring is then).
void TapWhenReady(GameHarness& h, ReportWritingGame* g, const std::function<eng::Vec2()>& where) {
    ASSERT_TRUE(h.RunUntil([&] { return InputOn(g) || Over(g); }, 1)) << "the guide never settles";
    h.Tap(where());
    h.Step(2);
}
void PressGuide(GameHarness& h, ReportWritingGame* g) {
    TapWhenReady(h, g, [g] { return Guide(g); });
}
// Whether the point lies on the drawn keyboard.
bool OnKeyboard(ReportWritingGame* g, eng::Vec2 p) {
    return g->Keyboard->GetComponent<eng::SpriteRenderer>()->WorldBounds().Contains(p);
}
// A key of the keyboard well away from the guide (and from the erase key).
eng::Vec2 WrongKeyFor(ReportWritingGame* g) {
    eng::Vec2 guide = Guide(g);
    return {guide.x > 0 ? -2.2f : 1.6f, -3.9f};
}
void PressWrongKey(GameHarness& h, ReportWritingGame* g) {
    TapWhenReady(h, g, [g] { return WrongKeyFor(g); });
}
size_t LettersOnPage(ReportWritingGame* g) {
    eng::DropDead(g->LettersInTotal);
    return g->LettersInTotal.size();
}

}  // namespace

// Every variant is won by pressing the ring wherever it goes; the win moves on to the next scene.
TEST(ReportWriting, EachVariantIsWonByPressingTheGuide) {
    for (const char* scene : {kDay, kBugs, kLast}) {
        SCOPED_TRACE(scene);
        GameHarness h({.scene = scene});
        ReportWritingGame* g = StartPlaying(h);
        ASSERT_NE(g, nullptr);
        std::string stem = std::string(scene).substr(7, std::string(scene).size() - 12);
        int presses = 0;
        while (presses < g->ClicksRequired + 5) {
            ASSERT_TRUE(h.RunUntil([&] { return InputOn(g) || Over(g); }, 1));
            if (Over(g)) break;
            PressGuide(h, g);
            ++presses;
            if (presses == 3) h.Screenshot(stem + "_play.png");
        }
        ASSERT_TRUE(h.RunUntil([&] { return Over(g); }, 1));
        EXPECT_EQ(presses, g->ClicksRequired);
        EXPECT_EQ(g->CurrentPresspoint, g->ClicksRequired);
        EXPECT_EQ(LettersOnPage(g), size_t(g->ClicksRequired));
        h.Screenshot(stem + "_won.png");
        ASSERT_TRUE(h.ClickUntil([] { return SceneHandler_new::Instance->CurrentSceneNumber == 2; }, 30))
            << "a finished report leads on";
    }
}

// Three presses with no typo type three letters 0.27 apart on one line; the win comes 0.1 s after
// the last press, when the ring has faded out.
TEST(ReportWriting, LettersLineUpAndTheWinFollowsTheFade) {
    GameHarness h({.scene = kDay});
    ReportWritingGame* g = StartPlaying(h);
    ASSERT_NE(g, nullptr);
    g->ClicksRequired = 3;
    for (int i = 0; i < 2; ++i) PressGuide(h, g);
    ASSERT_TRUE(h.RunUntil([&] { return InputOn(g); }, 1));
    h.Tap(Guide(g));
    h.Step();
    double pressed = h.Time();
    ASSERT_EQ(LettersOnPage(g), 3u);
    for (int i = 0; i < 3; ++i) {
        eng::Vec3 p = g->LettersInTotal[size_t(i)]->Position();
        EXPECT_NEAR(p.x, -1.2f + 0.27f * float(i), 1e-4f);
        EXPECT_NEAR(p.y, 3.45f, 1e-4f);
    }
    ASSERT_TRUE(h.RunUntil([&] { return Over(g); }, 1));
    EXPECT_NEAR(h.Time() - pressed, 0.1, 2.5 * GameHarness::kFrame);
}

// A typo types a letter and sends the ring to the erase key; each press there rubs one out, and the
// ring goes back to the key it showed only when none is left. The correct count never moves.
TEST(ReportWriting, TyposAreTypedAndErasedOneByOne) {
    GameHarness h({.scene = kDay});
    ReportWritingGame* g = StartPlaying(h);
    ASSERT_NE(g, nullptr);
    PressGuide(h, g);
    ASSERT_EQ(g->CurrentPresspoint, 1);
    eng::Vec2 key = g->PressGuide->PressPoint(1);

    for (int typos = 1; typos <= 2; ++typos) {
        SCOPED_TRACE(typos);
        PressWrongKey(h, g);
        EXPECT_EQ(g->Misses, typos);
        EXPECT_EQ(LettersOnPage(g), size_t(1 + typos)) << "the typo is typed too";
        ASSERT_TRUE(h.RunUntil([&] { return InputOn(g); }, 1));
        EXPECT_NEAR(Guide(g).x, g->PressGuide->EraseButtonPoint.x, 1e-4f);
        EXPECT_NEAR(Guide(g).y, g->PressGuide->EraseButtonPoint.y, 1e-4f);
    }
    h.Screenshot("reportwriting_typo.png");
    PressGuide(h, g);  // on the erase key
    ASSERT_TRUE(h.RunUntil([&] { return InputOn(g); }, 1));
    EXPECT_EQ(g->Misses, 1);
    EXPECT_EQ(LettersOnPage(g), 2u);
    EXPECT_NEAR(Guide(g).x, g->PressGuide->EraseButtonPoint.x, 1e-4f) << "a typo left: it stays on the erase key";
    PressGuide(h, g);
    ASSERT_TRUE(h.RunUntil([&] { return InputOn(g); }, 1));
    EXPECT_EQ(g->Misses, 0);
    EXPECT_EQ(LettersOnPage(g), 1u);
    EXPECT_EQ(g->CurrentPresspoint, 1);
    EXPECT_NEAR(Guide(g).x, key.x, 1e-4f) << "back on the key it showed before";
    EXPECT_NEAR(Guide(g).y, key.y, 1e-4f);
}

// Erasing is quick work: with typos left the ring stays on the erase key and takes the next press
// at once, so presses a few frames apart rub out one typo each; the last one sends it back.
TEST(ReportWriting, QuickErasesEachCount) {
    struct Case {
        int typos;
        int framesApart;
    };
    for (Case c : {Case{2, 4}, Case{3, 2}, Case{2, 11}}) {
        SCOPED_TRACE(testing::Message() << c.typos << " typos, erases " << c.framesApart << " frames apart");
        GameHarness h({.scene = kDay});
        ReportWritingGame* g = StartPlaying(h);
        ASSERT_NE(g, nullptr);
        PressGuide(h, g);
        for (int i = 0; i < c.typos; ++i) PressWrongKey(h, g);
        ASSERT_EQ(g->Misses, c.typos);
        ASSERT_TRUE(h.RunUntil([&] { return InputOn(g); }, 1));
        eng::Vec2 erase = g->PressGuide->EraseButtonPoint;
        for (int left = c.typos - 1; left >= 0; --left) {
            h.Tap(erase);
            h.Step(c.framesApart);
            EXPECT_EQ(g->Misses, left) << "an erase pressed soon after the one before";
            if (left > 0) {
                EXPECT_TRUE(InputOn(g)) << "still on the erase key, ready";
            }
        }
        EXPECT_EQ(LettersOnPage(g), 1u);
        ASSERT_TRUE(h.RunUntil([&] { return InputOn(g); }, 1));
        eng::Vec2 key = g->PressGuide->PressPoint(1);
        EXPECT_NEAR(Guide(g).x, key.x, 1e-4f) << "back on the key it showed before";
        EXPECT_NEAR(g->PressGuide->object()->localScale.x, g->PressGuide->medium.x, 1e-4f);
    }
}

// Ten typos standing at once lose on the tenth, and the run goes back to the title.
TEST(ReportWriting, TenTyposLose) {
    GameHarness h({.scene = kDay});
    ReportWritingGame* g = StartPlaying(h);
    ASSERT_NE(g, nullptr);
    for (int i = 1; i <= 9; ++i) {
        PressWrongKey(h, g);
        ASSERT_EQ(g->Misses, i);
        ASSERT_FALSE(Over(g)) << "nine typos are not yet a loss";
    }
    PressWrongKey(h, g);
    EXPECT_EQ(g->Misses, 10);
    EXPECT_TRUE(Over(g)) << "the tenth is";
    h.Screenshot("reportwriting_lost.png");
    ASSERT_TRUE(h.ClickUntil([] { return SceneHandler_new::Instance->CurrentSceneNumber == 0; }, 30));
}

// The tenth letter opens a new line, 0.34 lower, at x -1.2. With the ninth and tenth typos, erasing
// both brings the line back up, and the next letter takes the ninth place of the upper line.
TEST(ReportWriting, ANewLineAndBackUp) {
    GameHarness h({.scene = kDay});
    ReportWritingGame* g = StartPlaying(h);
    ASSERT_NE(g, nullptr);
    for (int i = 0; i < 8; ++i) PressGuide(h, g);
    PressWrongKey(h, g);
    PressWrongKey(h, g);
    ASSERT_EQ(LettersOnPage(g), 10u);
    eng::Vec3 tenth = g->LettersInTotal.back()->Position();
    EXPECT_NEAR(tenth.x, -1.2f, 1e-4f);
    EXPECT_NEAR(tenth.y, 3.45f - 0.34f, 1e-4f);
    PressGuide(h, g);
    PressGuide(h, g);
    ASSERT_EQ(g->Misses, 0);
    ASSERT_EQ(LettersOnPage(g), 8u);
    EXPECT_NEAR(g->letterStartPos.y, 3.45f, 1e-4f);
    PressGuide(h, g);
    eng::Vec3 ninth = g->LettersInTotal.back()->Position();
    EXPECT_NEAR(ninth.x, -1.2f + 8 * 0.27f, 1e-4f);
    EXPECT_NEAR(ninth.y, 3.45f, 1e-4f);
}

// Presses during the ring's 0.2 s jump reach nothing: neither the ring nor the keyboard.
TEST(ReportWriting, APressDuringTheJumpDoesNothing) {
    GameHarness h({.scene = kDay});
    ReportWritingGame* g = StartPlaying(h);
    ASSERT_NE(g, nullptr);
    PressGuide(h, g);
    ASSERT_FALSE(InputOn(g));
    h.Tap(Guide(g));
    h.Step(2);
    h.Tap(WrongKeyFor(g));
    h.Step(2);
    EXPECT_EQ(g->CurrentPresspoint, 1);
    EXPECT_EQ(g->Misses, 0);
    EXPECT_EQ(LettersOnPage(g), 1u);
}

// Without RandomPressPoint the ring goes round four keys; with it every key is drawn afresh. All
// lie on the keyboard.
TEST(ReportWriting, PressPointsCycleOrAreDrawn) {
    for (const char* scene : {kDay, kLast}) {
        SCOPED_TRACE(scene);
        GameHarness h({.scene = scene});
        ReportWritingGame* g = h.WaitForGame<ReportWritingGame>();
        ASSERT_NE(g, nullptr);
        ASSERT_TRUE(h.RunUntil([&] { return !g->PressGuide->PressPoints.empty(); }, 2));
        auto& pts = g->PressGuide->PressPoints;
        ASSERT_EQ(pts.size(), size_t(g->ClicksRequired));
        bool cycles = true;
        for (size_t i = 4; i < pts.size(); ++i) cycles = cycles && pts[i].x == pts[i - 4].x && pts[i].y == pts[i - 4].y;
        EXPECT_EQ(cycles, !g->RandomPressPoint);
        for (auto p : pts) EXPECT_TRUE(OnKeyboard(g, p)) << p.x << "," << p.y;
        EXPECT_TRUE(OnKeyboard(g, g->PressGuide->EraseButtonPoint));
    }
}

// The bugs are scenery: they crawl right to left across the keys, and a press on a key under a bug
// is a press on the keyboard.
TEST(ReportWriting, BugsCrawlAndPressesGoThroughThem) {
    GameHarness h({.scene = kBugs});
    ReportWritingGame* g = h.WaitForGame<ReportWritingGame>();
    ASSERT_NE(g, nullptr);
    ASSERT_TRUE(h.RunUntil([&] { return !g->PressGuide->PressPoints.empty(); }, 2));
    ASSERT_EQ(g->WaitingBugs.size(), size_t(g->BugAmount));
    ASSERT_TRUE(h.PlayIntro(kIntroLimit));
    eng::Ref<eng::Object> bug = g->WaitingBugs.empty() ? nullptr : g->WaitingBugs.front().Get();
    h.Step();
    ASSERT_TRUE(bug);
    EXPECT_LT(g->WaitingBugs.size(), size_t(g->BugAmount)) << "the first bug sets off at once";
    ASSERT_TRUE(h.RunUntil([&] { return bug && bug->Position().x < 0.5f; }, 5));
    eng::Vec2 under = bug->Position().xy();
    ASSERT_TRUE(OnKeyboard(g, under));
    ASSERT_TRUE(InputOn(g));
    h.Tap(under);
    h.Step(2);
    EXPECT_EQ(g->Misses, 1) << "the keyboard under the bug took the press";
    ASSERT_TRUE(h.RunUntil([&] { return !bug; }, 5)) << "a bug that has crossed is gone";
}

// The countdown of the bugs' and the last report runs out: lost.
TEST(ReportWriting, TheBarRunsOut) {
    GameHarness h({.scene = kBugs});
    ReportWritingGame* g = StartPlaying(h);
    ASSERT_NE(g, nullptr);
    PressGuide(h, g);
    ASSERT_TRUE(h.RunUntil([&] { return Over(g); }, g->GameTime + 1));
    EXPECT_TRUE(BarHandler::Instance->TimesUp);
    EXPECT_GE(h.Time(), g->GameTime);
    ASSERT_TRUE(h.ClickUntil([] { return SceneHandler_new::Instance->CurrentSceneNumber == 0; }, 30));
}

// The last report flashes the flashback picture once, 5 s into play.
TEST(ReportWriting, TheLastReportFlashesFiveSecondsIn) {
    GameHarness h({.scene = kLast});
    ReportWritingGame* g = StartPlaying(h);
    ASSERT_NE(g, nullptr);
    double start = h.Time();
    eng::SpriteRenderer* pic = Flashback::Instance->picture;
    ASSERT_TRUE(h.RunUntil([&] { return pic->Alpha() > 0.5f; }, 6));
    EXPECT_NEAR(h.Time() - start, 5, 0.05);
    h.Screenshot("reportwriting_last_flash.png");
    ASSERT_TRUE(h.RunUntil([&] { return pic->Alpha() < 0.5f; }, 1));
    EXPECT_NEAR(h.Time() - start, 5.15, 0.05);
}

// The lines of the office scenes (the reports and the chores after them) fit the text box in at
// most three rows, and a quoted line starts with its quote, or the box would type it as narration.
TEST(ReportWriting, TheOfficeScenesLinesFitTheBox) {
    GameHarness h;
    ASSERT_TRUE(h.Loaded());
    h.Step(2);  // the canvas lays the text box out
    eng::Text* text = TextHandler::Instance->GetComponent<eng::Text>();
    ASSERT_NE(text, nullptr);
    auto rows = [&](const std::string& line) {
        text->text = "Ag";
        float one = text->PreferredHeight();
        text->text = line;
        return one > 0 ? int(text->PreferredHeight() / one + 0.5f) : 0;
    };
    for (const char* file : {"reportwriting_day", "reportwriting_bugs", "reportwriting_last", "spy", "sign_forms",
                             "stab_colleague", "stab_roach", "sniper_bugs", "sniper_people", "sniper_police"}) {
        SCOPED_TRACE(file);
        std::ifstream in(std::string(DD_CONTENT_DIR) + "/scenes/" + file + ".json");
        nlohmann::json scene = nlohmann::json::parse(in, nullptr, false);
        ASSERT_TRUE(scene.is_object());
        nlohmann::json io;
        for (auto& c : scene["components"])
            if (c.value("type", "") == "StandandardIntroOutro") io = c;
        ASSERT_TRUE(io.is_object());
        EXPECT_GE(io.value("IntroText", nlohmann::json::array()).size(), 1u);
        for (const char* key : {"IntroText", "OutroWinText", "OutroFailText"}) {
            for (auto& l : io.value(key, nlohmann::json::array())) {
                std::string line = l.get<std::string>();
                EXPECT_LE(rows(line), 3) << key << ": " << line;
                if (line.find('"') != std::string::npos) {
                    EXPECT_EQ(line.front(), '"') << line;
                }
            }
        }
    }
}
