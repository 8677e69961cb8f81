// The focus game played headless with real taps on the words as they drift past, at the positions
// the rows' own words have.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "engine/core/random.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text.h"
#include "engine/render/text_mesh.h"
#include "game_flow/intro_outro.h"
#include "game_flow/scene_handler_new.h"
#include "days/days_test_util.h"
#include "harness/game_harness.h"
#include "minigames/focus/focus_game.h"
#include "minigames/focus/focus_game_word.h"
#include "minigames/focus/focus_game_wordholder.h"
#include "minigames/focus/focus_game_you.h"
#include "services/bar_handler.h"
#include "services/text_handler.h"

namespace {

constexpr int kWakeScene = 29, kSleepScene = 37;  // their places in the scene list
constexpr auto kPace = GameHarness::Clicks::WhenCatcherWaits;

GameHarness::Config At(int scene) {
    return {.scene = scene == kWakeScene ? "scenes/focus_wakeup.json" : "scenes/focus_sleep.json", .sceneNumber = scene};
}

FocusGame* StartPlaying(GameHarness& h) { return h.StartPlaying<FocusGame>(30, kPace); }

// Where a finger taps a word: the middle of its text.
eng::Vec2 MiddleOf(FocusGame_word* w) { return w->object()->Position().xy() + eng::Vec2(w->wordWidth / 2, 0); }

// A word fully on screen, not yet tapped, that is right (or wrong), or null.
FocusGame_word* Visible(FocusGame* game, bool right) {
    for (eng::Object* o : game->SpawnedWords) {
        if (!o) continue;
        auto* w = o->GetComponent<FocusGame_word>();
        float x = o->Position().x;
        if (!w->pressed && x > -2.6f && x + w->wordWidth < 2.6f && game->IsCorrect(w->myTextMesh->text) == right)
            return w;
    }
    return nullptr;
}

bool Over(FocusGame* game) { return GameHarness::GameOver(game); }

// Taps right words as they come into view until `enough` are caught (or play ends); returns false
// if play ended first.
bool CatchRight(GameHarness& h, FocusGame* game, int enough) {
    while (game->Score < enough) {
        if (Over(game)) return false;
        if (FocusGame_word* w = Visible(game, true)) {
            h.Tap(MiddleOf(w));
            h.Step(2);
        } else {
            h.Step();
        }
    }
    return true;
}

}  // namespace

