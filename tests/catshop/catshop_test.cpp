// The cat shop played headless with real touches: drags of the row and taps on the cages, at the
// positions the scene's own cages have.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>

#include <nlohmann/json.hpp>
#include <cmath>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "game_flow/intro_outro.h"
#include "game_flow/scene_handler_new.h"
#include "days/days_test_util.h"
#include "harness/game_harness.h"
#include "minigames/catshop/catshop_cage.h"
#include "minigames/catshop/catshop_container.h"
#include "minigames/catshop/catshop_game.h"
#include "engine/render/text.h"
#include "services/scroll_x_script.h"
#include "services/text_handler.h"

namespace {

constexpr int kScene = 22;  // the cat shop's place in the scene list
constexpr auto kPace = GameHarness::Clicks::WhenCatcherWaits;

GameHarness::Config AtCatshop(uint64_t seed = 1) {
    return {.startScene = kScene, .seed = seed};
}

CatshopGame* StartPlaying(GameHarness& h) { return h.StartPlaying<CatshopGame>(30, kPace); }

Catshop_Cage* CageNumber(CatshopGame* game, int number) {
    auto& cages = game->Container->SpawnedCages;
    if (number < 1 || size_t(number) > cages.size() || !cages[size_t(number - 1)]) return nullptr;
    return cages[size_t(number - 1)]->GetComponent<Catshop_Cage>();
}

// Where a finger opens the cage: the middle of its door.
eng::Vec2 DoorOf(Catshop_Cage* cage) { return cage->object()->Position().xy() + eng::Vec2(0, 0.4f); }

bool Gliding(CatshopGame* game) {
    auto* scroll = game->Container->scrollScript.Get();
    return scroll && scroll->inertia;
}

// Walks the row with finger drags (fast ones first, slow ones near the goal) until the cage is on
// screen near the middle; the press of each drag may well land on a cage.
void BringOnScreen(GameHarness& h, CatshopGame* game, Catshop_Cage* cage) {
    for (int tries = 0; tries < 200; ++tries) {
        float x = cage->object()->Position().x;
        if (std::fabs(x) < 1.0f) return;
        float sweep = std::fabs(x) > 8 ? 4.0f : 1.0f;
        int frames = std::fabs(x) > 8 ? 6 : 40;
        float dir = x > 0 ? -1.0f : 1.0f;
        h.Drag({-dir * sweep / 2, 0.4f}, {dir * sweep / 2, 0.4f}, frames);
        h.Step();
        h.RunUntil([&] { return !Gliding(game); }, 5);
    }
    FAIL() << "the cage never came on screen";
}

int NumberInFirstLine(CatshopGame* game) {
    const std::string& line = game->IntroOutro->IntroText.at(0);
    size_t end = line.size();
    if (end > 0 && line[end - 1] == '.') --end;  // the number ends the sentence
    size_t i = end;
    while (i > 0 && std::isdigit(static_cast<unsigned char>(line[i - 1]))) --i;
    return i < end ? std::stoi(line.substr(i, end - i)) : -1;
}

bool Over(CatshopGame* game) { return GameHarness::GameOver(game); }

}  // namespace

// A player reads the number, drags the row to it and taps it: the door opens, the game is won and
// moves on to the next scene. Seen at the start of play and at the win.
TEST(Catshop, TheToldCageIsFoundByDraggingAndWins) {
    GameHarness h(AtCatshop());
    CatshopGame* game = StartPlaying(h);
    ASSERT_NE(game, nullptr);
    h.Screenshot("catshop_start.png");
    int told = NumberInFirstLine(game);
    ASSERT_EQ(told, game->CorrectCage);
    Catshop_Cage* cage = CageNumber(game, told);
    ASSERT_NE(cage, nullptr);
    BringOnScreen(h, game, cage);
    ASSERT_TRUE(game->GameRunning) << "walking the row opens nothing";
    h.Tap(DoorOf(cage));
    h.Step(3);
    ASSERT_TRUE(Over(game));
    EXPECT_FALSE(game->Container->scrollScript->enabled()) << "the row holds still once a cage is open";
    h.RunFor(0.6);
    EXPECT_NEAR(cage->object()->Position().x, 0, 0.01f) << "the chosen cage slides to the middle";
    EXPECT_NEAR(cage->Bars->localScale.x, -0.75f, 0.01f) << "its door swings open";
    h.Screenshot("catshop_won.png");
    ASSERT_TRUE(h.ClickUntil([] { return SceneHandler_new::Instance->CurrentSceneNumber == kScene + 1; }, 30, kPace));
}

