// The bot's player aims the sniper by turning the phone and fires by tapping the bullets, over every
// seed the round is checked with: the windows are won by the right kind and lost by the wrong one;
// the police street cannot be lost, so the losing bot wins it too.
#include <gtest/gtest.h>

#include <string>

#include "harness/game_harness.h"
#include "minigames/sniper/sniper_game.h"

namespace {

struct Case {
    const char* scene;
    const char* name;
    AutoplayMode mode;
    uint64_t seed;
    bool wins;
};

class SniperPlayer : public testing::TestWithParam<Case> {};

double Seconds(const std::string& line) { return std::stod(line.substr(line.find(" in ") + 4)); }

}  // namespace

TEST_P(SniperPlayer, PlaysTheSceneByTurnsAndTaps) {
    const Case c = GetParam();
    GameHarness h({.scene = c.scene, .seed = c.seed, .autoplay = c.mode});
    ASSERT_TRUE(h.Loaded());
    SniperGame* g = h.WaitForGame<SniperGame>();
    ASSERT_NE(g, nullptr);
    const std::string done = std::string("autoplay: ") + c.name + " ";
    bool pictured = c.seed != 1 || c.mode != AutoplayMode::Real;
    ASSERT_TRUE(h.RunUntil(
        [&] {
            if (!pictured && g->KillCount == 1) {
                pictured = true;
                h.Screenshot(std::string(c.name) + "_autoplay.png");
            }
            return h.LogContains(done);
        },
        240));
    EXPECT_FALSE(h.LogContains("has no player"));
    int end = h.LogIndex(done + (c.wins ? "won in " : "lost in "));
    ASSERT_GE(end, 0) << h.Log()[size_t(h.LogIndex(done))];
    if (c.wins) {
        EXPECT_EQ(g->KillCount, g->KillTarget);
    }
    // A look over the house front, a few shots: a human length of play.
    EXPECT_LT(Seconds(h.Log()[size_t(end)]), 120.0);
}

INSTANTIATE_TEST_SUITE_P(
    Seeds, SniperPlayer,
    testing::Values(Case{"scenes/sniper_bugs.json", "SniperBugs", AutoplayMode::Real, 1, true},
                    Case{"scenes/sniper_bugs.json", "SniperBugs", AutoplayMode::Real, 2, true},
                    Case{"scenes/sniper_bugs.json", "SniperBugs", AutoplayMode::Real, 3, true},
                    Case{"scenes/sniper_bugs.json", "SniperBugs", AutoplayMode::Real, 7, true},
                    Case{"scenes/sniper_bugs.json", "SniperBugs", AutoplayMode::Lose, 1, false},
                    Case{"scenes/sniper_bugs.json", "SniperBugs", AutoplayMode::Lose, 7, false},
                    Case{"scenes/sniper_people.json", "SniperPeople", AutoplayMode::Real, 1, true},
                    Case{"scenes/sniper_people.json", "SniperPeople", AutoplayMode::Real, 2, true},
                    Case{"scenes/sniper_people.json", "SniperPeople", AutoplayMode::Real, 3, true},
                    Case{"scenes/sniper_people.json", "SniperPeople", AutoplayMode::Real, 7, true},
                    Case{"scenes/sniper_people.json", "SniperPeople", AutoplayMode::Lose, 2, false},
                    Case{"scenes/sniper_police.json", "SniperPolice", AutoplayMode::Real, 1, true},
                    Case{"scenes/sniper_police.json", "SniperPolice", AutoplayMode::Real, 2, true},
                    Case{"scenes/sniper_police.json", "SniperPolice", AutoplayMode::Real, 3, true},
                    Case{"scenes/sniper_police.json", "SniperPolice", AutoplayMode::Real, 7, true},
                    Case{"scenes/sniper_police.json", "SniperPolice", AutoplayMode::Lose, 1, true}),
    [](const testing::TestParamInfo<Case>& i) {
        return std::string(i.param.name) + (i.param.mode == AutoplayMode::Lose ? "Lose" : "Real") +
               std::to_string(i.param.seed);
    });
