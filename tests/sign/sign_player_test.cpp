// The bot's player signs the forms by dragging the pen, over every seed the round is checked with.
// The signing cannot be lost: the losing bot signs them too.
#include <gtest/gtest.h>

#include <string>

#include "harness/game_harness.h"
#include "minigames/sign/sign_game.h"
#include "minigames/sign/sign_game_line.h"

namespace {

struct Case {
    AutoplayMode mode;
    uint64_t seed;
};

class SignPlayer : public testing::TestWithParam<Case> {};

}  // namespace

TEST_P(SignPlayer, SignsAllThreeSheetsOnTheLine) {
    const Case c = GetParam();
    GameHarness h({.scene = "scenes/sign_forms.json", .seed = c.seed, .autoplay = c.mode});
    ASSERT_TRUE(h.Loaded());
    SignGame* g = h.WaitForGame<SignGame>();
    ASSERT_NE(g, nullptr);
    // The signature as he wrote it, checked while it is still on the desk.
    std::vector<eng::Vec2> signature;
    ASSERT_TRUE(h.RunUntil(
        [&] {
            if (SignGame_line* s = g->YourSignature ? g->YourSignature->GetComponent<SignGame_line>() : nullptr) {
                if (signature.empty() && c.seed == 1) h.Screenshot("sign_autoplay.png");
                signature = s->myPositions;
            }
            return h.LogContains("autoplay: Signing");
        },
        60));
    EXPECT_TRUE(h.LogContains("autoplay: Signing won"));
    EXPECT_FALSE(h.LogContains("has no player"));
    EXPECT_FALSE(h.LogContains("autoplay: Signing lost"));
    // Written along the sheet's line (y -1.9, x -1.6..1.6), not across the form's text.
    ASSERT_GT(signature.size(), 20u);
    for (eng::Vec2 p : signature) {
        EXPECT_GT(p.x, -1.7f);
        EXPECT_LT(p.x, 1.7f);
        EXPECT_GT(p.y, -2.1f);
        EXPECT_LT(p.y, -1.1f);
    }
    // Three strokes at least (one a sheet), each shown by its largest point in the log.
    int strokes = 0;
    for (const std::string& line : h.Log())
        if (line.size() > 2 && line.front() == '(' && line.back() == ')') ++strokes;
    EXPECT_GE(strokes, 3);
    // The last sheet signed at a human pace: the play takes seconds, not minutes.
    int won = h.LogIndex("autoplay: Signing won in ");
    ASSERT_GE(won, 0);
    EXPECT_LT(std::stod(h.Log()[size_t(won)].substr(h.Log()[size_t(won)].find(" in ") + 4)), 20.0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, SignPlayer,
                         testing::Values(Case{AutoplayMode::Real, 1}, Case{AutoplayMode::Real, 2},
                                         Case{AutoplayMode::Real, 3}, Case{AutoplayMode::Real, 7},
                                         Case{AutoplayMode::Lose, 1}, Case{AutoplayMode::Lose, 7}),
                         [](const testing::TestParamInfo<Case>& i) {
                             return std::string(i.param.mode == AutoplayMode::Lose ? "Lose" : "Real") +
                                    std::to_string(i.param.seed);
                         });