// Another cat is the wrong cat: a loss, and the clerk starts over (the scene comes again, with a
// freshly told number).
TEST(Catshop, AnotherCatFailsAndTheShopStartsOver) {
    GameHarness h(AtCatshop(3));
    CatshopGame* game = StartPlaying(h);
    ASSERT_NE(game, nullptr);
    Catshop_Cage* wrong = nullptr;
    for (int n = 1; n <= game->CageAmount && !wrong; ++n) {
        Catshop_Cage* c = CageNumber(game, n);
        if (c && c->ContainsCat && !c->CorrectCage) wrong = c;
    }
    ASSERT_NE(wrong, nullptr) << "a quarter of the cages hold a cat";
    BringOnScreen(h, game, wrong);
    h.Tap(DoorOf(wrong));
    h.Step(3);
    ASSERT_TRUE(Over(game));
    ASSERT_TRUE(h.RunUntil([&] { return h.Shows("Not this one"); }, 3));
    h.Screenshot("catshop_lost.png");
    ASSERT_TRUE(h.ClickUntil([&] { return CatshopGame::Instance.Get() && CatshopGame::Instance.Get() != game; }, 30, kPace));
    EXPECT_EQ(SceneHandler_new::Instance->CurrentSceneNumber, kScene);
}

// Empty cages stay shut, a press that became a drag opens nothing (also when the finger comes back
// to where it went down), there is no timer, and only the first opened cage counts.
TEST(Catshop, EmptyCagesDragsAndWaitingOpenNothing) {
    GameHarness h(AtCatshop(5));
    CatshopGame* game = StartPlaying(h);
    ASSERT_NE(game, nullptr);
    Catshop_Cage* first = CageNumber(game, 1);
    Catshop_Cage* empty = nullptr;
    Catshop_Cage* cat = nullptr;
    for (int n = 1; n <= game->CageAmount; ++n) {
        Catshop_Cage* c = CageNumber(game, n);
        if (!empty && c->Empty) empty = c;
        if (!cat && c->ContainsCat && !c->CorrectCage) cat = c;
    }
    ASSERT_NE(empty, nullptr);
    ASSERT_NE(cat, nullptr);

    BringOnScreen(h, game, empty);
    h.Tap(DoorOf(empty));
    h.Step(3);
    EXPECT_TRUE(game->GameRunning) << "an empty cage does not open";
    EXPECT_FLOAT_EQ(empty->Bars->localScale.x, 1);

    BringOnScreen(h, game, cat);
    h.RunUntil([&] { return !Gliding(game); }, 5);
    eng::Vec2 door = DoorOf(cat);
    h.Drag(door, door + eng::Vec2(0.8f, 0), 8);  // a slow drag that ends on the cage
    h.Step(3);
    EXPECT_TRUE(game->GameRunning) << "a release at the end of a drag is not an open";
    door = DoorOf(cat);
    h.Down(door);
    h.Step();
    h.MoveTo(door + eng::Vec2(0.6f, 0));
    h.Step();
    h.MoveTo(door + eng::Vec2(0.02f, 0));
    h.Step();
    h.Up(door + eng::Vec2(0.02f, 0));
    h.Step(3);
    EXPECT_TRUE(game->GameRunning) << "a finger that wandered off and came back has dragged";

    h.RunFor(90);
    EXPECT_TRUE(game->GameRunning) << "no timer: the shop waits";

    door = DoorOf(cat);
    h.Tap(door);
    h.Step(3);
    ASSERT_TRUE(Over(game));
    h.RunFor(0.6);
    Catshop_Cage* other = cat == first ? CageNumber(game, 2) : first;
    h.Tap(DoorOf(other));
    h.Step(3);
    EXPECT_FLOAT_EQ(other->Bars->localScale.x, 1) << "only the first cage opened counts";
}

