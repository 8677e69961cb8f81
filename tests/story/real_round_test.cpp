// One whole round as a player plays it: the bot reads every line and plays every chore by touch,
// tilt and turn, from the title through the end screen and back to the title.
#include <gtest/gtest.h>

#include <algorithm>

#include "game_flow/game_manager.h"
#include "harness/bot_verdict.h"
#include "minigames/cashmachine/cashmachine_game.h"
#include "story/story_test_util.h"
#include "story/title_screen.h"

namespace {

struct Round {
    std::vector<std::string> log;
    std::vector<int> shown;   // the keys the teaching cash machine showed
    std::vector<int> stored;  // the PIN in the save as the remembering machine starts
    bool endScreen = false;
    bool backAtTheTitle = false;
};

constexpr double kRoundLimit = 3000;  // game seconds; a round takes well under half of it

Round PlayRound(uint64_t seed) {
    GameHarness::Config c;
    c.seed = seed;
    c.autoplay = AutoplayMode::Real;
    GameHarness h(c);
    Round r;
    if (!h.Loaded()) return r;
    bot_verdict::Verdict first = bot_verdict::RunUntilVerdict(h, kRoundLimit, "CashmachineGame");
    if (first.Is("CashmachineGame", "won") && CashmachineGame::Instance) r.shown = CashmachineGame::Instance->ButtonOrder;
    int taught = first.won ? h.LogIndex(first.line) : -1;
    if (taught >= 0 && h.RunUntil([&] { return h.LogIndex("CashmachineGame = STARTED", taught) >= 0; }, kRoundLimit))
        r.stored = GameManager::LoadList();
    r.endScreen = h.RunUntilLog("EndScreen = STARTED", kRoundLimit);
    r.backAtTheTitle = r.endScreen && h.RunUntil([] { return TitleScreen::Instance != nullptr; }, 120);
    r.log = h.Log();
    return r;
}

}  // namespace

TEST(RealRound, EveryChoreIsWonByInputAndThePinIsKept) {
    Round first = PlayRound(7);
    ASSERT_TRUE(first.endScreen) << "the round never reached the end screen";
    EXPECT_TRUE(first.backAtTheTitle);

    // Every line of the bot is a verdict, and a win: none "has no bot".
    for (const std::string& line : first.log) {
        if (line.rfind("autoplay: ", 0) == 0) {
            EXPECT_TRUE(bot_verdict::Parse(line).won) << line;
        }
    }
    std::vector<bot_verdict::Verdict> results = bot_verdict::All(first.log);
    // Every chore of the round once; the two cash machines, the three printers and the alarm
    // clock's mornings each count.
    for (const char* chore : {"AlarmclockGame", "PillGame", "CookGame", "DoorGame", "BicycleWork", "CashmachineGame",
                              "PaperGame", "PrintGame", "ReportWriting", "TvGame", "EatingGame", "CatShop", "CatshopGame",
                              "PhotoCat", "CatFeedGame", "Ventilation", "FocusWakeUp", "BugEyedSwarm",
                              "ReportWritingBugs", "PhotoSelfie", "BicycleHome", "FocusSleep", "CatChokerGame", "Spy",
                              "StabColleague", "ReportWritingLast", "BugEyedClear", "CatShopBug", "Signing", "StabRoach",
                              "SniperBugs", "SniperPeople", "SniperPolice", "Final"}) {
        bool seen = std::any_of(results.begin(), results.end(), [&](const auto& v) { return v.Is(chore, "won"); });
        EXPECT_TRUE(seen) << chore << " was not won";
    }

    ASSERT_EQ(first.shown.size(), 4u) << "the teaching cash machine showed no PIN";
    EXPECT_EQ(first.stored, first.shown) << "the save holds another PIN than the one shown";
    for (const std::string& line : first.log) EXPECT_EQ(line.find("no stored PIN"), std::string::npos) << line;

    Round second = PlayRound(7);
    EXPECT_EQ(second.log, first.log) << "the same seed played a different round";
}
