// One cast: the man, the colleague and the roach are drawn once, under art/cast/, and every scene
// that shows them places those parts. The man wears his glasses from the scene they arrive in on,
// and never before; the colleague keeps his shirt and tie after the turn; the cat shop holds one
// grey cat among cats of other coats.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/asset_reader.h"
#include "engine/content/fields.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/svg_parts.h"
#include "harness/game_harness.h"
#include "minigames/catshop/catshop_cage.h"
#include "minigames/catshop/catshop_container.h"
#include "minigames/catshop/catshop_game.h"
#include "minigames/sniper/sniper_game.h"
#include "minigames/sniper/sniper_game_windows.h"

namespace {

const std::string kContent = DD_CONTENT_DIR;

nlohmann::json ReadJson(const std::string& rel) {
    std::ifstream in(kContent + "/" + rel);
    EXPECT_TRUE(in) << rel;
    return nlohmann::json::parse(in, nullptr, false);
}

// The scene list the game plays, from root.json.
std::vector<std::string> Games() {
    std::vector<std::string> out;
    nlohmann::json root = ReadJson("root.json");
    std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& j) {
        if (j.is_object()) {
            if (j.contains("Games") && j["Games"].is_array() && out.empty())
                for (const auto& g : j["Games"]) out.push_back(g.get<std::string>());
            for (const auto& [k, v] : j.items()) walk(v);
        } else if (j.is_array()) {
            for (const auto& v : j) walk(v);
        }
    };
    walk(root);
    return out;
}

// Every picture a template names, also through the templates it names.
void PicturesOf(const std::string& rel, std::set<std::string>& pictures, std::set<std::string>& seen) {
    if (!seen.insert(rel).second) return;
    std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& j) {
        if (j.is_string()) {
            const std::string s = j.get<std::string>();
            if (s.size() > 4 && s.ends_with(".svg")) pictures.insert(s);
            if (s.starts_with("templates/") && s.ends_with(".json")) PicturesOf(s, pictures, seen);
        } else if (j.is_structured()) {
            for (const auto& v : j) walk(v);
        }
    };
    walk(ReadJson(rel));
}

// The part files a picture is composed of (content paths), by the engine's own composer.
std::set<std::string> PartsOf(const std::string& picture) {
    std::set<std::string> parts;
    const std::string prefix = kContent + "/";
    eng::ComposeSvg(eng::AssetReader::Read(prefix + picture), prefix + picture, [&](const std::string& full) {
        parts.insert(full.substr(prefix.size()));
        return eng::AssetReader::Read(full);
    });
    return parts;
}

struct Scene {
    std::string path;
    // picture -> the parts it places
    std::map<std::string, std::set<std::string>> pictures;
    bool Shows(const std::string& part) const {
        return std::any_of(pictures.begin(), pictures.end(), [&](const auto& p) { return p.second.count(part) > 0; });
    }
    // The pictures that place `part`.
    std::vector<std::string> With(const std::string& part) const {
        std::vector<std::string> out;
        for (const auto& [pic, parts] : pictures)
            if (parts.count(part)) out.push_back(pic);
        return out;
    }
};

Scene Load(const std::string& path) {
    Scene s{path, {}};
    std::set<std::string> pictures, seen;
    PicturesOf(path, pictures, seen);
    for (const auto& p : pictures) s.pictures[p] = PartsOf(p);
    return s;
}

const std::string kManHead = "art/cast/man/head.svg";
const std::string kManSide = "art/cast/man/profile.svg";
const std::string kGlasses = "art/cast/man/glasses.svg";
const std::string kSideGlasses = "art/cast/man/profile_glasses.svg";
const std::string kColleagueHead = "art/cast/colleague/skull.svg";
const std::string kColleagueShirt = "art/cast/colleague/shirt.svg";
const std::string kColleagueStanding = "art/cast/colleague/standing.svg";
const std::string kRoachHead = "art/cast/roach/head.svg";
const std::string kRoachBody = "art/cast/roach/body.svg";

// The man is drawn from his parts wherever he is seen; his glasses are on him in every picture of
// him from the day they arrive, and in none before it (the order is root.json's).
TEST(Cast, TheManWearsHisGlassesFromTheDayTheyArrive) {
    const std::vector<std::string> games = Games();
    auto arrive = std::find(games.begin(), games.end(), "scenes/day_2_glasses.json");
    ASSERT_NE(arrive, games.end());
    const std::set<std::string> showHim = {
        "scenes/pill_easy.json",    "scenes/bicycle_work.json",  "scenes/pill_medium.json",
        "scenes/eating_kiosk.json", "scenes/pill_hard.json",     "scenes/focus_wakeup.json",
        "scenes/photo_selfie.json", "scenes/bicycle_home.json",  "scenes/focus_sleep.json",
        "scenes/final.json",        "scenes/bugeyed_swarm.json", "scenes/bugeyed_clear.json",
    };
    std::set<std::string> found;
    for (auto it = games.begin(); it != games.end(); ++it) {
        if (it->empty()) continue;
        Scene s = Load(*it);
        const bool after = it > arrive;
        for (const std::string& head : {kManHead, kManSide}) {
            for (const std::string& pic : s.With(head)) {
                found.insert(*it);
                const auto& parts = s.pictures[pic];
                bool glasses = parts.count(head == kManHead ? kGlasses : kSideGlasses) > 0;
                EXPECT_EQ(glasses, after) << *it << ": " << pic << (after ? " has no glasses" : " has glasses too soon");
            }
        }
    }
    for (const auto& scene : showHim) EXPECT_TRUE(found.count(scene)) << scene << " does not draw the man from his parts";
    // The glasses he unpacks and the pair he picks on the shop's screen are the ones he wears.
    EXPECT_TRUE(Load("scenes/day_2_glasses.json").Shows(kGlasses));
    EXPECT_TRUE(PartsOf("art/printer/glasses/right.svg").count(kGlasses));
}

