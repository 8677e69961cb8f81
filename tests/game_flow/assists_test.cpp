// The assists, by the taps a player gives: a lost chore again in place, slower play, the skip after
// two losses, the days again from the title, lines already read under a held finger, and the pulses.
// Each is off unless the options file asks, and off it leaves the game as it always was.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/physics/collider2d.h"
#include "engine/render/rect_transform.h"
#include "engine/render/text.h"
#include "engine/render/text_mesh.h"
#include "engine/settings/settings.h"
#include "game_flow/assists.h"
#include "game_flow/game_script.h"
#include "game_flow/intro_outro.h"
#include "game_flow/scene_handler_new.h"
#include "harness/game_harness.h"
#include "minigames/ventilation/ventilation_game.h"
#include "services/options.h"
#include "services/pause_menu.h"
#include "services/text_handler.h"
#include "story/cockroach_script.h"
#include "story/end_screen.h"

namespace {

constexpr int kPaper = 9;  // the paper pile's place in the scene list

// The paper pile's own lines, read from its scene, so that rewording them breaks no test.
struct PaperLines {
    std::string firstIntro, secondIntro, lastIntro, fail, win;
};

PaperLines ReadPaperLines(GameHarness& h) {
    PaperLines l;
    EXPECT_TRUE(h.RunUntil([&] { return h.SceneComponent<StandandardIntroOutro>() != nullptr; }, 2));
    const auto* io = h.SceneComponent<StandandardIntroOutro>();
    if (!io || io->IntroText.size() < 2 || io->OutroFailText.empty() || io->OutroWinText.empty()) {
        ADD_FAILURE() << "the paper pile has two intro lines, a fail line and a win line";
        return l;
    }
    return {io->IntroText[0], io->IntroText[1], io->IntroText.back(), io->OutroFailText[0], io->OutroWinText[0]};
}

std::string TempSettings(const std::string& name) {
    std::string p = std::string(DD_TEST_OUT) + "/assists_" + name + ".json";
    std::remove(p.c_str());
    std::remove(Options::PathBeside(p).c_str());
    return p;
}

void WriteFile(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The options file beside the save, holding these ints.
std::string WithOptions(const std::string& name, const std::string& ints) {
    std::string settings = TempSettings(name);
    WriteFile(Options::PathBeside(settings), R"({"float": {}, "int": {)" + ints + R"(}, "string": {}})");
    return settings;
}

int SceneNumber() { return SceneHandler_new::Instance ? SceneHandler_new::Instance->CurrentSceneNumber : -1; }

bool Playing(GameHarness& h) {
    auto* game = h.SceneComponent<GameScript>();
    return game && game->GameRunning;
}

int Count(const GameHarness& h, std::string_view text) {
    int n = 0;
    for (int i = h.LogIndex(text); i >= 0; i = h.LogIndex(text, i + 1)) ++n;
    return n;
}

// Plays the paper pile's intro, then leaves the pile alone until the clock has run out and the fail
// line shows.
void LosePaperPile(GameHarness& h, const PaperLines& lines) {
    ASSERT_TRUE(h.PlayIntro(40));
    ASSERT_TRUE(h.RunUntil([&] { return h.Shows(lines.fail); }, 60));
}

eng::Vec2 WorldCentre(GameHarness& h, eng::RectTransform* r) {
    eng::Rect s = r->ScreenRect();
    return h.engine().screen.ScreenToWorld({s.x + s.w / 2, s.y + s.h / 2});
}

void Pause(GameHarness& h) {
    h.PressKey(eng::Key::Escape);
    h.Step(2);
}

// A press that a title button would take: active and its collider on.
bool Pressable(eng::Object* o) {
    auto* c = o ? o->GetComponent<eng::Collider2D>() : nullptr;
    return o && o->ActiveInHierarchy() && c && c->enabled();
}

}  // namespace

// Off, a lost paper pile goes back to the title as it always did; on, the pile starts again in
// place with only its last intro line, and the lost chore is felt.
TEST(Retry, ALostPaperPileStartsAgainInPlaceOnlyWhenAsked) {
    for (int retry : {0, 1}) {
        SCOPED_TRACE("RetryLostChore " + std::to_string(retry));
        const std::string settings = WithOptions("retry" + std::to_string(retry), "\"RetryLostChore\": " + std::to_string(retry));
        GameHarness h({.startScene = kPaper, .settingsPath = settings});
        const PaperLines lines = ReadPaperLines(h);
        LosePaperPile(h, lines);
        EXPECT_TRUE(h.LogContains("haptic: lost 30 ms"));
        ASSERT_TRUE(h.ClickUntil([&] { return SceneNumber() == 0 || Count(h, "PaperGame = STARTED") == 2; }, 20));
        if (!retry) {
            h.RunFor(2);
            EXPECT_EQ(SceneNumber(), 0) << "the title, as without assists";
            EXPECT_EQ(Count(h, "PaperGame = STARTED"), 1);
            continue;
        }
        EXPECT_EQ(SceneNumber(), kPaper);
        ASSERT_TRUE(h.RunUntil([&] { return !h.ShownText().empty(); }, 5));
        EXPECT_EQ(lines.lastIntro.rfind(h.ShownText(), 0), 0u)
            << "the retry begins with the intro's last line, not " << h.ShownText();
        ASSERT_TRUE(h.WaitForText(lines.lastIntro));
        h.RunFor(0.3);
        h.Tap({0, 0});
        EXPECT_TRUE(h.RunUntil([&] { return Playing(h); }, 2)) << "one line, then play";
    }
}

// A retried checkpoint scene saves nothing: the save stays byte for byte as its first start left it.
TEST(Retry, AgainInPlaceLeavesTheSaveAsItWas) {
    const std::string settings = WithOptions("retry_save", "\"RetryLostChore\": 1");
    GameHarness::Config c;
    c.mounts = {{"test", DD_TEST_DATA "/game_flow"}};
    c.games = {"scenes/flow_title.json", "test/lose_checkpoint.json", "test/quick.json"};
    c.startScene = 1;
    c.settingsPath = settings;
    GameHarness h(c);
    ASSERT_TRUE(h.RunUntilLog("GAME SAVED", 2));
    const std::string saved = Bytes(settings);
    ASSERT_FALSE(saved.empty());
    // It loses itself a second into play.
    ASSERT_TRUE(h.ClickUntil([&] { return h.Shows("Lost."); }, 10));
    ASSERT_TRUE(h.ClickUntil([&] { return Count(h, "LoseCheckpoint = STARTED") == 2; }, 10));
    ASSERT_TRUE(h.WaitForText("Then the last line."));
    h.RunFor(1);
    EXPECT_EQ(Count(h, "GAME SAVED"), 1);
    EXPECT_EQ(Bytes(settings), saved);
}

// Slower chores stretch the paper pile's countdown to 4/3 of its length; the lines before it keep
// their pace, and once play stops the game runs at full speed again.
TEST(SlowerChores, StretchThePlayButNeverTheLines) {
    double line[2] = {0, 0};
    for (int slow : {0, 1}) {
        SCOPED_TRACE("SlowerChores " + std::to_string(slow));
        const std::string settings = WithOptions("slow" + std::to_string(slow), "\"SlowerChores\": " + std::to_string(slow));
        GameHarness h({.startScene = kPaper, .settingsPath = settings});
        const PaperLines lines = ReadPaperLines(h);
        ASSERT_TRUE(h.WaitForText(lines.firstIntro, 5));
        h.RunFor(0.3);
        h.Tap({0, 0});
        ASSERT_TRUE(h.RunUntil([&] { return h.Shows(lines.secondIntro.substr(0, 2)); }, 2));
        const double typing = h.Time();
        ASSERT_TRUE(h.WaitForText(lines.secondIntro));
        line[slow] = h.Time() - typing;
        ASSERT_TRUE(h.PlayIntro(20));
        const float countdown = h.SceneComponent<GameScript>()->GameTime;
        const double start = h.Time();
        ASSERT_TRUE(h.RunUntil([&] { return h.Shows(lines.fail.substr(0, 3)); }, 60));
        const double expected = countdown / (slow ? Options::kSlowerPlay : 1.0f);
        EXPECT_NEAR(h.Time() - start, expected, 0.5);
        EXPECT_FLOAT_EQ(h.engine().TimeScale(), 1) << "the fail lines at full speed";
    }
    EXPECT_NEAR(line[1], line[0], 2 * GameHarness::kFrame) << "a line types at the same pace";
}

// Two losses of the paper pile in one run: the pause panel offers the skip (not after one), the skip
// ends the pile as a win would, and the end screen says how many were skipped.
TEST(SkipChore, OfferedAfterTwoLossesEndsTheChoreAsAWinAndIsCounted) {
    const std::string settings = WithOptions("skip", "\"RetryLostChore\": 1");
    GameHarness::Config c;
    c.games = {"scenes/title.json", "scenes/paper_office.json", "scenes/endscreen.json"};
    c.startScene = 1;
    c.settingsPath = settings;
    GameHarness h(c);
    const PaperLines lines = ReadPaperLines(h);
    for (int loss = 1; loss <= 2; ++loss) {
        LosePaperPile(h, lines);
        ASSERT_TRUE(h.ClickUntil([&] { return Count(h, "PaperGame = STARTED") == loss + 1; }, 20));
        ASSERT_TRUE(h.WaitForText(lines.lastIntro));
        Pause(h);
        ASSERT_TRUE(PauseMenu::Instance->IsOpen());
        EXPECT_EQ(PauseMenu::Instance->RowRect(PauseMenu::Row::Skip) != nullptr, loss == 2) << "after loss " << loss;
        h.Screenshot(loss == 1 ? "pause_assists.png" : "pause_skip_offer.png");
        if (loss == 1) {
            h.PressKey(eng::Key::Escape);
            h.Step(2);
            ASSERT_TRUE(h.PlayIntro(5));
        }
    }
    h.Tap(WorldCentre(h, PauseMenu::Instance->RowRect(PauseMenu::Row::Skip)));
    h.Step(2);
    EXPECT_FALSE(PauseMenu::Instance->IsOpen());
    EXPECT_TRUE(h.LogContains("CHORE SKIPPED: PaperGame"));
    ASSERT_TRUE(h.WaitForText(lines.win, 5)) << "the win lines";
    ASSERT_TRUE(h.ClickUntil([] { return EndScreen::Instance != nullptr; }, 20));
    ASSERT_TRUE(h.ClickUntil([&] { return h.Shows("Chores skipped: 1."); }, 30));
    EXPECT_TRUE(h.Shows("Score: "));
    EXPECT_TRUE(Options::Of(h.engine())->FinishedOnce()) << "the end screen was reached";
}

// The title offers the days only after a first ending. A day picked there plays from its first
// scene to the next day's, writes nothing into the save, and ends back on the title.
TEST(Days, AReplayedDayLeavesTheSaveByteForByteAndEndsOnTheTitle) {
    for (int finished : {0, 1}) {
        SCOPED_TRACE("FinishedOnce " + std::to_string(finished));
        const std::string settings = WithOptions("days" + std::to_string(finished), "\"FinishedOnce\": " + std::to_string(finished));
        WriteFile(settings, R"({"float": {}, "int": {"PlayTime": 600, "SceneNumber": 9}, "string": {"PIN": "AQAAAAIAAAADAAAABAAAAA=="}})");
        const std::string before = Bytes(settings);
        GameHarness::Config c;
        c.mounts = {{"test", DD_TEST_DATA "/game_flow"}};
        // Day two of this list is a checkpoint scene and eleven that flow on by themselves; day
        // three's first scene must never start.
        c.games.assign(27, "");
        c.games[0] = "scenes/title.json";
        c.games[14] = "test/quick_checkpoint.json";
        for (int i = 15; i < 26; ++i) c.games[size_t(i)] = "test/quick.json";
        c.games[26] = "test/quiet.json";
        c.startScene = 0;
        c.settingsPath = settings;
        GameHarness h(c);
        h.RunFor(1);
        h.Tap({0, 3});
        eng::Object* days = h.FindByName("Days");
        ASSERT_NE(days, nullptr);
        h.RunFor(2);
        ASSERT_EQ(Pressable(days), finished == 1);
        if (!finished) continue;
        h.Tap(days->Position().xy());
        h.Step(2);
        eng::Object* day2 = h.FindByName("Day2");
        ASSERT_TRUE(Pressable(day2));
        h.Screenshot("title_days_page.png");
        h.Tap(day2->Position().xy());
        ASSERT_TRUE(h.RunUntilLog("REPLAY OVER day 2", 30));
        h.RunFor(1);
        EXPECT_EQ(SceneNumber(), 0);
        EXPECT_TRUE(h.LogContains("QuickCheckpoint = STARTED"));
        EXPECT_TRUE(h.LogContains("GAME NOT SAVED"));
        EXPECT_FALSE(h.LogContains("Quiet = STARTED")) << "the replay went on into the next day";
        EXPECT_EQ(Bytes(settings), before);
    }
}

// A held finger passes lines read before, and stops at the first line never read, which types at
// its own pace and waits for a tap.
TEST(SeenLines, HoldingTheBoxPassesReadLinesOnly) {
    struct Case {
        const char* name;
        int linesRead;           // of the intro's two, in an earlier run
        const char* heldOn;      // where the held finger leaves the text, or "" for play
    };
    const Case cases[] = {
        {"none_read", 0, "One."},
        {"first_read", 1, "Two, a longer second line."},
        {"both_read", 2, ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const std::string settings = TempSettings(std::string("seen_") + k.name);
        GameHarness::Config c;
        c.mounts = {{"test", DD_TEST_DATA "/game_flow"}};
        c.games = {"scenes/flow_title.json", "test/play.json", "test/quick.json"};
        c.startScene = 1;
        c.settingsPath = settings;
        if (k.linesRead > 0) {
            GameHarness first(c);
            ASSERT_TRUE(first.WaitForText("One."));
            first.RunFor(0.2);
            if (k.linesRead > 1) {
                first.RunFor(0.2);
                first.Tap({0, 0});
                ASSERT_TRUE(first.WaitForText("Two, a longer second line."));
                first.RunFor(0.2);
            }
        }
        GameHarness h(c);
        ASSERT_TRUE(h.RunUntil([&] { return h.Shows("On"); }, 3));
        h.Down(WorldCentre(h, TextHandler::Instance->BoxRect));
        h.RunFor(3);
        if (*k.heldOn) {
            EXPECT_EQ(h.ShownText(), k.heldOn);
            EXPECT_FALSE(Playing(h));
        } else {
            EXPECT_TRUE(Playing(h)) << "every line was read: the hold went on into play";
        }
    }
}

// A roach squashed in the vent is felt; with Vibration off nothing pulses.
TEST(Haptics, ASquashedRoachPulsesUnlessVibrationIsOff) {
    for (int vibration : {1, 0}) {
        SCOPED_TRACE("Vibration " + std::to_string(vibration));
        const std::string settings = WithOptions("vibration" + std::to_string(vibration), "\"Vibration\": " + std::to_string(vibration));
        GameHarness h({.scene = "scenes/ventilation.json", .settingsPath = settings});
        VentilationGame* game = h.WaitForGame<VentilationGame>();
        ASSERT_NE(game, nullptr);
        ASSERT_TRUE(h.PlayIntro());
        ASSERT_TRUE(h.RunUntil([&] {
            for (CockroachScript* r : game->ActivatedRoaches) {
                eng::Vec2 p = r->object()->Position().xy();
                if (p.y < 3.5f && !r->Dead()) {
                    h.Tap(p);
                    return true;
                }
            }
            return false;
        }, 10));
        ASSERT_TRUE(h.RunUntil([&] { return game->kills == 1; }, 1));
        EXPECT_EQ(h.LogContains("haptic: roach 30 ms"), vibration == 1);
        EXPECT_EQ(h.LogContains("haptic:"), vibration == 1);
    }
}

// Every row the pause panel can show, and every day of the Days page, fits its box.
TEST(AssistTexts, FitTheirBoxes) {
    const std::string settings = WithOptions("texts", "\"RetryLostChore\": 1, \"SlowerChores\": 1");
    GameHarness h({.startScene = 0, .settingsPath = settings});
    h.Step(2);
    PauseMenu* pause = PauseMenu::Instance;
    ASSERT_NE(pause, nullptr);
    for (int i = 0; i < int(PauseMenu::Row::kCount); ++i) {
        eng::Object* row = h.FindByName("Row" + std::to_string(i));
        ASSERT_NE(row, nullptr);
        auto* text = row->GetComponent<eng::Text>();
        text->text = pause->Label(PauseMenu::Row(i));
        EXPECT_LE(text->PreferredWidth(), row->GetComponent<eng::RectTransform>()->sizeDelta.x) << text->text;
    }
    eng::Object* page = h.FindByName("DaysPage");
    ASSERT_NE(page, nullptr);
    for (size_t i = 0; i < page->ChildCount(); ++i) {
        eng::Object* row = page->Child(i);
        auto* label = row->GetComponent<eng::TextMesh>();
        auto* box = row->GetComponent<eng::BoxCollider2D>();
        if (!label || !box) continue;
        EXPECT_LE(label->Size().x, box->Size.x) << label->text;
        EXPECT_GE(box->Size.y, 0.8f) << "a touch target";
    }
}