// Both variants: the player taps the right thoughts as they pass; the bar steps up with each catch
// and the eyes move one picture per right word (opening when he wakes, closing when he falls
// asleep) until they are wide open or shut; when the rows have passed the game is won and moves on.
TEST(Focus, EachVariantWonByTappingTheRightWords) {
    struct Case {
        int scene;
        std::vector<int> eyes;  // the picture shown after each right word
    };
    const Case cases[] = {{kWakeScene, {2, 1, 0, 0, 0, 0}}, {kSleepScene, {1, 2, 3, 3, 3}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        GameHarness h(At(c.scene));
        FocusGame* game = StartPlaying(h);
        ASSERT_NE(game, nullptr);
        FocusGame_you* you = game->You;
        int last = int(you->Eyes.size()) - 1;
        EXPECT_EQ(you->eyeNumber, game->WakeUp ? last : 0) << "eyes shut before waking, open before sleep";
        ASSERT_EQ(size_t(game->ScoreNeeded), c.eyes.size());
        h.RunFor(1.5);
        std::string tag = game->WakeUp ? "wakeup" : "sleep";
        h.Screenshot("focus_" + tag + "_start.png");
        std::vector<int> shown;
        while (game->Score < game->ScoreNeeded) {
            ASSERT_TRUE(CatchRight(h, game, game->Score + 1));
            EXPECT_FLOAT_EQ(BarHandler::Instance->BuildValue, float(game->Score) / float(game->ScoreNeeded));
            shown.push_back(you->eyeNumber);
            EXPECT_EQ(you->eyeRenderer->sprite, you->Eyes[size_t(you->eyeNumber)]) << "the picture drawn is the one counted";
        }
        EXPECT_EQ(shown, c.eyes) << "one picture per right word";
        EXPECT_TRUE(game->GameRunning) << "enough right words do not end the game before the rows pass";
        h.Screenshot("focus_" + tag + "_play.png");
        ASSERT_TRUE(h.RunUntil([&] { return Over(game); }, game->GameTime + 2));
        ASSERT_TRUE(h.RunUntil([&] { return h.Shows(game->IntroOutro->OutroWinText[0].substr(0, 10)); }, 3));
        h.Screenshot("focus_" + tag + "_won.png");
        ASSERT_TRUE(h.ClickUntil([&] { return SceneHandler_new::Instance->CurrentSceneNumber == c.scene + 1; }, 30, kPace));
    }
}

// The third wrong word loses at once, even with the bar already full; a word tapped twice counts
// once.
TEST(Focus, TheThirdWrongWordLosesAtOnce) {
    GameHarness h(At(kWakeScene));
    FocusGame* game = StartPlaying(h);
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(CatchRight(h, game, game->ScoreNeeded));
    for (int miss = 1; miss <= 3; ++miss) {
        FocusGame_word* w = nullptr;
        ASSERT_TRUE(h.RunUntil([&] { return (w = Visible(game, false)) != nullptr; }, 10));
        eng::Vec2 at = MiddleOf(w);
        h.Tap(at);
        h.Step(2);
        EXPECT_EQ(game->Misses, miss);
        if (miss == 1) {
            h.Tap(at);  // the same word again, still under the finger
            h.Step(2);
            EXPECT_EQ(game->Misses, 1) << "a tapped word counts once";
        }
        if (miss < 3) {
            EXPECT_TRUE(game->GameRunning);
        }
    }
    EXPECT_TRUE(Over(game)) << "lost at the third wrong word, not when the rows arrive";
    ASSERT_TRUE(h.RunUntil([&] { return h.Shows("Roaches, rent"); }, 3));
    h.Screenshot("focus_wakeup_lost.png");
}

// Too few right words when the rows arrive: a loss, and the day goes on.
TEST(Focus, TooFewRightWordsLoseWhenTheRowsHavePassed) {
    GameHarness h(At(kSleepScene));
    FocusGame* game = StartPlaying(h);
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(CatchRight(h, game, game->ScoreNeeded - 1));
    ASSERT_TRUE(h.RunUntil([&] { return Over(game); }, game->GameTime + 2));
    EXPECT_EQ(game->Misses, 0);
    ASSERT_TRUE(h.RunUntil([&] { return h.Shows("He is wide awake"); }, 3));
    ASSERT_TRUE(h.ClickUntil([] { return SceneHandler_new::Instance->CurrentSceneNumber == kSleepScene + 1; }, 30, kPace));
}

// The rows as the scene builds them: the words dealt in order, a row's share each, parked just off
// the screen on their side; nothing moves until the head has opened; the intro names the words.
TEST(Focus, RowsWordsAndTheIntroLine) {
    for (int scene : {kWakeScene, kSleepScene}) {
        SCOPED_TRACE(scene);
        GameHarness h(At(scene));
        FocusGame* game = h.WaitForGame<FocusGame>();
        ASSERT_NE(game, nullptr);
        size_t perRow = game->Words.size() / game->WordHolders.size();
        EXPECT_EQ(game->SpawnedWords.size(), perRow * game->WordHolders.size());
        for (size_t i = 0; i < game->SpawnedWords.size(); ++i) {
            EXPECT_EQ(game->SpawnedWords[i]->GetComponent<eng::TextMesh>()->text, game->Words[i]);
        }
        for (FocusGame_wordholder* row : game->WordHolders) {
            float x = row->object()->Position().x;
            EXPECT_FLOAT_EQ(x, row->GoLeft ? 2.8125f : -row->myWidth) << "just off its own side";
        }
        const std::string& first = game->IntroOutro->IntroText[0];
        std::string named = game->MultipleCorrectWords ? "\n" + FocusGame::CorrectWordsString(game->CorrectWords)
                                                       : game->CorrectWords[0];
        named += '.';  // the named words end the sentence
        ASSERT_GE(first.size(), named.size());
        EXPECT_EQ(first.substr(first.size() - named.size()), named);
        h.Step(2);
        EXPECT_LE(days_test::BoxRows(TextHandler::Instance->GetComponent<eng::Text>(), first), 3) << "the named words fit the box";
        std::vector<float> parked;
        for (FocusGame_wordholder* row : game->WordHolders) parked.push_back(row->object()->Position().x);
        ASSERT_TRUE(h.PlayIntro());
        h.RunFor(0.9);
        for (size_t i = 0; i < parked.size(); ++i) {
            EXPECT_FLOAT_EQ(game->WordHolders[i]->object()->Position().x, parked[i]) << "the head is still opening";
        }
        h.RunFor(0.5);
        EXPECT_NE(game->WordHolders[0]->object()->Position().x, parked[0]);
    }
}

TEST(Focus, NamingAndShufflingTheWords) {
    EXPECT_EQ(FocusGame::CorrectWordsString({"A", "B", "C"}), "A,\nB\nand C");
    EXPECT_EQ(FocusGame::CorrectWordsString({"A", "B"}), "A\nand B");
    EXPECT_EQ(FocusGame::CorrectWordsString({"A"}), "and A");
    for (uint64_t seed = 1; seed <= 50; ++seed) {
        eng::Random rnd(seed);
        std::vector<std::string> two{"a", "b"};
        FocusGame::Shuffle(two, rnd);
        EXPECT_EQ(two, (std::vector<std::string>{"b", "a"})) << "two words always swap";
        std::vector<std::string> five{"0", "1", "2", "3", "4"};
        FocusGame::Shuffle(five, rnd);
        std::set<std::string> all(five.begin(), five.end());
        EXPECT_EQ(all.size(), 5u);
        for (size_t i = 0; i < five.size(); ++i) EXPECT_NE(five[i], std::to_string(i)) << "every word moves";
    }
}

// The rows share the words evenly: with 13 words and 3 rows each row holds 4 and the last word of
// the shuffled list is never shown.
TEST(Focus, ThirteenWordsInThreeRowsLeaveTheLastOneOut) {
    GameHarness::Config c;
    c.mounts = {{"test", DD_TEST_DATA "/focus"}};
    c.scene = "test/thirteen_words.json";
    c.sceneNumber = kWakeScene;
    GameHarness h(c);
    FocusGame* game = h.WaitForGame<FocusGame>();
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->Words.size(), 13u);
    ASSERT_EQ(game->WordHolders.size(), 3u);
    EXPECT_EQ(game->SpawnedWords.size(), 12u);
    for (FocusGame_wordholder* row : game->WordHolders) {
        EXPECT_EQ(row->object()->ChildCount(), 4u);
    }
    for (eng::Object* w : game->SpawnedWords) {
        EXPECT_NE(w->GetComponent<eng::TextMesh>()->text, game->Words.back());
    }
}
