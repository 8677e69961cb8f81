// The cash machine's autoplay player: it learns the PIN from what the machine lights, types it back
// on the keypad, and on the remembering day types what it noted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_flow/game_manager.h"
#include "harness/game_harness.h"
#include "minigames/cashmachine/cashmachine_game.h"

namespace {

constexpr const char* kTeach = "scenes/cashmachine_teach.json";
constexpr const char* kRemember = "scenes/cashmachine_remember.json";
constexpr double kLimit = 120;

int Count(const GameHarness& h, const std::string& text) {
    int n = 0;
    for (int at = h.LogIndex(text); at >= 0; at = h.LogIndex(text, at + 1)) ++n;
    return n;
}

}  // namespace

// Each scene alone, won by taps and lost by a wrong key, over several seeds. The remembering scene
// started on its own has nothing noted and nothing stored: it teaches, and the player learns.
TEST(CashmachinePlayer, EverySceneIsWonAndLostByTaps) {
    struct Case {
        const char* scene;
        AutoplayMode mode;
        const char* result;
    };
    const Case cases[] = {
        {kTeach, AutoplayMode::Real, "autoplay: CashmachineGame won"},
        {kRemember, AutoplayMode::Real, "autoplay: CashmachineGame won"},
        {kTeach, AutoplayMode::Lose, "autoplay: CashmachineGame lost"},
        {kRemember, AutoplayMode::Lose, "autoplay: CashmachineGame lost"},
    };
    for (const Case& c : cases) {
        for (uint64_t seed : {1, 2, 3, 7}) {
            SCOPED_TRACE(std::string(c.scene) + " " + c.result + " seed " + std::to_string(seed));
            GameHarness h({.scene = c.scene, .seed = seed, .autoplay = c.mode});
            ASSERT_TRUE(h.Loaded());
            EXPECT_TRUE(h.RunUntilLog("autoplay: CashmachineGame ", kLimit));
            EXPECT_TRUE(h.LogContains(c.result));
            EXPECT_FALSE(h.LogContains("has no player"));
            if (c.mode == AutoplayMode::Lose) {
                EXPECT_FALSE(h.LogContains("autoplay: CashmachineGame won"));
                // Teaching is lost past its first stage: the player did follow the machine first.
                if (c.scene == kTeach) {
                    EXPECT_GE(CashmachineGame::Instance->SequenceNumber, 1);
                }
            }
            if (c.scene == kRemember) {
                EXPECT_TRUE(h.LogContains("teaching a new one"));
            }
        }
    }
}

// The two machines in one run: the PIN the first one shows is stored, and the second, which asks for
// it from memory (nothing shown), is won by typing it.
TEST(CashmachinePlayer, TheTaughtPinIsTypedFromMemory) {
    for (uint64_t seed : {1, 2, 3, 7}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        GameHarness h({.startScene = 1, .seed = seed, .autoplay = AutoplayMode::Real,
                       .games = {"scenes/title.json", kTeach, kRemember}});
        ASSERT_TRUE(h.Loaded());
        ASSERT_TRUE(h.RunUntil([] { return CashmachineGame::Instance && CashmachineGame::Instance->GameRunning; }, kLimit));
        CashmachineGame* teach = CashmachineGame::Instance;
        ASSERT_TRUE(h.RunUntilLog("autoplay: CashmachineGame won", kLimit));
        const std::vector<int> shown = teach->ButtonOrder;
        ASSERT_EQ(shown.size(), size_t(teach->SequenceLength + 1));
        EXPECT_EQ(GameManager::LoadList(), shown);

        ASSERT_TRUE(h.RunUntil(
            [] { return CashmachineGame::Instance && CashmachineGame::Instance->RememberPin && CashmachineGame::Instance->GameRunning; },
            kLimit));
        CashmachineGame* remember = CashmachineGame::Instance;
        EXPECT_TRUE(remember->Remembering());
        EXPECT_TRUE(h.RunUntil([&] { return Count(h, "autoplay: CashmachineGame ") >= 2; }, kLimit));
        EXPECT_EQ(Count(h, "autoplay: CashmachineGame won"), 2);
        EXPECT_FALSE(h.LogContains("teaching a new one"));
        EXPECT_FALSE(h.LogContains("has no player"));
        EXPECT_EQ(GameManager::LoadList(), shown);
    }
}

// The player learns from the screen, not from the save: a PIN stored before, never shown to him,
// is not one he can type.
TEST(CashmachinePlayer, APinNeverShownIsNotKnown) {
    GameHarness h({.scene = kRemember, .autoplay = AutoplayMode::Real});
    ASSERT_TRUE(h.Loaded());
    GameManager::SaveList({4, 4, 9, 0});
    ASSERT_TRUE(h.RunUntilLog("autoplay: CashmachineGame ", kLimit));
    EXPECT_TRUE(CashmachineGame::Instance->Remembering());
    EXPECT_TRUE(h.LogContains("autoplay: CashmachineGame lost"));
}
