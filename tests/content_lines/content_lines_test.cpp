// Every scene the game plays, as content: each line fits the real text box, ends as a sentence and
// never names a key or a mouse a phone does not have; every file a scene names is there; and the
// scenes come in the order the story needs, read from the list the game itself plays.

// GCC 12 sees std::regex's std::function members as maybe uninitialised once the sanitizers inline
// them; they are not.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>

#include "content_lines/content_lines_util.h"
#include "days/days_test_util.h"
#include "engine/render/rect_transform.h"
#include "engine/render/text.h"
#include "services/text_handler.h"

using days_test::BoxRows;
using days_test::ContentPath;
using days_test::ReadJson;
using lines_test::LinesOf;
using lines_test::PlayedScenes;

namespace {

constexpr int kMaxBoxRows = 3;  // more and the box covers the picture

// Scenes whose controller finishes the first intro line when play is set up, and the longest
// ending it can add (the cage number with its full stop). The focus words are measured by the
// focus tests, where the game has drawn them.
const std::map<std::string, std::string> kFinishedAtRuntime = {
    {"CatshopGame", "30."},
    {"FocusGame", ""},
};

std::string RuntimeController(const nlohmann::json& scene) {
    for (auto& [type, tail] : kFinishedAtRuntime)
        if (days_test::Component(scene, type).is_object()) return type;
    return "";
}

bool EndsAsASentence(const std::string& line) {
    std::string s = line;
    while (!s.empty() && (s.back() == '"' || s.back() == ' ')) s.pop_back();
    return !s.empty() && (s.back() == '.' || s.back() == '?' || s.back() == '!');
}

}  // namespace

// The list the tests read is the one the game plays: the title, 64 scenes and the end screen,
// every file present.
TEST(ContentLines, TheSceneListIsTheOneTheGamePlays) {
    auto order = days_test::FullOrder();
    ASSERT_EQ(order.size(), 66u) << "root.json's Games";
    for (auto& e : order) EXPECT_TRUE(std::filesystem::exists(ContentPath("scenes/" + e.file))) << e.file;
    EXPECT_FALSE(std::filesystem::exists(ContentPath("scenes/ORDER_full.txt")))
        << "a second scene list beside root.json drifts from it";
}

// The story is told in this order: a variant that builds on another comes after it, and the day
// cards count up. Each pair is one thing a stranger would trip over if swapped.
TEST(ContentLines, TheStoryComesInOrder) {
    std::map<std::string, int> first;
    for (auto& e : days_test::FullOrder()) first.emplace(e.file, e.number);
    struct Before {
        const char* earlier;
        const char* later;
        const char* why;
    };
    const Before pairs[] = {
        {"story_credits_day1.json", "alarmclock_day.json", "the first day's card opens it"},
        {"pill_easy.json", "pill_medium.json", "the mouth learns to close"},
        {"pill_medium.json", "pill_hard.json", "then the head moves"},
        {"bicycle_work.json", "bicycle_home.json", "the bicycle waits at the office"},
        {"cashmachine_teach.json", "cashmachine_remember.json", "the PIN is taught first"},
        {"printer_glasses.json", "day_2_glasses.json", "ordered before they arrive"},
        {"day_2_glasses.json", "bugeyed_swarm.json", "his glasses take the first ones"},
        {"story_catshop.json", "catshop.json", "the clerk lets him in"},
        {"catshop.json", "photo_cat.json", "the cat is his before its picture"},
        {"photo_cat.json", "catfeed.json", "home with the new cat"},
        {"catfeed.json", "catchoker.json", "the cat lives in the flat a while"},
        {"catchoker.json", "story_catshop_bug.json", "the empty cages come after"},
        {"photo_cat.json", "photo_selfie.json", "fewer replies each time"},
        {"reportwriting_day.json", "reportwriting_bugs.json", "the bugs come later"},
        {"reportwriting_bugs.json", "reportwriting_last.json", "the last report is last"},
        {"focus_wakeup.json", "focus_sleep.json", "morning, then night"},
        {"alarmclock_otherbeep.json", "alarmclock_lastday.json", "the last morning is last"},
        {"story_colleague.json", "spy.json", "the colleague is met before he is watched"},
        {"spy.json", "stab_colleague.json", "the feelers before the knife"},
        {"stab_colleague.json", "day_4_news.json", "the tape on the news is his doing"},
        {"stab_colleague.json", "stab_roach.json", "the knife again"},
        {"bugeyed_swarm.json", "bugeyed_clear.json", "the air clears"},
        {"sniper_bugs.json", "sniper_people.json", "the bugs first"},
        {"sniper_people.json", "day_5_sirens.json", "someone called someone"},
        {"day_5_sirens.json", "sniper_police.json", "the sirens bring the caps"},
        {"tv_evening.json", "tv_bugshow.json", "the TV's picture clears first"},
        {"day_6_card.json", "final.json", "the last day's card"},
        {"final.json", "endscreen.json", "the end screen ends it"},
        {"story_credits_day2.json", "day_3_card.json", "day two before day three"},
        {"day_3_card.json", "day_4_card.json", "day three before day four"},
        {"day_4_card.json", "day_5_card.json", "day four before day five"},
        {"day_5_card.json", "day_6_card.json", "day five before the last day"},
    };
    for (const Before& p : pairs) {
        SCOPED_TRACE(std::string(p.earlier) + " before " + p.later);
        ASSERT_TRUE(first.count(p.earlier)) << p.earlier << " is not played";
        ASSERT_TRUE(first.count(p.later)) << p.later << " is not played";
        EXPECT_LT(first[p.earlier], first[p.later]) << p.why;
    }
}