// The row as the scene builds it: 30 cages a screen apart, numbered from the left, dragged at most
// to the last; the told number is 20-30, at the end of the first line with only its full stop after, and its
// cage always holds a meowing cat, whatever the draw. Over several seeds.
TEST(Catshop, TheRowAndTheToldCage) {
    for (uint64_t seed : {1u, 2u, 7u, 11u, 23u, 42u}) {
        SCOPED_TRACE(seed);
        GameHarness h(AtCatshop(seed));
        CatshopGame* game = h.WaitForGame<CatshopGame>();
        ASSERT_NE(game, nullptr);
        ASSERT_EQ(game->CageAmount, 30);
        auto& cages = game->Container->SpawnedCages;
        ASSERT_EQ(cages.size(), 30u);
        for (int n = 1; n <= 30; ++n) {
            Catshop_Cage* c = CageNumber(game, n);
            EXPECT_FLOAT_EQ(c->object()->localPosition.x, float(n - 1) * 5.625f);
            EXPECT_EQ(c->numberMesh->text, std::to_string(n));
            EXPECT_NE(c->Empty, c->ContainsCat);
            float alpha = c->Cat->GetComponent<eng::SpriteRenderer>()->Alpha();
            EXPECT_FLOAT_EQ(alpha, c->ContainsCat ? 1.0f : 0.0f);
        }
        EXPECT_FLOAT_EQ(game->Container->scrollScript->ClampedPos, 163.125f);
        EXPECT_GE(game->CorrectCage, 20);
        EXPECT_LE(game->CorrectCage, 30);
        std::string line = game->IntroOutro->IntroText[0];
        EXPECT_EQ(line, "The clerk says the grey one is in cage " + std::to_string(game->CorrectCage) + ".");
        Catshop_Cage* told = CageNumber(game, game->CorrectCage);
        EXPECT_TRUE(told->CorrectCage);
        EXPECT_TRUE(told->ContainsCat);
        ASSERT_TRUE(h.RunUntil([&] { return told->myAudio->isPlaying(); }, 3)) << "the wanted cat meows";
    }
}

// Dragged hard to the far end, the row stops with the last cage where the first one started; the
// cats far from the middle are quiet.
TEST(Catshop, TheRowStopsAtTheLastCage) {
    GameHarness h(AtCatshop());
    CatshopGame* game = StartPlaying(h);
    ASSERT_NE(game, nullptr);
    for (int i = 0; i < 40; ++i) {
        h.Drag({2.5f, -3.5f}, {-2.5f, -3.5f}, 3);
        h.Step();
    }
    h.RunUntil([&] { return !Gliding(game); }, 5);
    EXPECT_FLOAT_EQ(game->Container->object()->Position().x, -163.125f);
    Catshop_Cage* last = CageNumber(game, 30);
    EXPECT_NEAR(last->object()->Position().x, 0, 1e-3f);
    for (int n = 1; n <= 30; ++n) {
        Catshop_Cage* c = CageNumber(game, n);
        if (c->ContainsCat) {
            EXPECT_NEAR(c->myAudio->Volume, eng::Clamp01(1 - 0.06f * std::fabs(c->object()->Position().x)), 1e-4f);
        }
    }
}

// Every line of the cat's and the walks' scenes fits the real text box in at most three rows, and a
// voiced line opens with its quote (the text box types anything else as narration).
TEST(Catshop, TheLinesOfTheseScenesFitTheTextBox) {
    GameHarness h(AtCatshop());
    ASSERT_NE(h.WaitForGame<CatshopGame>(), nullptr);
    h.Step(2);
    eng::Text* text = TextHandler::Instance->GetComponent<eng::Text>();
    ASSERT_NE(text, nullptr);
    for (const char* file : {"catshop.json", "catfeed.json", "catchoker.json", "bugeyed_swarm.json",
                             "bugeyed_clear.json", "focus_wakeup.json", "focus_sleep.json"}) {
        std::ifstream in(std::string(DD_CONTENT_DIR) + "/scenes/" + file);
        if (!in) continue;  // not built yet
        SCOPED_TRACE(file);
        nlohmann::json scene = nlohmann::json::parse(in);
        for (auto& c : scene["components"]) {
            if (c.value("type", "") != "StandandardIntroOutro") continue;
            for (const char* key : {"IntroText", "OutroWinText", "OutroFailText"}) {
                for (auto& l : c.value(key, nlohmann::json::array())) {
                    std::string line = l.get<std::string>();
                    EXPECT_LE(days_test::BoxRows(text, line + "00"), 3) << key << ": " << line;  // room for a told number
                    if (line.find('"') != std::string::npos) {
                        EXPECT_EQ(line.front(), '"') << line;
                    }
                }
            }
        }
    }
}
