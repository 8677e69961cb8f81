#include <gtest/gtest.h>

#include "harness/game_harness.h"

namespace {
const std::vector<std::string> kFlowScenes = {"scenes/flow_title.json", "scenes/flow_monday.json",
                                              "scenes/flow_office.json", "scenes/flow_evening.json",
                                              "scenes/flow_night.json"};
}

// The bot plays a short scene list to its end through real taps.
TEST(Autoplay, PlaysTheSceneListToItsEnd) {
    GameHarness h({.echoLog = true, .autoplay = AutoplayMode::Skip, .games = kFlowScenes});
    ASSERT_TRUE(h.Loaded());
    ASSERT_TRUE(h.RunUntilLog("no scene 5", 120));
    for (const char* s : {"Title", "Monday", "Office", "Evening", "Night"})
        EXPECT_TRUE(h.LogContains(std::string(s) + " = STARTED")) << s;
    EXPECT_TRUE(h.LogContains("GAME SAVED at Monday"));
}

// Leaving the last scene of the list must not strand the player on a black screen.
TEST(Autoplay, PastTheEndOfTheListTheTitleComesBack) {
    GameHarness h({.autoplay = AutoplayMode::Skip, .games = kFlowScenes});
    ASSERT_TRUE(h.Loaded());
    ASSERT_TRUE(h.RunUntilLog("no scene 5", 120));
    ASSERT_TRUE(h.RunUntil([&] { return h.CurrentScene() != nullptr; }, 2));
    EXPECT_EQ(h.CurrentScene()->name, "Title");
}
