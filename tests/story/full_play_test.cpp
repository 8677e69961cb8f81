#include <gtest/gtest.h>

#include "engine/settings/settings.h"
#include "game_flow/game_manager.h"
#include "game_flow/scene_handler_new.h"
#include "story/story_test_util.h"
#include "story/title_screen.h"

// One play of the frame, by the autoplay bot through real taps and keys: the title, a checkpoint
// day, the story scenes, the vent, red cards up to scene 63, the final scene at 64 (where the ending
// theme and noise start), the end screen, and back to the title with the save erased.
TEST(FullPlay, TitleToTheEndScreenAndBackToTheTitle) {
    GameHarness::Config c;
    c.autoplay = AutoplayMode::Skip;
    c.games = {"scenes/title.json", "scenes/alarmclock_day.json", "scenes/story_credits_day1.json",
               "scenes/story_colleague.json", "scenes/story_catshop.json", "scenes/ventilation.json",
               "scenes/story_catshop_bug.json"};
    while (c.games.size() < 64) c.games.push_back("scenes/story_credits_day2.json");
    c.games.push_back("scenes/final.json");
    c.games.push_back("scenes/endscreen.json");
    GameHarness h(c);
    ASSERT_TRUE(h.Loaded());

    ASSERT_TRUE(h.RunUntilLog("EndScreen = STARTED", 900));
    EXPECT_TRUE(h.LogContains("GAME SAVED at "));
    for (const char* s : {"Colleague", "CatShop", "Ventilation", "CatShopBug", "Final"})
        EXPECT_TRUE(h.LogContains(std::string(s) + " = STARTED")) << s;
    EXPECT_TRUE(h.settings().HasKey("SceneNumber"));

    int endAt = h.LogIndex("EndScreen = STARTED");
    ASSERT_TRUE(h.RunUntil([] { return TitleScreen::Instance != nullptr; }, 120));
    EXPECT_EQ(SceneHandler_new::Instance->CurrentSceneNumber, 0);
    EXPECT_FALSE(h.settings().HasKey("SceneNumber"));
    EXPECT_TRUE(GameManager::FirstStart);
    // The bot now chases the roaches and, with nothing to continue, starts a new game.
    ASSERT_TRUE(h.RunUntil([] { return SceneHandler_new::Instance->CurrentSceneNumber == 1; }, 5));
    EXPECT_LT(h.LogIndex("GAME LOADED", endAt), 0);
}
