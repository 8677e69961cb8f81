// The game in more than one language: tables with the same keys and places, every key content
// names in every table, the fonts drawing every letter, the language chosen as a player expects, the
// pause panel in the chosen words, and the chores whose words are the play won in German by the bot.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

#include "engine/content/content.h"
#include "engine/render/rect_transform.h"
#include "engine/render/text.h"
#include "game_flow/intro_outro.h"
#include "harness/bot_verdict.h"
#include "harness/line_tables.h"
#include "minigames/catshop/catshop_game.h"
#include "minigames/focus/focus_game.h"
#include "services/options.h"
#include "services/pause_menu.h"

namespace {

namespace fs = std::filesystem;
using line_tables::Table;

const std::vector<std::string> kShipped = {"en", "de"};

std::set<std::string> Places(const std::string& line) {
    std::set<std::string> out;
    static const std::regex place(R"(\{([a-z]+)\})");
    for (auto it = std::sregex_iterator(line.begin(), line.end(), place); it != std::sregex_iterator(); ++it)
        out.insert((*it)[1]);
    return out;
}

// Every "@key" a content file names, with the file.
std::map<std::string, std::string> KeysContentNames() {
    std::map<std::string, std::string> keys;
    std::function<void(const nlohmann::json&, const std::string&)> walk = [&](const nlohmann::json& v,
                                                                              const std::string& file) {
        if (v.is_string()) {
            const std::string& s = v.get_ref<const std::string&>();
            if (s.size() > 1 && s[0] == '@' && s[1] != '@') keys.emplace(s.substr(1), file);
        } else if (v.is_array() || v.is_object()) {
            for (auto& x : v) walk(x, file);
        }
    };
    for (const char* dir : {"", "scenes", "templates"}) {
        for (auto& e : fs::directory_iterator(fs::path(DD_CONTENT_DIR) / dir)) {
            if (e.path().extension() != ".json") continue;
            std::ifstream in(e.path());
            walk(nlohmann::json::parse(in, nullptr, false), e.path().filename().string());
        }
    }
    return keys;
}

// The code points of a UTF-8 line.
std::vector<uint32_t> CodePoints(const std::string& s) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        uint32_t cp = n == 1 ? c : c & (0x3F >> (n - 1));
        for (int k = 1; k < n && i + size_t(k) < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + size_t(k)]) & 0x3F);
        out.push_back(cp);
        i += size_t(n);
    }
    return out;
}

}  // namespace

// A translator's table has every key of the English one, no other, each with a line and the same
// places for what play fills in; and there are enough of them to be the whole game.
TEST(LineTables, EveryTableHasTheSameKeysAndPlaces) {
    const Table en = line_tables::ReadShipped("en");
    ASSERT_GE(en.size(), 150u) << "the game's lines are in the table";
    for (const std::string& lang : kShipped) {
        SCOPED_TRACE(lang);
        const Table t = line_tables::ReadShipped(lang);
        for (auto& [key, line] : en) {
            auto it = t.find(key);
            if (it == t.end()) {
                ADD_FAILURE() << "text/" << lang << ".json has no " << key;
                continue;
            }
            EXPECT_FALSE(it->second.empty()) << key;
            EXPECT_EQ(Places(it->second), Places(line)) << key << ": \"" << it->second << "\"";
        }
        for (auto& [key, line] : t) EXPECT_TRUE(en.count(key)) << "text/" << lang << ".json has " << key << ", English has not";
    }
}

// Every key content names is in the tables, and every line of the tables is shown somewhere.
TEST(LineTables, ContentNamesEveryKeyAndNoOther) {
    const auto named = KeysContentNames();
    const Table en = line_tables::ReadShipped("en");
    for (auto& [key, file] : named) EXPECT_TRUE(en.count(key)) << file << " names " << key;
    for (auto& [key, line] : en) EXPECT_TRUE(named.count(key)) << key << " (\"" << line << "\") is named nowhere";
    EXPECT_GT(named.size(), 150u);
}

// A picture with words in it is named per language too: every path a table gives is a file of the
// content, and a translated table names its own pictures, not the English ones.
TEST(LineTables, EveryPictureATableNamesIsThere) {
    const Table en = line_tables::ReadShipped("en");
    size_t pictures = 0;
    for (const std::string& lang : kShipped) {
        for (auto& [key, line] : line_tables::ReadShipped(lang)) {
            if (line.rfind("art/", 0) != 0) continue;
            ++pictures;
            EXPECT_TRUE(fs::is_regular_file(fs::path(DD_CONTENT_DIR) / line)) << lang << " " << key << ": " << line;
            if (lang != "en") {
                EXPECT_NE(line, en.at(key)) << lang << " " << key << " shows the English words";
            }
        }
    }
    EXPECT_GE(pictures, 12u) << "the title's buttons in both languages";
}

