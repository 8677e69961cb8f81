// The bot's player stabs both colleagues with a finger held on the marker, over every seed the
// round is checked with. The stab cannot be lost: the losing bot stabs too.
#include <gtest/gtest.h>

#include <string>

#include "harness/game_harness.h"
#include "minigames/stab/stab_game.h"

namespace {

struct Case {
    const char* scene;
    const char* name;
    AutoplayMode mode;
    uint64_t seed;
};

class StabPlayer : public testing::TestWithParam<Case> {};

}  // namespace

TEST_P(StabPlayer, ThreeStabsByTheFingerOnTheMarker) {
    const Case c = GetParam();
    GameHarness h({.scene = c.scene, .seed = c.seed, .autoplay = c.mode});
    ASSERT_TRUE(h.Loaded());
    StabGame* g = h.WaitForGame<StabGame>();
    ASSERT_NE(g, nullptr);
    const std::string done = std::string("autoplay: ") + c.name + " ";
    ASSERT_TRUE(h.RunUntilLog(done, 90)) << [&] {
        std::string all;
        for (const std::string& l : h.Log()) all += l + "\n";
        return all;
    }();
    EXPECT_TRUE(h.LogContains(done + "won in "));
    EXPECT_FALSE(h.LogContains(done + "lost"));
    EXPECT_FALSE(h.LogContains("has no player"));
    EXPECT_EQ(g->Hits, StabGame::kStabs);
    // Three charges of 2 s and their stabs: a human length, not a wait for luck.
    int won = h.LogIndex(done + "won in ");
    ASSERT_GE(won, 0);
    const std::string& line = h.Log()[size_t(won)];
    EXPECT_LT(std::stod(line.substr(line.find(" in ") + 4)), 45.0);
}

INSTANTIATE_TEST_SUITE_P(
    Seeds, StabPlayer,
    testing::Values(Case{"scenes/stab_colleague.json", "StabColleague", AutoplayMode::Real, 1},
                    Case{"scenes/stab_colleague.json", "StabColleague", AutoplayMode::Real, 2},
                    Case{"scenes/stab_colleague.json", "StabColleague", AutoplayMode::Real, 3},
                    Case{"scenes/stab_colleague.json", "StabColleague", AutoplayMode::Real, 7},
                    Case{"scenes/stab_colleague.json", "StabColleague", AutoplayMode::Lose, 1},
                    Case{"scenes/stab_roach.json", "StabRoach", AutoplayMode::Real, 1},
                    Case{"scenes/stab_roach.json", "StabRoach", AutoplayMode::Real, 2},
                    Case{"scenes/stab_roach.json", "StabRoach", AutoplayMode::Real, 3},
                    Case{"scenes/stab_roach.json", "StabRoach", AutoplayMode::Real, 7},
                    Case{"scenes/stab_roach.json", "StabRoach", AutoplayMode::Lose, 7}),
    [](const testing::TestParamInfo<Case>& i) {
        return std::string(i.param.name) + (i.param.mode == AutoplayMode::Lose ? "Lose" : "Real") +
               std::to_string(i.param.seed);
    });
