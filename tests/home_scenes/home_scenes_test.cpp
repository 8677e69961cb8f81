// The scenes of the home and street chores (paper pile, door, eating, bicycle, photo) as content:
// each loads, sits in the scene list, and every line it types fits the text box in three rows.
#include <gtest/gtest.h>

#include "days/days_test_util.h"
#include "engine/content/content.h"
#include "engine/render/text.h"
#include "harness/game_harness.h"
#include "services/text_handler.h"

namespace {

using days_test::BoxRows;
using days_test::ReadJson;

constexpr int kMaxBoxLines = 3;

const char* const kScenes[] = {
    "scenes/paper_office.json",
    "scenes/door_home.json",
    "scenes/eating_kiosk.json",
    "scenes/bicycle_work.json",
    "scenes/bicycle_home.json",
    "scenes/photo_cat.json",
    "scenes/photo_selfie.json",
};

}  // namespace

TEST(HomeScenes, EachLoadsIsListedAndItsLinesFitTheBox) {
    GameHarness h;
    ASSERT_TRUE(h.Loaded());
    h.Step(2);  // the canvas lays the text box out
    eng::Content* content = h.engine().Module<eng::Content>();
    ASSERT_NE(content, nullptr);
    eng::Text* text = TextHandler::Instance->GetComponent<eng::Text>();
    ASSERT_NE(text, nullptr);
    nlohmann::json root = ReadJson("root.json");
    std::string games = root.dump();
    for (const char* file : kScenes) {
        SCOPED_TRACE(file);
        EXPECT_NE(games.find(std::string("\"") + file + "\""), std::string::npos) << "not in the scene list";
        try {
            EXPECT_NE(content->Load(file), nullptr);
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
            continue;
        }
        nlohmann::json scene = ReadJson(file);
        ASSERT_TRUE(scene.is_object());
        for (auto& c : scene["components"]) {
            if (c.value("type", "") != "StandandardIntroOutro") continue;
            EXPECT_FALSE(c.value("IntroText", nlohmann::json::array()).empty()) << "no intro";
            for (const char* key : {"IntroText", "OutroWinText", "OutroFailText", "Message"})
                for (auto& line : c.value(key, nlohmann::json::array())) {
                    std::string s = line.get<std::string>();
                    EXPECT_LE(BoxRows(text, s), kMaxBoxLines) << key << ": " << s;
                    if (s.rfind("\"", 0) != 0) {
                        EXPECT_EQ(s.find("you"), std::string::npos) << "narration says he: " << s;
                    }
                }
        }
    }
}
