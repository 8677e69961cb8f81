// The bicycle's autoplay bot: both rides won with the finger going round with the pedal, and
// lost by slipping off it.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "harness/bot_verdict.h"
#include "minigames/bicycle/bicycle_game.h"
#include "minigames/bicycle/pedal_script.h"

// Over the round's seeds, both ways round (the ride home is mirrored), in a human length and at a
// person's speed.
TEST(BicycleAutoplay, BothRidesAreWonAndLost) {
    bot_verdict::ExpectWonAndLost("scenes/bicycle_work.json", "BicycleWork", 20);
    bot_verdict::ExpectWonAndLost("scenes/bicycle_home.json", "BicycleHome", 20);
}

// The win is the whole distance without a single slip; the loss is the fourth slip, not the clock.
TEST(BicycleAutoplay, WonWithoutASlipLostByTheFourth) {
    for (const char* scene : {"scenes/bicycle_work.json", "scenes/bicycle_home.json"}) {
        for (AutoplayMode mode : {AutoplayMode::Real, AutoplayMode::Lose}) {
            bool win = mode == AutoplayMode::Real;
            SCOPED_TRACE(std::string(scene) + (win ? " won" : " lost"));
            GameHarness h({.scene = scene, .autoplay = mode});
            bot_verdict::Verdict v = bot_verdict::RunUntilVerdict(h, 120);
            ASSERT_TRUE(v.Came());
            EXPECT_EQ(v.won, win) << v.line;
            BicycleGame* game = BicycleGame::Instance;
            ASSERT_NE(game, nullptr);
            EXPECT_EQ(game->misses, win ? 0 : 4);
            EXPECT_EQ(game->Distance == game->DistanceNeeded, win);
        }
    }
}

namespace {

// Frames as a window gives them: uneven (vsync, a loaded machine), or a steady 30 a second.
const std::vector<float> kUneven{0.011f, 0.043f, 0.017f, 0.029f};
const std::vector<float> kThirty{1.0f / 30};

struct Ride {
    bot_verdict::Verdict verdict;
    int misses = -1;
    float worstLag = 0;  // along the turn, the farthest the finger got from the pedal it was on
};

Ride RideWithFrames(const char* scene, uint64_t seed, const std::vector<float>& frames, AutoplayMode mode) {
    GameHarness::Config c;
    c.scene = scene;
    c.seed = seed;
    c.autoplay = mode;
    GameHarness h(c);
    Ride r;
    std::optional<eng::Vec2> pedal;  // where the frame before left the front pedal
    for (size_t i = 0; h.Time() < 120; ++i) {
        h.engine().Step(frames[i % frames.size()]);
        BicycleGame* game = BicycleGame::Instance;
        PedalScript* pedals = game && game->Pedal ? game->Pedal->GetComponent<PedalScript>() : nullptr;
        if (pedals && pedals->FrontPedal) {
            // The game held this frame's finger against the pedal where the frame before left it.
            if (pedal && pedals->MouseOver && game->GameRunning) {
                eng::Vec2 centre = game->Pedal->Position().xy();
                eng::Vec2 a = *pedal - centre, b = h.input().PointerWorldPosition() - centre;
                float lag = std::fabs(std::atan2(a.x * b.y - a.y * b.x, a.x * b.x + a.y * b.y)) * a.Length();
                r.worstLag = std::max(r.worstLag, lag);
            }
            pedal = pedals->FrontPedal->Position().xy();
        }
        r.verdict = bot_verdict::First(h);
        if (!r.verdict.Came()) continue;
        if (game) r.misses = game->misses;
        break;
    }
    return r;
}

}  // namespace

// A window's frames are not all a 60th of a second: the finger still goes round with the pedal,
// well inside its reach, over uneven frames and at 30 a second, on every seed of the round; and
// the losing bot still slips off it four times.
TEST(BicycleAutoplay, WonAndLostOverUnevenFrames) {
    for (const char* scene : {"scenes/bicycle_work.json", "scenes/bicycle_home.json"}) {
        for (const auto* frames : {&kUneven, &kThirty}) {
            for (uint64_t seed : bot_verdict::kSeeds) {
                SCOPED_TRACE(testing::Message() << scene << ", seed " << seed << (frames == &kUneven ? ", uneven" : ", 30 fps"));
                Ride won = RideWithFrames(scene, seed, *frames, AutoplayMode::Real);
                EXPECT_TRUE(won.verdict.Came() && won.verdict.won) << won.verdict.line;
                EXPECT_EQ(won.misses, 0);
                EXPECT_LT(won.worstLag, PedalScript::kReach / 2);
                Ride lost = RideWithFrames(scene, seed, *frames, AutoplayMode::Lose);
                EXPECT_TRUE(lost.verdict.Came() && !lost.verdict.won) << lost.verdict.line;
                EXPECT_EQ(lost.misses, 4);
            }
        }
    }
}
