#include <gtest/gtest.h>

#include "harness/game_harness.h"

// The bot plays the placeholder scene list to its end through real taps.
TEST(Autoplay, PlaysTheSceneListToItsEnd) {
    GameHarness h({.echoLog = true, .autoplay = true});
    ASSERT_TRUE(h.Loaded());
    ASSERT_TRUE(h.RunUntilLog("no scene 5", 120));
    for (const char* s : {"Title", "Monday", "Office", "Evening", "Night"})
        EXPECT_TRUE(h.LogContains(std::string(s) + " = STARTED")) << s;
    EXPECT_TRUE(h.LogContains("GAME SAVED at Monday"));
}