// Every line of every played scene, measured with the shipped font in the real text box: a boxed
// line takes at most three rows and ends as a sentence; a credit page fits the text's rectangle.
TEST(ContentLines, EveryLineFitsItsBox) {
    GameHarness h;
    ASSERT_TRUE(h.Loaded());
    h.Step(2);  // the canvas lays the text box out
    ASSERT_NE(TextHandler::Instance, nullptr);
    eng::Text* text = TextHandler::Instance->GetComponent<eng::Text>();
    ASSERT_NE(text, nullptr);
    auto* rect = text->object()->GetComponent<eng::RectTransform>();
    ASSERT_NE(rect, nullptr);
    ASSERT_EQ(BoxRows(text, "Short."), 1);
    ASSERT_GT(BoxRows(text, "He takes the small white pill again and again. He takes the small white pill again "
                            "and again. He takes the small white pill again and again."),
              kMaxBoxRows)
        << "the measure must see a long line";

    size_t lines = 0;
    for (const std::string& file : PlayedScenes()) {
        SCOPED_TRACE(file);
        nlohmann::json scene = ReadJson("scenes/" + file);
        ASSERT_TRUE(scene.is_object()) << "not JSON";
        std::string runtime = RuntimeController(scene);
        for (const lines_test::Line& l : LinesOf(scene)) {
            ++lines;
            EXPECT_FALSE(l.text.empty()) << l.where;
            if (!l.boxed) {
                if (l.where.find("Cutscene_Credits") == std::string::npos) continue;
                std::string kept = text->text;
                text->text = l.text;
                EXPECT_LE(text->PreferredHeight(), rect->Size().y) << l.where << ": " << l.text;
                text->text = kept;
                continue;
            }
            bool finishedLater = !runtime.empty() && l.where.find("IntroText[0]") != std::string::npos;
            std::string shown = finishedLater ? l.text + kFinishedAtRuntime.at(runtime) : l.text;
            EXPECT_LE(BoxRows(text, shown), kMaxBoxRows) << l.where << ": " << shown;
            if (!finishedLater) {
                EXPECT_TRUE(EndsAsASentence(l.text)) << l.where << ": \"" << l.text << "\" has no full stop";
            }
            EXPECT_EQ(std::count(l.text.begin(), l.text.end(), '"') % 2, 0) << l.where << ": unbalanced quote";
        }
    }
    EXPECT_GT(lines, 300u) << "the walk must find the lines";
}

// No line a phone shows asks for a key, a mouse button or a click: the player has a screen to touch,
// and sensors. (The mouse on the office desk is a thing in the picture, dragged like any other.)
TEST(ContentLines, NoLineNamesAKeyOrAMouse) {
    struct Word {
        const char* pattern;
        const char* why;
    };
    const Word words[] = {
        {R"(\bclick)", "a phone is tapped"},
        {R"(\bmouse (button|wheel|drag))", "no mouse on a phone"},
        {R"(\b(right|left|middle) button\b)", "no mouse buttons on a phone"},
        {R"(\barrow keys?\b)", "no arrow keys on a phone"},
        {R"(\bspace ?(bar|key)\b|\bpress(es)? space\b)", "no space bar on a phone"},
        {R"(\b(return|enter|escape|esc) key\b|\bpress(es)? (return|enter|escape)\b)", "no such key on a phone"},
        {R"(\b(cursor|desktop|keyboard shortcut)\b)", "a phone has none"},
        {R"(\byou (press|tap|drag|tilt|turn)\b)", "the narration speaks of him, never to the player"},
    };
    std::vector<std::string> files = {"root.json"};
    for (const std::string& f : PlayedScenes()) files.push_back("scenes/" + f);
    size_t seen = 0;
    for (const std::string& file : files) {
        nlohmann::json scene = ReadJson(file);
        ASSERT_TRUE(scene.is_object()) << file;
        for (const lines_test::Line& l : LinesOf(scene)) {
            ++seen;
            for (const Word& w : words) {
                EXPECT_FALSE(std::regex_search(l.text, std::regex(w.pattern, std::regex::icase)))
                    << file << " " << l.where << ": \"" << l.text << "\" (" << w.why << ")";
            }
        }
    }
    EXPECT_GT(seen, 300u);
}

// Every picture, sound, font and template a played scene names is in the content, and so is every
// file the templates it spawns name in turn.
TEST(ContentLines, EveryFileASceneNamesExists) {
    static const std::regex asset(R"(^(art|audio|fonts|templates|scenes)/)");
    static const std::regex extension(R"(\.(svg|png|wav|ogg|ttf|json)$)");
    std::vector<std::string> todo = {"root.json"};
    for (const std::string& f : PlayedScenes()) todo.push_back("scenes/" + f);
    std::set<std::string> done;
    size_t named = 0;
    while (!todo.empty()) {
        std::string file = todo.back();
        todo.pop_back();
        if (!done.insert(file).second) continue;
        nlohmann::json scene = ReadJson(file);
        ASSERT_TRUE(scene.is_object()) << file << " is not JSON";
        lines_test::EachString(scene, file, [&](const std::string& where, const std::string& s) {
            bool looksLikeAFile = std::regex_search(s, asset) || std::regex_search(s, extension);
            if (!looksLikeAFile) return;
            ++named;
            EXPECT_TRUE(std::regex_search(s, asset) && std::regex_search(s, extension))
                << where << ": \"" << s << "\" is no content file name";
            EXPECT_TRUE(std::filesystem::is_regular_file(ContentPath(s))) << where << ": " << s << " is missing";
            if (s.size() > 5 && s.substr(s.size() - 5) == ".json" && std::filesystem::is_regular_file(ContentPath(s)))
                todo.push_back(s);
        });
    }
    EXPECT_GT(named, 200u) << "the walk must find the scenes' files";
    EXPECT_GT(done.size(), 66u) << "the templates the scenes spawn are walked too";
}
