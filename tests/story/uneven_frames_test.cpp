// Every chore played by the bot over frames as a window gives them (vsync, a loaded machine, Xvfb):
// uneven, or a steady 30 a second, not the 60th of a second of the other tests. Each chore at its own
// place in the round, one harness each, on each of the round's seeds; a chore whose player is known
// to fall short over such frames says why and is skipped.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "harness/bot_verdict.h"

namespace {

const std::vector<float> kUneven{0.011f, 0.043f, 0.017f, 0.029f};
const std::vector<float> kThirty{1.0f / 30};
constexpr double kLimit = 300;  // game seconds: every chore takes far less

struct Chore {
    const char* scene;
    int number;  // its place in the round's Games list
    const char* name;
    const char* knownShort = nullptr;  // why its player does not yet win over uneven frames
};

std::ostream& operator<<(std::ostream& os, const Chore& c) { return os << c.name << " (" << c.scene << ")"; }

const Chore kChores[] = {
    {"scenes/alarmclock_day.json", 2, "AlarmclockGame"},
    {"scenes/pill_easy.json", 3, "PillGame"},
    {"scenes/cook_breakfast.json", 4, "CookGame"},
    {"scenes/door_home.json", 5, "DoorGame"},
    {"scenes/bicycle_work.json", 6, "BicycleWork"},
    {"scenes/cashmachine_teach.json", 7, "CashmachineGame"},
    {"scenes/paper_office.json", 9, "PaperGame"},
    {"scenes/printer_glasses.json", 10, "PrintGame"},
    {"scenes/reportwriting_day.json", 11, "ReportWriting"},
    {"scenes/tv_evening.json", 13, "TvGame"},
    {"scenes/pill_medium.json", 16, "PillGame"},
    {"scenes/printer_counter.json", 19, "PrintGame"},
    {"scenes/eating_kiosk.json", 20, "EatingGame"},
    {"scenes/story_catshop.json", 21, "CatShop"},
    {"scenes/catshop.json", 22, "CatshopGame"},
    {"scenes/photo_cat.json", 23, "PhotoCat"},
    {"scenes/catfeed.json", 24, "CatFeedGame"},
    {"scenes/ventilation.json", 25, "Ventilation"},
    {"scenes/alarmclock_otherbeep.json", 27, "AlarmclockGame"},
    {"scenes/pill_hard.json", 28, "PillGame"},
    {"scenes/focus_wakeup.json", 29, "FocusWakeUp"},
    {"scenes/bugeyed_swarm.json", 30, "BugEyedSwarm"},
    {"scenes/cashmachine_remember.json", 31, "CashmachineGame"},
    {"scenes/reportwriting_bugs.json", 33, "ReportWritingBugs"},
    {"scenes/printer_love.json", 34, "PrintGame"},
    {"scenes/photo_selfie.json", 35, "PhotoSelfie"},
    {"scenes/bicycle_home.json", 36, "BicycleHome"},
    {"scenes/focus_sleep.json", 37, "FocusSleep"},
    {"scenes/catchoker.json", 38, "CatChokerGame"},
    {"scenes/spy.json", 40, "Spy"},
    {"scenes/stab_colleague.json", 42, "StabColleague"},
    {"scenes/reportwriting_last.json", 43, "ReportWritingLast"},
    {"scenes/bugeyed_clear.json", 47, "BugEyedClear"},
    {"scenes/story_catshop_bug.json", 48, "CatShopBug"},
    {"scenes/sign_forms.json", 50, "Signing"},
    {"scenes/stab_roach.json", 51, "StabRoach"},
    {"scenes/sniper_bugs.json", 53, "SniperBugs"},
    {"scenes/sniper_people.json", 54, "SniperPeople"},
    {"scenes/sniper_police.json", 56, "SniperPolice"},
    {"scenes/tv_bugshow.json", 58, "TvGame"},
    {"scenes/alarmclock_lastday.json", 61, "AlarmclockGame"},
    {"scenes/final.json", 64, "Final"},
};

class UnevenFrames : public testing::TestWithParam<Chore> {};

// Over uneven frames and at a steady 30 a second, on each of the round's seeds: the verdict comes,
// and it is a win.
TEST_P(UnevenFrames, TheBotWinsTheChore) {
    const Chore& chore = GetParam();
    if (chore.knownShort) GTEST_SKIP() << chore.knownShort;
    for (int run = 0; run < 8; ++run) {
        const std::vector<float>& frames = run < 4 ? kUneven : kThirty;
        uint64_t seed = bot_verdict::kSeeds[run % 4];
        SCOPED_TRACE(testing::Message() << "seed " << seed << (run < 4 ? ", uneven frames" : ", 30 fps"));
        GameHarness::Config c;
        c.scene = chore.scene;
        c.sceneNumber = chore.number;
        c.seed = seed;
        c.autoplay = AutoplayMode::Real;
        GameHarness h(c);
        ASSERT_TRUE(h.Loaded());
        bot_verdict::Verdict v;
        for (size_t i = 0; !v.Came() && h.engine().UnscaledTime() < kLimit; ++i) {
            h.engine().Step(frames[i % frames.size()]);
            v = bot_verdict::First(h, chore.name);
        }
        EXPECT_FALSE(h.LogContains("has no bot"));
        ASSERT_TRUE(v.Came()) << "no verdict in " << kLimit << " s";
        EXPECT_TRUE(v.won) << v.line;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryChore, UnevenFrames, testing::ValuesIn(kChores), [](const auto& info) {
    std::string name = std::string(info.param.scene).substr(7);  // past "scenes/"
    name = name.substr(0, name.size() - 5);                      // before ".json"
    return name;
});

}  // namespace
