// The losing bot, one chore at a time from its place in the scene list: each chore that can be lost
// is lost by a player's bad play, and the game goes where a loss leads: back to the title, or on to
// the scene a forgivable loss names.
#include <gtest/gtest.h>

#include "game_flow/intro_outro.h"
#include "game_flow/scene_handler_new.h"
#include "harness/bot_verdict.h"
#include "story/story_test_util.h"
#include "story/title_screen.h"

namespace {

struct Chore {
    int scene;
    const char* name;
};

// Every chore of the scene list but those that cannot be lost: the alarm clock's mornings (2, 15, 27,
// 61), the walk through the cleared office (47), the signing (50), both stabs (42, 51), the police
// through the scope (56) and the final scene (64); nor can the knocks at the cat shop (21, 48).
const Chore kLosable[] = {
    {3, "PillGame"},      {4, "CookGame"},         {5, "DoorGame"},          {6, "BicycleWork"},
    {7, "CashmachineGame"}, {9, "PaperGame"},      {10, "PrintGame"},        {11, "ReportWriting"},
    {13, "TvGame"},       {16, "PillGame"},        {19, "PrintGame"},        {20, "EatingGame"},
    {22, "CatshopGame"},  {23, "PhotoCat"},        {24, "CatFeedGame"},      {25, "Ventilation"},
    {28, "PillGame"},     {29, "FocusWakeUp"},     {30, "BugEyedSwarm"},     {31, "CashmachineGame"},
    {33, "ReportWritingBugs"}, {34, "PrintGame"},  {35, "PhotoSelfie"},      {36, "BicycleHome"},
    {37, "FocusSleep"},   {38, "CatChokerGame"},   {40, "Spy"},              {43, "ReportWritingLast"},
    {53, "SniperBugs"},   {54, "SniperPeople"},    {58, "TvGame"},
};

void PrintTo(const Chore& c, std::ostream* os) { *os << c.name << " at scene " << c.scene; }

class LoseRound : public ::testing::TestWithParam<Chore> {};

std::string BotLines(const GameHarness& h) {
    std::string s;
    for (const std::string& l : h.Log())
        if (l.rfind("autoplay: ", 0) == 0) s += "\n  " + l;
    return s;
}

}  // namespace

TEST_P(LoseRound, TheChoreIsLostAndTheLossLeadsOn) {
    {
        const Chore& chore = GetParam();
        GameHarness::Config c;
        c.startScene = chore.scene;
        c.autoplay = AutoplayMode::Lose;
        c.seed = 7;
        GameHarness h(c);
        ASSERT_TRUE(h.Loaded());
        StandandardIntroOutro* outro = nullptr;
        ASSERT_TRUE(h.RunUntil([&] { return (outro = h.SceneComponent<StandandardIntroOutro>()) != nullptr; }, 5));
        const bool forgiven = outro->OkToFail;
        const int next = outro->GoToScene;
        bot_verdict::Verdict v = bot_verdict::RunUntilVerdict(h, 300, chore.name);
        ASSERT_TRUE(v.Is(chore.name, "lost")) << "not lost; the bot's lines:" << BotLines(h);
        if (forgiven) {
            EXPECT_TRUE(h.RunUntil([&] { return SceneHandler_new::Instance->CurrentSceneNumber == next; }, 60))
                << "a forgiven loss leads to scene " << next;
        } else {
            EXPECT_TRUE(h.RunUntil([] { return TitleScreen::Instance != nullptr; }, 60)) << "back to the title";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLosableChore, LoseRound, ::testing::ValuesIn(kLosable),
                         [](const ::testing::TestParamInfo<Chore>& i) {
                             return std::to_string(i.param.scene) + "_" + i.param.name;
                         });
