// The skipping bot (clicks for text, the win key for play) gets through every scene the game plays,
// each at its own place in root.json's Games list: the sequencer moves on to a later scene, and the
// end screen back to the title. It does not win a chore by play (the bot tests do that); it shows
// that no scene of the round holds the player up or sends him backwards.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "game_flow/scene_handler_new.h"
#include "harness/bot_verdict.h"
#include "harness/root_games.h"

namespace {

const std::vector<std::string>& Games() {
    static const std::vector<std::string> games = GamesOfRoot();
    return games;
}

class AutoplayGetsThroughEveryScene : public testing::TestWithParam<int> {};

TEST_P(AutoplayGetsThroughEveryScene, ToTheSceneAfterIt) {
    const int number = GetParam();
    const bool last = size_t(number) + 1 == Games().size();
    SCOPED_TRACE(testing::Message() << "scene " << number << ": " << Games()[size_t(number)]);
    GameHarness h({.startScene = number, .autoplay = AutoplayMode::Skip});
    ASSERT_TRUE(h.Loaded());
    ASSERT_TRUE(h.RunUntil([] { return SceneHandler_new::Instance != nullptr; }, 1));
    auto movedOn = [&] {
        int now = SceneHandler_new::Instance->CurrentSceneNumber;
        return last ? now == 0 : now > number;
    };
    EXPECT_TRUE(h.RunUntil(movedOn, 120)) << "still at scene " << SceneHandler_new::Instance->CurrentSceneNumber;
    for (const bot_verdict::Verdict& v : bot_verdict::All(h.Log())) EXPECT_TRUE(v.won) << v.line;
}

INSTANTIATE_TEST_SUITE_P(RootGames, AutoplayGetsThroughEveryScene, testing::Range(0, int(Games().size())),
                         [](const testing::TestParamInfo<int>& info) {
                             std::string file = Games()[size_t(info.param)];
                             file = file.substr(file.rfind('/') + 1);                   // past "scenes/"
                             file = file.substr(0, file.rfind('.'));                    // before ".json"
                             for (char& ch : file)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return (info.param < 10 ? "0" : "") + std::to_string(info.param) + "_" + file;
                         });

// The list the test walks is the game's own: read from root.json, not empty.
TEST(AutoplayGetsThroughEverySceneList, IsRootsGamesList) {
    ASSERT_GT(Games().size(), 2u);
    EXPECT_EQ(Games().front(), "scenes/title.json");
    EXPECT_EQ(Games().back(), "scenes/endscreen.json");
}

}  // namespace