// The colleague has one face and one shirt in every scene before the turn; after it the same
// shirt and tie carry the roach's head.
TEST(Cast, TheColleagueIsOneManAndThenOneRoach) {
    struct Case {
        std::string scene;
        bool human, turned;
    } cases[] = {
        {"scenes/story_colleague.json", true, false}, {"scenes/day_2_office.json", true, false},
        {"scenes/flow_office.json", true, false},     {"scenes/spy.json", true, true},
        {"scenes/day_4_colleague.json", true, true},  {"scenes/stab_colleague.json", true, false},
        {"scenes/day_5_office.json", false, true},    {"scenes/stab_roach.json", false, true},
    };
    for (const auto& c : cases) {
        Scene s = Load(c.scene);
        EXPECT_EQ(s.Shows(kColleagueHead), c.human) << c.scene;
        bool turned = false;
        for (const auto& [pic, parts] : s.pictures) {
            bool clothes = parts.count(kColleagueShirt) || parts.count(kColleagueStanding);
            if (parts.count(kColleagueHead)) {
                EXPECT_TRUE(clothes) << c.scene << ": " << pic << " lost his shirt";
            }
            if (parts.count(kRoachHead)) {
                EXPECT_TRUE(clothes) << c.scene << ": " << pic << " is a roach without his shirt";
                turned = true;
            }
        }
        EXPECT_EQ(turned, c.turned) << c.scene;
    }
}

// The roach of the title is the roach everywhere: what walks is its body, what stands in a window,
// behind a counter or in a uniform wears its head.
TEST(Cast, EveryRoachIsTheTitlesRoach) {
    struct Case {
        std::string scene, part;
    } cases[] = {
        {"scenes/flow_title.json", kRoachBody},       {"scenes/bugeyed_swarm.json", kRoachBody},
        {"scenes/reportwriting_bugs.json", kRoachBody}, {"scenes/story_catshop_bug.json", kRoachHead},
        {"scenes/tv_bugshow.json", kRoachBody},     {"scenes/day_3_desk.json", kRoachBody},
        {"scenes/final.json", kRoachHead},
        {"scenes/sniper_bugs.json", kRoachHead},      {"scenes/sniper_people.json", kRoachHead},
        {"scenes/sniper_police.json", kRoachHead},
    };
    for (const auto& c : cases) EXPECT_TRUE(Load(c.scene).Shows(c.part)) << c.scene << " lacks " << c.part;
}

// One television in the flat, whatever it shows: the evening's chore and every news picture are
// the same set.
TEST(Cast, OneTelevision) {
    for (const char* scene : {"scenes/flow_evening.json", "scenes/tv_evening.json", "scenes/tv_bugshow.json",
                              "scenes/day_4_news.json", "scenes/day_5_news.json"}) {
        Scene s = Load(scene);
        EXPECT_TRUE(s.Shows("art/cast/tv/body.svg")) << scene;
        EXPECT_TRUE(s.Shows("art/cast/tv/bezel.svg")) << scene;
    }
}

// "A woman with a watering can. A man in a vest.": the people at the windows are both of them,
// in turn, not one person in every window.
TEST(Cast, TheWindowsHoldAWomanAndAManInAVest) {
    for (uint64_t seed : {1u, 5u}) {
        SCOPED_TRACE(seed);
        GameHarness h({.scene = "scenes/sniper_people.json", .seed = seed});
        SniperGame* game = h.WaitForGame<SniperGame>();
        ASSERT_NE(game, nullptr);
        ASSERT_TRUE(h.RunUntil([&] { return game->WindowHolder && !game->WindowHolder->Targets.empty(); }, 30));
        std::map<std::string, int> people;
        for (auto& t : game->WindowHolder->Targets)
            if (t && !t->ImABug) ++people[t->myRenderer->sprite->Name()];
        EXPECT_GT(people["human_woman.svg"], 0);
        EXPECT_GT(people["human_vest.svg"], 0);
        EXPECT_EQ(people.size(), 2u);
    }
}

// The clerk says the grey one: the cat in the told cage is the only grey cat of the row, the
// others wear other coats, and most cages stand empty.
TEST(Cast, TheCatShopHoldsOneGreyCat) {
    for (uint64_t seed : {1u, 7u, 23u}) {
        SCOPED_TRACE(seed);
        GameHarness h({.scene = "scenes/catshop.json", .seed = seed});
        CatshopGame* game = h.WaitForGame<CatshopGame>();
        ASSERT_NE(game, nullptr);
        ASSERT_TRUE(h.RunUntil([&] { return !game->Container->SpawnedCages.empty(); }, 30));
        int cats = 0, grey = 0, empty = 0;
        for (auto& o : game->Container->SpawnedCages) {
            auto* cage = o ? o->GetComponent<Catshop_Cage>() : nullptr;
            ASSERT_NE(cage, nullptr);
            if (!cage->ContainsCat) {
                ++empty;
                continue;
            }
            ++cats;
            auto* r = cage->Cat->GetComponent<eng::SpriteRenderer>();
            ASSERT_TRUE(r && r->sprite);
            bool isGrey = r->sprite->Name() == "cat.svg";
            grey += isGrey;
            EXPECT_EQ(isGrey, cage->CorrectCage) << "cage " << cage->Number << " holds " << r->sprite->Name();
        }
        EXPECT_EQ(grey, 1);
        EXPECT_GT(cats, 1) << "other cats to tell it from";
        EXPECT_GT(empty, cats) << "most cages are empty";
    }
}

}  // namespace
