// The cash machine's autoplay bot: it learns the PIN from what the machine lights, types it back
// on the keypad, and on the remembering day types what it noted.
#include <algorithm>
#include <string>
#include <vector>

#include "game_flow/game_manager.h"
#include "harness/bot_verdict.h"
#include "minigames/cashmachine/cashmachine_game.h"

namespace {

constexpr const char* kTeach = "scenes/cashmachine_teach.json";
constexpr const char* kRemember = "scenes/cashmachine_remember.json";
constexpr double kLimit = 120;

// The cash machine's verdicts in the log so far, and how many of them are wins.
std::vector<bot_verdict::Verdict> Verdicts(const GameHarness& h) { return bot_verdict::All(h.Log()); }
long Wins(const GameHarness& h) {
    auto all = Verdicts(h);
    return std::count_if(all.begin(), all.end(), [](const auto& v) { return v.Is("CashmachineGame", "won"); });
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
    bot_verdict::Verdict v = bot_verdict::RunUntilVerdict(h, kLimit);
    ASSERT_TRUE(v.Is("CashmachineGame", "lost")) << v.line;
    EXPECT_GE(CashmachineGame::Instance->SequenceNumber, 1);
}

// The two machines in one run: the PIN the first one shows is stored, and the second, which asks for
// it from memory (nothing shown), is won by typing it.
TEST(CashmachineBot, TheTaughtPinIsTypedFromMemory) {
    for (uint64_t seed : bot_verdict::kSeeds) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        GameHarness h({.startScene = 1, .seed = seed, .autoplay = AutoplayMode::Real,
                       .games = {"scenes/title.json", kTeach, kRemember}});
        ASSERT_TRUE(h.Loaded());
        ASSERT_TRUE(h.RunUntil([] { return CashmachineGame::Instance && CashmachineGame::Instance->GameRunning; }, kLimit));
        CashmachineGame* teach = CashmachineGame::Instance;
        bot_verdict::Verdict taught = bot_verdict::RunUntilVerdict(h, kLimit);
        ASSERT_TRUE(taught.Is("CashmachineGame", "won")) << taught.line;
        const std::vector<int> shown = teach->ButtonOrder;
        ASSERT_EQ(shown.size(), size_t(teach->SequenceLength + 1));
        EXPECT_EQ(GameManager::LoadList(), shown);

        ASSERT_TRUE(h.RunUntil(
            [] { return CashmachineGame::Instance && CashmachineGame::Instance->RememberPin && CashmachineGame::Instance->GameRunning; },
            kLimit));
        CashmachineGame* remember = CashmachineGame::Instance;
        EXPECT_TRUE(remember->Remembering());
        EXPECT_TRUE(h.RunUntil([&] { return Verdicts(h).size() >= 2; }, kLimit));
        EXPECT_EQ(Wins(h), 2);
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
    bot_verdict::Verdict v = bot_verdict::RunUntilVerdict(h, kLimit);
    ASSERT_TRUE(v.Came());
    EXPECT_TRUE(CashmachineGame::Instance->Remembering());
    EXPECT_TRUE(v.Is("CashmachineGame", "lost")) << v.line;
}
