// The bot's player aims the sniper by turning the phone and fires by tapping the bullets: the
// windows are won by the right kind and lost by the wrong one; the police street cannot be lost, so
// the losing bot wins it too.
#include <gtest/gtest.h>

#include "harness/bot_verdict.h"
#include "harness/game_harness.h"
#include "minigames/sniper/sniper_game.h"

TEST(SniperBot, WinsAndLosesEachSceneOverEverySeed) {
    bot_verdict::ExpectWonAndLost("scenes/sniper_bugs.json", "SniperBugs", 90);
    bot_verdict::ExpectWonAndLost("scenes/sniper_people.json", "SniperPeople", 90);
    bot_verdict::ExpectWonAndLost("scenes/sniper_police.json", "SniperPolice", 40, false);
}

// Every shot he fires to win strikes one of the kind he is after (the gun logs what it strikes);
// losing, his one shot strikes the other kind.
TEST(SniperBot, ShootsOnlyWhatHeMeansTo) {
    struct Case {
        const char* scene;
        const char* name;
        const char* wanted;
        const char* other;
    };
    for (const Case& c : {Case{"scenes/sniper_bugs.json", "SniperBugs", "Bug", "Human"},
                          Case{"scenes/sniper_people.json", "SniperPeople", "Human", "Bug"},
                          Case{"scenes/sniper_police.json", "SniperPolice", "Policeman", ""}}) {
        for (AutoplayMode mode : {AutoplayMode::Real, AutoplayMode::Lose}) {
            SCOPED_TRACE(testing::Message() << c.scene << (mode == AutoplayMode::Lose ? " losing" : ""));
            GameHarness h({.scene = c.scene, .seed = 2, .autoplay = mode});
            SniperGame* g = h.WaitForGame<SniperGame>();
            ASSERT_NE(g, nullptr);
            bool pictured = mode != AutoplayMode::Real;
            ASSERT_TRUE(h.RunUntil(
                [&] {
                    if (!pictured && g->KillCount == 1) {
                        pictured = true;
                        h.Screenshot(std::string(c.name) + "_autoplay.png");
                    }
                    return bot_verdict::First(h, c.name).Came();
                },
                240));
            const bool toLose = mode == AutoplayMode::Lose && *c.other;
            int shots = 0, right = 0;
            for (const std::string& line : h.Log()) {
                if (line == c.wanted) ++right;
                if (line == c.wanted || line == c.other) ++shots;
            }
            if (toLose) {
                EXPECT_EQ(shots - right, 1);
            } else {
                EXPECT_EQ(right, g->KillTarget);
                EXPECT_EQ(shots, right);
            }
        }
    }
}
