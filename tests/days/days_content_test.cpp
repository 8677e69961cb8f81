// The day cutscenes as content: every template loads, its lines fit the text box and read in a few
// seconds, its flags make a scene that can end, and the proposed full scene list puts every scene
// where the story and the music themes want it.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "days/days_test_util.h"
#include "engine/content/content.h"
#include "engine/render/text.h"
#include "services/audio_handler.h"
#include "services/text_handler.h"

using days_test::BoxRows;
using days_test::Component;
using days_test::DayScenes;
using days_test::ReadJson;

namespace {

constexpr size_t kMaxIntroLines = 4;
constexpr int kMaxBoxLines = 3;  // more and the box covers the picture

}  // namespace

// Each day scene: loads without a content error, is a cutscene with 1-4 intro lines that fit the
// box in at most three rows and quotes only whole voiced lines (how long they take to read is
// measured by playing them).
TEST(DayContent, EveryDaySceneLoadsAndItsLinesFitTheBox) {
    GameHarness h;
    ASSERT_TRUE(h.Loaded());
    h.Step(2);  // the canvas lays the text box out
    eng::Content* content = h.engine().Module<eng::Content>();
    ASSERT_NE(content, nullptr);
    ASSERT_NE(TextHandler::Instance, nullptr);
    eng::Text* text = TextHandler::Instance->GetComponent<eng::Text>();
    ASSERT_NE(text, nullptr);
    ASSERT_EQ(BoxRows(text, "Short."), 1);
    ASSERT_GT(BoxRows(text, "A line far too long for the box, that goes on and on about the grey carpet, the "
                            "grey light and the colleague who types."), kMaxBoxLines)
        << "the measure must see a long line";

    auto files = DayScenes();
    // The chores are played now; what is left are the cards, rooms and pictures between them.
    EXPECT_GE(files.size(), 15u);
    EXPECT_LE(files.size(), 45u);
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        try {
            EXPECT_NE(content->Load(file), nullptr);
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
            continue;
        }
        nlohmann::json scene = ReadJson(file);
        ASSERT_TRUE(scene.is_object()) << "not JSON";
        // A day's card is a credit page, in the style of the first two days' pages.
        nlohmann::json card = Component(scene, "Cutscene_Credits");
        if (card.is_object()) {
            EXPECT_TRUE(card.value("Checkpoint", false)) << "a day card saves the day";
            auto pages = card.value("Credits", nlohmann::json::array());
            EXPECT_EQ(pages.size(), 1u);
            for (auto& p : pages) EXPECT_FALSE(p.get<std::string>().empty());
            continue;
        }
        nlohmann::json io = Component(scene, "StandandardIntroOutro");
        ASSERT_TRUE(io.is_object()) << "no StandandardIntroOutro";
        EXPECT_TRUE(Component(scene, "CutScene").is_object() || Component(scene, "CutScene_TV").is_object())
            << "a day scene is a cutscene";

        auto intro = io.value("IntroText", nlohmann::json::array());
        EXPECT_GE(intro.size(), 1u);
        EXPECT_LE(intro.size(), kMaxIntroLines);
        for (const char* key : {"IntroText", "OutroWinText"}) {
            for (auto& l : io.value(key, nlohmann::json::array())) {
                std::string line = l.get<std::string>();
                EXPECT_FALSE(line.empty()) << key;
                EXPECT_LE(BoxRows(text, line), kMaxBoxLines) << key << ": " << line;
                EXPECT_EQ(std::count(line.begin(), line.end(), '"') % 2, 0) << "unbalanced quote: " << line;
                // A voiced line must start with its quote, or the text box types it as narration.
                if (line.find('"') != std::string::npos) {
                    EXPECT_EQ(line.front(), '"') << line;
                }
            }
        }
    }
}

