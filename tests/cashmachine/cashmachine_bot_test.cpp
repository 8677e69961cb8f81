// The cash machine's autoplay bot: it learns the PIN from what the machine lights, types it back
// on the keypad, and on the remembering day types what it noted.
#include <string>
#include <vector>

#include "game_flow/game_manager.h"
#include "harness/bot_verdict.h"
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

// Each scene alone over the round's seeds, in a human length and at a person's speed. The
// remembering scene started on its own has nothing noted and nothing stored: it teaches, and the
// player learns.
TEST(CashmachineBot, EverySceneIsWonAndLostByTaps) {
    bot_verdict::ExpectWonAndLost(kTeach, "CashmachineGame", 30);
    bot_verdict::ExpectWonAndLost(kRemember, "CashmachineGame", 30);
}

// Losing, he follows the machine through its first stage and slips on a later one: a wrong key, not
// a refusal to play.
TEST(CashmachineBot, LosingFollowsTheFirstStageThenSlips) {
    GameHarness h({.scene = kTeach, .autoplay = AutoplayMode::Lose});
    ASSERT_TRUE(h.RunUntilLog("autoplay: CashmachineGame lost", kLimit));
    EXPECT_GE(CashmachineGame::Instance->SequenceNumber, 1);
}

// The two machines in one run: the PIN the first one shows is stored, and the second, which asks for
// it from memory (nothing shown), is won by typing it.
TEST(CashmachineBot, TheTaughtPinIsTypedFromMemory) {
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
        EXPECT_FALSE(h.LogContains("has no bot"));
        EXPECT_EQ(GameManager::LoadList(), shown);
    }
}

// The player learns from the screen, not from the save: a PIN stored before, never shown to him,
// is not one he can type.
TEST(CashmachineBot, APinNeverShownIsNotKnown) {
    GameHarness h({.scene = kRemember, .autoplay = AutoplayMode::Real});
    ASSERT_TRUE(h.Loaded());
    GameManager::SaveList({4, 4, 9, 0});
    ASSERT_TRUE(h.RunUntilLog("autoplay: CashmachineGame ", kLimit));
    EXPECT_TRUE(CashmachineGame::Instance->Remembering());
    EXPECT_TRUE(h.LogContains("autoplay: CashmachineGame lost"));
}
