// The day cutscenes played headless through the real sequencer and real taps: a roach room that
// waits for its light, the glasses sliding in to their fanfare, a TV picture that leaves through
// the noise, every day scene read at a reader's pace, and the bot through the whole proposed list.
#include <gtest/gtest.h>

#include <map>

#include "days/days_test_util.h"
#include "engine/audio/audio_source.h"
#include "engine/render/camera.h"
#include "game_flow/game_manager.h"
#include "game_flow/intro_outro.h"
#include "game_flow/scene_handler_new.h"
#include "services/audio_handler.h"
#include "services/colors.h"
#include "services/noise_screen.h"
#include "story/cockroach_script.h"
#include "story/cut_scene.h"
#include "story/title_screen.h"

namespace {

using days_test::ReadUntil;

// A stand-in for scenes of the list that are not in the content yet.
const char* kStandIn = "daystest/stand_in.json";

GameHarness::Config SceneList(std::vector<std::string> games, int start = 1) {
    GameHarness::Config c;
    c.mounts = {{"daystest", DD_TEST_DATA "/../days/data"}};
    c.games = std::move(games);
    c.startScene = start;
    return c;
}

int Current() { return SceneHandler_new::Instance ? SceneHandler_new::Instance->CurrentSceneNumber : -1; }

bool SameColor(eng::Color a, eng::Color b) {
    return std::abs(a.r - b.r) < 0.01f && std::abs(a.g - b.g) < 0.01f && std::abs(a.b - b.b) < 0.01f;
}

}  // namespace

// The kitchen: roaches wander while the narration is read; after it nothing happens until a tap,
// which turns the light (the camera) green and brings the win lines, then the next scene.
TEST(DayPlay, RoachRoomWaitsForTheLight) {
    GameHarness h(SceneList({"scenes/title.json", "scenes/day_1_kitchen.json", kStandIn}));
    ASSERT_TRUE(h.Loaded());
    ASSERT_TRUE(h.RunUntil([&] { return h.SceneComponent<CutScene>() != nullptr; }, 2));
    CutScene* room = h.SceneComponent<CutScene>();
    h.Step();
    EXPECT_EQ(int(room->ActiveRoaches.size()), room->RoachAmount);
    for (eng::Object* r : room->ActiveRoaches) EXPECT_NE(r->GetComponent<CockroachScript>(), nullptr);

    ASSERT_TRUE(ReadUntil(h, [&] { return room->GameRunning; }, 30));
    h.RunFor(3);
    EXPECT_EQ(Current(), 1) << "the room waits for its light";
    eng::Camera* cam = eng::Camera::Main();
    ASSERT_NE(cam, nullptr);
    EXPECT_FALSE(SameColor(cam->backgroundColor, Colors::Green));
    EXPECT_FALSE(h.Screenshot("days_kitchen_dark.png").empty());
    ASSERT_TRUE(h.CatcherWaits());

    h.Tap({1.5f, -3});
    h.Step(2);
    EXPECT_TRUE(SameColor(cam->backgroundColor, Colors::Green));
    const std::string& firstWin = room->IntroOutro->OutroWinText.front();
    ASSERT_TRUE(h.WaitForText(firstWin, 3));
    EXPECT_FALSE(h.Screenshot("days_kitchen_light.png").empty());
    ASSERT_TRUE(ReadUntil(h, [] { return Current() == 2; }, 20));
}

