#include <gtest/gtest.h>

#include "engine/content/content.h"
#include "harness/game_harness.h"

// Every scene and template of the title, the story scenes, the vent and the ending loads without a
// content error (a wrong field, path or asset would stop the game at that scene).
TEST(StoryContent, EveryTemplateLoads) {
    GameHarness h;
    ASSERT_TRUE(h.Loaded());
    eng::Content* content = h.engine().Module<eng::Content>();
    ASSERT_NE(content, nullptr);
    for (const char* path :
         {"scenes/title.json", "scenes/story_credits_day1.json", "scenes/story_credits_day2.json",
          "scenes/story_colleague.json", "scenes/story_catshop.json", "scenes/story_catshop_bug.json",
          "scenes/ventilation.json", "scenes/final.json", "scenes/endscreen.json", "templates/roach.json",
          "templates/story_frame.json"}) {
        try {
            auto t = content->Load(path);
            EXPECT_NE(t, nullptr) << path;
        } catch (const std::exception& e) {
            ADD_FAILURE() << path << ": " << e.what();
        }
    }
}