// Each shipped font draws every letter of every table, and of the pseudo-language's accents.
TEST(LineTables, TheFontsHaveEveryLetter) {
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    size_t fonts = 0;
    for (auto& e : fs::directory_iterator(fs::path(DD_CONTENT_DIR) / "fonts")) {
        if (e.path().extension() != ".ttf") continue;
        ++fonts;
        TTF_Font* font = TTF_OpenFont(e.path().string().c_str(), 24);
        ASSERT_NE(font, nullptr) << e.path() << ": " << TTF_GetError();
        for (const std::string& lang : line_tables::Languages()) {
            std::set<uint32_t> missing;
            for (auto& [key, line] : line_tables::Of(lang))
                for (uint32_t cp : CodePoints(line))
                    if (cp != '\n' && !TTF_GlyphIsProvided32(font, cp)) missing.insert(cp);
            EXPECT_TRUE(missing.empty()) << e.path().filename() << " lacks " << missing.size() << " letters of " << lang
                                         << ", the first U+" << std::hex << (missing.empty() ? 0 : *missing.begin());
        }
        TTF_CloseFont(font);
    }
    TTF_Quit();
    EXPECT_GE(fonts, 2u);
}

// The pseudo-language is what it says: longer by two fifths, accented, its places kept.
TEST(LineTables, ThePseudoLanguageIsLongerAndAccented) {
    struct Case {
        std::string line;
    } cases[] = {{"Seven."}, {"The clerk says the grey one is in cage {cage}."}, {"\"Out. Again.\""}, {"He must think of\n{words}."}};
    for (const Case& c : cases) {
        const std::string x = line_tables::Pseudo(c.line);
        EXPECT_GE(CodePoints(x).size(), c.line.size() * 13 / 10) << x;
        EXPECT_NE(x.find("\xc3"), std::string::npos) << x << " has no accent";
        EXPECT_EQ(Places(x), Places(c.line)) << x;
        EXPECT_EQ(x.back(), c.line.back()) << x << " keeps its stop";
    }
}

// A number or a word that play decides goes where the line has its place, every time it is there.
TEST(Languages, FillInPutsTheValueInEveryPlace) {
    struct Case {
        const char* line;
        const char* name;
        const char* value;
        const char* filled;
    } cases[] = {
        {"in cage {cage}.", "cage", "27", "in cage 27."},
        {"Käfig {cage}, sagt er.", "cage", "31", "Käfig 31, sagt er."},
        {"{a} and {a}", "a", "x", "x and x"},
        {"Score: {score}{skipped}", "skipped", "", "Score: {score}"},
        {"no place", "cage", "3", "no place"},
        {"{value}", "value", "{value}", "{value}"},
    };
    for (const Case& c : cases) EXPECT_EQ(eng::FillIn(c.line, c.name, c.value), c.filled) << c.line;
}

// The command line's language first, then the player's choice, then the first of the phone's that
// has a table, else English; a code without a table is passed over.
TEST(Languages, ChoosesTheCommandLineThenTheChoiceThenThePhone) {
    struct Case {
        std::string commandLine, chosen;
        std::vector<std::string> phone;
        std::string expected;
    } cases[] = {
        {"", "", {}, "en"},
        {"", "", {"de_AT", "en_GB"}, "de"},
        {"", "", {"fr_FR", "de"}, "de"},
        {"", "", {"fr", "it"}, "en"},
        {"", "", {"DE-ch"}, "de"},
        {"", "en", {"de_DE"}, "en"},
        {"de", "en", {"en"}, "de"},
        {"fr", "de", {"en"}, "de"},
        {"", "xx", {"de"}, "de"},
    };
    auto has = [](const std::string& code) { return code == "en" || code == "de"; };
    for (const Case& c : cases)
        EXPECT_EQ(Options::ChooseLanguage(c.commandLine, c.chosen, c.phone, has), c.expected)
            << "--lang '" << c.commandLine << "', chosen '" << c.chosen << "'";
}