// The glasses: after the narration they slide to the middle in 1 s with the fanfare 0.25 s in,
// then "So that's what everything looks like."
TEST(DayPlay, GlassesSlideInToTheirFanfare) {
    GameHarness h(SceneList({"scenes/title.json", "scenes/day_2_glasses.json", kStandIn}));
    ASSERT_TRUE(h.Loaded());
    ASSERT_TRUE(h.RunUntil([&] { return h.SceneComponent<CutScene>() != nullptr; }, 2));
    CutScene* scene = h.SceneComponent<CutScene>();
    eng::Object* glasses = scene->object();
    EXPECT_GT(std::abs(glasses->Position().x), 3) << "off screen while the parcel is opened";
    ASSERT_TRUE(ReadUntil(h, [&] { return scene->GameRunning; }, 30));
    double start = h.Time();
    eng::AudioSource* sfx = AudioHandler::Instance->SfxPlayer;
    ASSERT_NE(sfx, nullptr);
    ASSERT_TRUE(h.RunUntil([&] { return sfx->OneShotsPlaying() > 0; }, 1));
    EXPECT_NEAR(h.Time() - start, 0.25, 0.1);
    h.RunFor(1.05 - (h.Time() - start));
    EXPECT_NEAR(glasses->Position().x, 0, 1e-3);
    EXPECT_NEAR(glasses->Position().y, 0, 1e-3);
    const std::string& firstWin = scene->IntroOutro->OutroWinText.front();
    ASSERT_TRUE(h.WaitForText(firstWin, 4));
    EXPECT_FALSE(h.Screenshot("days_glasses.png").empty());
}

// A TV picture leaves through the noise, and the next scene's intro takes the noise away.
TEST(DayPlay, TvPictureLeavesThroughTheNoise) {
    GameHarness h(SceneList({"scenes/title.json", "scenes/day_4_news.json", "scenes/day_5_card.json"}));
    ASSERT_TRUE(h.Loaded());
    h.RunFor(1.5);
    EXPECT_FALSE(h.Screenshot("days_news.png").empty());
    ASSERT_NE(NoiseScreen::Instance, nullptr);
    bool noisyChange = false;
    ASSERT_TRUE(ReadUntil(
        h,
        [&] {
            if (Current() == 2 && !noisyChange) noisyChange = NoiseScreen::Instance->Active;
            return Current() == 2;
        },
        30));
    EXPECT_TRUE(noisyChange) << "the next scene starts behind the noise";
    ASSERT_TRUE(h.RunUntil([] { return !NoiseScreen::Instance->Active; }, 1));
    // The card of the next day is a checkpoint.
    EXPECT_TRUE(h.RunUntilLog("GAME SAVED at DayFiveCard", 2));
    EXPECT_FALSE(h.Screenshot("days_card.png").empty());
}

// Every day scene, in list order, read at a reader's pace: each one starts, ends by itself and
// takes between 5 and 15 s of game time (fades, typing, reading, slides and the light's tap).
TEST(DayPlay, EveryDaySceneReadsInAFewSeconds) {
    std::vector<std::string> games = {"scenes/title.json"};
    std::vector<std::string> names;
    for (auto& e : days_test::FullOrder()) {
        if (e.file.rfind("day_", 0) != 0) continue;
        nlohmann::json scene = days_test::ReadJson("scenes/" + e.file);
        // A day card is a credit page: no mini-game start to time it by.
        if (days_test::Component(scene, "Cutscene_Credits").is_object()) continue;
        games.push_back("scenes/" + e.file);
        names.push_back(scene.value("name", ""));
    }
    games.push_back(kStandIn);
    GameHarness h(SceneList(games));
    ASSERT_TRUE(h.Loaded());
    int last = int(games.size()) - 1;
    ASSERT_TRUE(ReadUntil(h, [&] { return Current() == last && h.LogContains("StandIn = STARTED"); },
                          20.0 * double(names.size())))
        << "stuck at scene " << Current();
    std::vector<double> starts;
    for (auto& n : names) {
        double t = h.LogTime(n + " = STARTED");
        EXPECT_GE(t, 0) << n << " never started";
        starts.push_back(t);
    }
    starts.push_back(h.LogTime("StandIn = STARTED"));
    double total = 0;
    for (size_t i = 0; i < names.size(); ++i) {
        double took = starts[i + 1] - starts[i];
        total += took;
        std::printf("%5.1f s  %s\n", took, names[i].c_str());
        EXPECT_GE(took, 5) << names[i];
        EXPECT_LE(took, 15) << names[i];
    }
    std::printf("the %zu day scenes take %.0f s at a reader's pace\n", names.size(), total);
    EXPECT_LT(total, 9 * 60) << "the cutscenes leave room for the mini-games in a 25-40 minute play";
}