// The flags that decide how a cutscene ends need their partners: a roach room its roach template,
// an amount and the light's sound; the glasses their fanfare; an animation its frames.
TEST(DayContent, FlagsComeWithWhatTheyNeed) {
    int roachRooms = 0, slides = 0, glasses = 0, noise = 0, checkpoints = 0;
    for (const std::string& file : DayScenes()) {
        SCOPED_TRACE(file);
        nlohmann::json scene = ReadJson(file);
        if (Component(scene, "Cutscene_Credits").is_object()) {
            checkpoints += Component(scene, "Cutscene_Credits").value("Checkpoint", false);
            continue;
        }
        nlohmann::json cut = Component(scene, "CutScene");
        if (!cut.is_object()) cut = Component(scene, "CutScene_TV");
        ASSERT_TRUE(cut.is_object());
        EXPECT_TRUE(cut.contains("BackgroundColor")) << "the camera keeps the last scene's colour otherwise";
        if (cut.value("Animated", false)) {
            EXPECT_GE(cut.value("Sprites", nlohmann::json::array()).size(), 2u);
            EXPECT_TRUE(Component(scene, "SpriteRenderer").is_object()) << "frames need the root's renderer";
        }
        if (cut.value("Roaches", false)) {
            ++roachRooms;
            EXPECT_GT(cut.value("RoachAmount", 0), 0);
            EXPECT_FALSE(cut.value("Cockroach", "").empty());
            EXPECT_FALSE(cut.value("Shock", "").empty());
            EXPECT_FALSE(cut.value("MoveColleagueIn", false) || cut.value("MoveGlassesIn", false))
                << "a roach room would end twice";
        }
        if (cut.value("MoveColleagueIn", false)) ++slides;
        if (cut.value("MoveGlassesIn", false)) {
            ++glasses;
            EXPECT_FALSE(cut.value("Fanfare", "").empty());
        }
        if (cut.value("Board", false)) {
            EXPECT_FALSE(cut.value("Background", "").empty());
        }
        if (cut.value("Checkpoint", false)) ++checkpoints;
        if (Component(scene, "StandandardIntroOutro").value("NoiseOutro", false)) ++noise;
    }
    EXPECT_GE(roachRooms, 3);
    EXPECT_GE(slides, 2);
    EXPECT_EQ(glasses, 1) << "the glasses arrive once";
    EXPECT_GE(noise, 1) << "the knife and the scope end in noise in their own scenes now";
    EXPECT_GE(checkpoints, 4);
}

// The scene list root.json plays: scene numbers 0-65, title first, final scene and end screen last,
// every day scene once, every listed file present, the mini-game variants in story order and the
// day scenes inside their music theme's range.
TEST(DayContent, TheFullSceneListIsComplete) {
    auto order = days_test::FullOrder();
    ASSERT_EQ(order.size(), 66u);
    std::map<std::string, std::vector<int>> at;
    for (size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(order[i].number, int(i)) << "line " << i + 1;
        at[order[i].file].push_back(int(i));
    }
    EXPECT_EQ(order[0].file, "title.json");
    EXPECT_EQ(order[64].file, "final.json");
    EXPECT_EQ(order[65].file, "endscreen.json");

    for (auto& [file, numbers] : at) {
        EXPECT_TRUE(std::filesystem::exists(days_test::ContentPath("scenes/" + file))) << file;
        if (file != "alarmclock_day.json") {
            EXPECT_EQ(numbers.size(), 1u) << file << " appears more than once";
        }
    }
    for (const std::string& day : DayScenes()) {
        std::string file = day.substr(std::string("scenes/").size());
        EXPECT_EQ(at.count(file), 1u) << file << " is not in the list";
    }

    auto first = [&](const std::string& f) { return at.count(f) ? at[f].front() : -1; };
    EXPECT_LT(first("pill_easy.json"), first("pill_medium.json"));
    EXPECT_LT(first("pill_medium.json"), first("pill_hard.json"));
    EXPECT_LT(first("cashmachine_teach.json"), first("cashmachine_remember.json"));
    EXPECT_LT(first("printer_glasses.json"), first("day_2_glasses.json")) << "ordered before they arrive";
    EXPECT_LT(first("story_catshop.json"), first("catshop.json"));
    EXPECT_LT(first("catchoker.json"), first("story_catshop_bug.json")) << "the empty cage comes after";
    EXPECT_EQ(first("alarmclock_otherbeep.json"), 27);
    EXPECT_NEAR(first("alarmclock_lastday.json"), 60, 3);
    EXPECT_LE(first("ventilation.json"), 26);

    // Day 3 lives in theme 1, day 4 in theme 2, days 5 and 6 in theme 3. The card that opens
    // day 3 sits on the last scene of theme 0, so the harder music starts with the harder morning.
    const std::map<char, int> themeOfDay = {{'1', 0}, {'2', 0}, {'3', 1}, {'4', 2}, {'5', 3}, {'6', 3}};
    for (size_t i = 0; i < order.size(); ++i) {
        const std::string& f = order[i].file;
        if (f.rfind("day_", 0) != 0 || f == "day_3_card.json") continue;
        EXPECT_EQ(AudioHandler::ThemeIndexFor(int(i)), themeOfDay.at(f[4])) << f << " at " << i;
    }

    // Each day's first scene of its own is a checkpoint (days 1 and 2 open with an alarm clock).
    std::set<char> seen;
    for (size_t i = 0; i < order.size(); ++i) {
        const std::string& f = order[i].file;
        if (f.rfind("day_", 0) != 0 || !seen.insert(f[4]).second || f[4] < '3') continue;
        nlohmann::json scene = ReadJson("scenes/" + f);
        nlohmann::json cut = Component(scene, "CutScene");
        if (!cut.is_object()) cut = Component(scene, "Cutscene_Credits");
        EXPECT_TRUE(cut.value("Checkpoint", false)) << f << " opens day " << f[4];
    }
}