// In each language the pause panel speaks it, every row inside its own (the
// pseudo-language's longer words too); the language row takes another language for the next
// start, and the next start plays in it.
TEST(Languages, ThePausePanelInEveryLanguage) {
    const std::string settings = (fs::path(DD_TEST_OUT) / "languages_pause.json").string();
    fs::remove(settings);
    fs::remove(Options::PathBeside(settings));
    struct Case {
        std::string lang, resume;
    } cases[] = {{"en", "Resume"}, {"de", "Weiter"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        GameHarness h({.settingsPath = settings, .language = c.lang});
        ASSERT_TRUE(h.Loaded());
        EXPECT_EQ(h.engine().Module<eng::Content>()->Language(), c.lang);
        h.Step(2);
        ASSERT_NE(PauseMenu::Instance, nullptr);
        PauseMenu& menu = *PauseMenu::Instance;
        menu.Open();
        h.Step();
        EXPECT_EQ(menu.Label(PauseMenu::Row::Resume), c.resume);
        ASSERT_TRUE(menu.Shown(PauseMenu::Row::Language));
        eng::RectTransform* row = menu.RowRect(PauseMenu::Row::Resume);
        ASSERT_NE(row, nullptr);
        eng::Text* text = row->object()->GetComponent<eng::Text>();
        ASSERT_NE(text, nullptr);
        for (int r = 0; r < int(PauseMenu::Row::kCount); ++r) {
            const std::string label = menu.Label(PauseMenu::Row(r));
            for (const std::string& shown : {label, c.lang == "en" ? line_tables::Pseudo(label) : label}) {
                text->text = shown;
                EXPECT_LE(text->PreferredHeight(), row->Size().y) << "\"" << shown << "\" spills out of its row";
            }
        }
        // The other language, for the next start.
        menu.Choose(PauseMenu::Row::Language);
        const std::string other = c.lang == "en" ? "de" : "en";
        EXPECT_EQ(Options::Of(h.engine())->Language(), other);
        EXPECT_NE(menu.Label(PauseMenu::Row::Language).find(c.lang == "en" ? "(next start)" : "(ab Neustart)"),
                  std::string::npos)
            << menu.Label(PauseMenu::Row::Language);
        menu.Close();
    }
    // The last choice was English, and a start without --lang takes it.
    GameHarness h({.settingsPath = settings});
    ASSERT_TRUE(h.Loaded());
    EXPECT_EQ(h.engine().Module<eng::Content>()->Language(), "en");
}

// A start without --lang plays in the language the player chose last time.
TEST(Languages, TheChoiceHoldsForTheNextStart) {
    const std::string settings = (fs::path(DD_TEST_OUT) / "languages_choice.json").string();
    fs::remove(settings);
    fs::remove(Options::PathBeside(settings));
    {
        GameHarness h({.settingsPath = settings});
        ASSERT_TRUE(h.Loaded());
        EXPECT_EQ(h.engine().Module<eng::Content>()->Language(), "en") << "a headless start is English";
        Options::Of(h.engine())->SetLanguage("de");
    }
    GameHarness h({.settingsPath = settings});
    ASSERT_TRUE(h.Loaded());
    EXPECT_EQ(h.engine().Module<eng::Content>()->Language(), "de");
    h.Step(2);
    ASSERT_NE(PauseMenu::Instance, nullptr);
    EXPECT_EQ(PauseMenu::Instance->Label(PauseMenu::Row::Quit), "Beenden");
}

// A language content has no table for plays in English, and says why.
TEST(Languages, AnUnknownLanguagePlaysInEnglish) {
    GameHarness h({.language = "fr"});
    ASSERT_TRUE(h.Loaded());
    EXPECT_EQ(h.engine().Module<eng::Content>()->Language(), "en");
    EXPECT_TRUE(h.LogContains("--lang: content has no table text/fr.json; English it is"));
    h.Step(2);
    ASSERT_NE(PauseMenu::Instance, nullptr);
    EXPECT_EQ(PauseMenu::Instance->Label(PauseMenu::Row::Resume), "Resume");
}

// The chores whose words are the play, in German: the line names the cage and the thoughts in the
// table's own order of words, and the bot, reading them as a player does, wins.
TEST(Languages, TheWordChoresAreWonInGerman) {
    struct Chore {
        const char* scene;
        int number;
        const char* name;
    } chores[] = {
        {"scenes/catshop.json", 22, "CatshopGame"},
        {"scenes/focus_wakeup.json", 29, "FocusWakeUp"},
        {"scenes/focus_sleep.json", 37, "FocusSleep"},
    };
    const Table de = line_tables::ReadShipped("de");
    for (const Chore& c : chores) {
        for (uint64_t seed : bot_verdict::kSeeds) {
            SCOPED_TRACE(testing::Message() << c.scene << ", seed " << seed);
            GameHarness h({.scene = c.scene, .sceneNumber = c.number, .seed = seed, .autoplay = AutoplayMode::Real,
                           .language = "de"});
            ASSERT_TRUE(h.Loaded());
            h.Step(2);
            const StandandardIntroOutro* io = nullptr;
            if (CatshopGame::Instance) {
                io = CatshopGame::Instance->IntroOutro;
                ASSERT_NE(io, nullptr);
                EXPECT_EQ(io->IntroText[0], eng::FillIn(de.at("catshop.intro.1"), "cage",
                                                        std::to_string(CatshopGame::Instance->CorrectCage)));
            } else {
                ASSERT_NE(FocusGame::Instance, nullptr);
                io = FocusGame::Instance->IntroOutro;
                ASSERT_NE(io, nullptr);
                EXPECT_EQ(io->IntroText[0].find("{"), std::string::npos) << io->IntroText[0];
                for (const std::string& w : FocusGame::Instance->CorrectWords)
                    EXPECT_NE(io->IntroText[0].find(w), std::string::npos) << w << " in " << io->IntroText[0];
            }
            bot_verdict::Verdict v = bot_verdict::RunUntilVerdict(h, 200, c.name);
            ASSERT_TRUE(v.Came()) << "no verdict";
            EXPECT_TRUE(v.won) << v.line;
        }
    }
}