// The bot plays the proposed list from the title through every scene to the end screen, saving at
// the day cards, and comes back to the title.
TEST(DayPlay, TheBotPlaysTheWholeProposedList) {
    std::vector<std::string> games;
    std::vector<std::string> names;
    for (auto& e : days_test::FullOrder()) {
        games.push_back("scenes/" + e.file);
        // A credit card is no mini-game and logs no start; the scene after it shows it was left.
        nlohmann::json scene = days_test::ReadJson(games.back());
        bool card = days_test::Component(scene, "Cutscene_Credits").is_object();
        names.push_back(card ? "" : scene.value("name", ""));
    }
    GameHarness::Config c = SceneList(games, 0);
    c.autoplay = AutoplayMode::Skip;
    GameHarness h(c);
    ASSERT_TRUE(h.Loaded());
    ASSERT_TRUE(h.RunUntilLog("EndScreen = STARTED", 1800)) << "stuck at scene " << Current();
    int from = 0;
    for (size_t i = 1; i < names.size(); ++i) {
        if (names[i].empty()) continue;
        int at = h.LogIndex(names[i] + " = STARTED", from);
        EXPECT_GE(at, 0) << "scene " << i << " (" << names[i] << ") did not start in order";
        if (at >= 0) from = at;
    }
    for (const char* card : {"DayThreeCard", "DayFourCard", "DayFiveCard", "DaySixCard"})
        EXPECT_TRUE(h.LogContains(std::string("GAME SAVED at ") + card)) << card;
    ASSERT_TRUE(h.RunUntil([] { return TitleScreen::Instance != nullptr; }, 120));
    EXPECT_EQ(Current(), 0);
}

// A day's card is a page like those of days one and two: a black screen, the page typed in red, a
// save before it, and the next click goes on.
TEST(DayPlay, DayCardsArePagesLikeTheFirstDays) {
    GameHarness h(SceneList({"scenes/title.json", "scenes/day_3_card.json", kStandIn}));
    ASSERT_TRUE(h.Loaded());
    ASSERT_TRUE(h.RunUntilLog("GAME SAVED at DayThreeCard", 2));
    ASSERT_TRUE(h.RunUntilLog("Hej då", 10));
    eng::Camera* cam = eng::Camera::Main();
    ASSERT_NE(cam, nullptr);
    EXPECT_TRUE(SameColor(cam->backgroundColor, Colors::Black));
    EXPECT_FALSE(h.Screenshot("days_card_3.png").empty());
    ASSERT_TRUE(ReadUntil(h, [] { return Current() == 2; }, 10));
}

// Pictures of the scenes whose lines or art were rewritten to agree, each with its first line
// typed out (the text box over the art), for a reader to look at beside the lines.
TEST(DayPlay, PicturesOfTheRewrittenScenes) {
    const char* scenes[] = {
        "alarmclock_day", "door_home", "bicycle_work", "cashmachine_teach", "story_colleague",
        "paper_office", "printer_glasses", "tv_evening", "day_2_glasses", "day_2_office",
        "printer_counter", "story_catshop", "photo_cat",
        "cashmachine_remember", "day_3_desk", "printer_love", "day_4_colleague",
        "day_4_news", "day_5_flat", "story_catshop_bug", "day_5_office", "day_5_window",
        "tv_bugshow", "day_6_pills",
    };
    for (const char* name : scenes) {
        SCOPED_TRACE(name);
        GameHarness h(SceneList({"scenes/title.json", std::string("scenes/") + name + ".json", kStandIn}));
        ASSERT_TRUE(h.Loaded());
        nlohmann::json io = days_test::Component(days_test::ReadJson(std::string("scenes/") + name + ".json"),
                                                 "StandandardIntroOutro");
        ASSERT_TRUE(io.is_object());
        ASSERT_TRUE(h.WaitForText(io["IntroText"][0].get<std::string>(), 10)) << "the first line typed out";
        EXPECT_FALSE(h.Screenshot(std::string("lines_") + name + ".png").empty());
    }
}
