// Music follows the scene number; a theme runs on across scenes that share it.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "flow_fixture.h"
#include "services/audio_handler.h"

TEST(Themes, IndexBySceneRange) {
    // The pairs sit on both edges of each range, such as 26 and 27, where an off-by-one would
    // show. No scene maps to 4, which the ending plays on a second player.
    const std::pair<int, int> cases[] = {{0, 0},  {1, 0},  {26, 0}, {27, 1}, {38, 1}, {39, 2},
                                         {44, 2}, {45, 3}, {63, 3}, {64, 5}, {90, 5}};
    for (auto [scene, theme] : cases) EXPECT_EQ(AudioHandler::ThemeIndexFor(scene), theme) << scene;
}

TEST(Themes, SameThemeRunsOnAndTheNextRangeSwitches) {
    // Indices 0 to 28 exist so that scene numbers match the real ranges; the empty names become
    // holes that are never reached from scene 25.
    std::vector<std::string> games(29);
    for (int n : {25, 26, 27, 28}) games[size_t(n)] = "test/quick.json";
    GameHarness h(FlowConfig(games, 25));
    AudioHandler* audio = AudioHandler::Instance;
    eng::AudioSource* music = audio->MusicPlayer;
    ASSERT_TRUE(h.RunUntil([&] { return music->isPlaying(); }, 2));
    EXPECT_EQ(music->Clip, audio->Themes[0]);
    float last = music->time();
    bool switched = false;
    ASSERT_TRUE(h.RunUntil(
        [&] {
            // The switch is checked first, because the new theme starts near 0 and would fail the
            // comparison with the old theme's time below.
            if (music->Clip == audio->Themes[1]) {
                EXPECT_EQ(SceneHandler_new::Instance->CurrentSceneNumber, 27);
                switched = true;
                return true;
            }
            EXPECT_GE(music->time(), last) << "theme 0 restarted at scene "
                                          << SceneHandler_new::Instance->CurrentSceneNumber;
            last = music->time();
            return false;
        },
        6));
    EXPECT_TRUE(switched);
    EXPECT_TRUE(music->isPlaying());
    // A small time shows that the new theme began at its start instead of taking over the old
    // position.
    EXPECT_LT(music->time(), 0.1f);
    EXPECT_EQ(audio->CurrentThemeIndex, 1);
}

TEST(Themes, EndingScenesPlayTheEndingThemeAndNoise) {
    std::vector<std::string> games(65);
    // 64 is the first scene of the last range.
    games[64] = "test/quiet.json";
    GameHarness h(FlowConfig(games, 64));
    AudioHandler* audio = AudioHandler::Instance;
    ASSERT_TRUE(h.RunUntilLog("Quiet = STARTGAME", 2));
    EXPECT_EQ(audio->MusicPlayer->Clip, audio->Themes[5]);
    EXPECT_EQ(audio->DivPlayer->Clip, audio->Themes[4]);
    EXPECT_TRUE(audio->DivPlayer->isPlaying());
    EXPECT_FLOAT_EQ(audio->DivPlayer->Volume, 0.15f);
}
