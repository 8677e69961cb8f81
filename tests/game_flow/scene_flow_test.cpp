/*
 * Loads the default root and expects the title's start in the log within a second.
 */
#include <gtest/gtest.h>

#include "harness/game_harness.h"

TEST(SceneFlow, SmokeRootLoadsAndTitleStarts) {
    GameHarness h({.echoLog = true});
    ASSERT_TRUE(h.Loaded());
    EXPECT_TRUE(h.RunUntilLog("Title = STARTED", 1));
}
