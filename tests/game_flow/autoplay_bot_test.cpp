// The bot's moves as a game sees them: a probe game records every touch and tilt of its play, and a
// player registered for it (as a mini-game's own would be) plays it.
#include <gtest/gtest.h>

#include "app/autoplay.h"
#include "engine/content/fields.h"
#include "flow_fixture.h"
#include "harness/bot_verdict.h"

namespace {

struct Seen {
    double time;
    eng::TouchPhase phase;
    eng::Vec2 world;
};

class AutoplayProbeGame : public FlowTestGame {
public:
    std::vector<Seen> touches;
    std::vector<eng::Vec3> tilts;
    double startedAt = -1;
    double endAfter = -1;  // seconds of play after which it ends by itself (won)

    void StartGame() override {
        FlowTestGame::StartGame();
        startedAt = engine().Time();
    }
    void Update() override {
        if (!GameRunning) return;
        if (endAfter >= 0 && engine().Time() - startedAt >= endAfter) {
            EndPlay(true);
            return;
        }
        eng::Input* in = engine().Module<eng::Input>();
        tilts.push_back(in->Acceleration());
        for (const eng::Touch& t : in->Touches()) {
            eng::Vec2 w = engine().screen.ScreenToWorld(t.position);
            touches.push_back({engine().Time(), t.phase, w});
            // A stroke let go on the right wins, on the left loses.
            if (t.phase == eng::TouchPhase::Ended) EndPlay(w.x > 1);
        }
    }
};
ENG_REGISTER_COMPONENT(AutoplayProbeGame)

// What the probe's player does in its turn.
enum class Plan { Stroke, SlowHoldTilted, ManyLegs };
Plan plan = Plan::Stroke;

class ProbeBot : public AutoplayBotOf<AutoplayProbeGame> {
    bool done = false;
    void Play(AutoplayProbeGame&, AutoplayMoves& m) override {
        if (done) return;
        done = true;
        if (plan == Plan::SlowHoldTilted) {
            m.Tilt({3, 0, -9}, 0.2);
            m.Down({0, 0});
            m.MoveTo({2, 0}, 5);
            return;
        }
        if (plan == Plan::ManyLegs) {
            // Thirty legs of 1/30 s: one second from -1 to 2.
            m.Down({-1, 0});
            for (int i = 1; i <= 30; ++i) m.MoveTo({-1 + 0.1f * float(i), 0}, 1.0 / 30);
            m.Up();
            return;
        }
        float to = m.Losing() ? -1.5f : 1.5f;
        m.Drag({{-1, 0}, {0, 0}, {to, 0}}, 0.5);
    }
};
const autoplay_hooks::BotRegistrar<AutoplayProbeGame, ProbeBot> kBot;

struct Probe {
    GameHarness h;
    AutoplayProbeGame* game = nullptr;
    Probe(AutoplayMode mode, uint64_t seed, float endAfter = -1)
        : h([&] {
              GameHarness::Config c = FlowConfig({"test/bare.json", "test/probe.json"}, 1);
              c.autoplay = mode;
              c.seed = seed;
              return c;
          }()) {
        h.RunUntil([&] { return (game = h.SceneComponent<AutoplayProbeGame>()) != nullptr; }, 2);
        if (game) game->endAfter = endAfter;
    }
    bool RunToTheEnd() {
        bool ended = h.RunUntil([&] { return game->startedAt >= 0 && !game->GameRunning; }, 20);
        h.Step(2);  // the bot sees the end in its next look
        return ended;
    }
    double Reaction() const { return game->touches.empty() ? -1 : game->touches.front().time - game->startedAt; }
};

}  // namespace

// A drag reaches the game as a person's stroke: it begins a reaction time after play starts, moves
// every frame along its path at an even pace, and ends where it was let go. The result is logged.
TEST(AutoplayMoves, ADragIsOneStrokeBegunAfterAReactionTime) {
    plan = Plan::Stroke;
    Probe p(AutoplayMode::Real, 7);
    ASSERT_NE(p.game, nullptr);
    ASSERT_TRUE(p.RunToTheEnd());
    const auto& t = p.game->touches;
    ASSERT_GE(t.size(), 20u);
    EXPECT_EQ(t.front().phase, eng::TouchPhase::Began);
    EXPECT_NEAR(t.front().world.x, -1, 0.01);
    EXPECT_GE(p.Reaction(), 0.15);
    EXPECT_LE(p.Reaction(), 0.3 + 2 * GameHarness::kFrame);
    EXPECT_EQ(t.back().phase, eng::TouchPhase::Ended);
    EXPECT_NEAR(t.back().world.x, 1.5, 0.01);
    EXPECT_NEAR(t.back().time - t.front().time, 0.5, 3 * GameHarness::kFrame);
    for (size_t i = 1; i < t.size(); ++i) {
        EXPECT_GE(t[i].world.x, t[i - 1].world.x) << "frame " << i;
        EXPECT_LT(t[i].world.x - t[i - 1].world.x, 0.2) << "a jump at frame " << i;
    }
    bot_verdict::Verdict v = bot_verdict::First(p.h);
    EXPECT_TRUE(v.Is("Probe", "won")) << v.line;
}

// The reaction time comes from the seed: the same seed plays the same, others differ.
TEST(AutoplayMoves, TheReactionTimeFollowsTheSeed) {
    plan = Plan::Stroke;
    std::vector<double> reactions;
    for (uint64_t seed : {7, 7, 8, 9}) {
        Probe p(AutoplayMode::Real, seed);
        ASSERT_TRUE(p.game && p.RunToTheEnd()) << seed;
        reactions.push_back(p.Reaction());
    }
    EXPECT_EQ(reactions[0], reactions[1]);
    EXPECT_TRUE(reactions[2] != reactions[0] || reactions[3] != reactions[0]);
}

// The losing bot strokes the other way; the log says so.
TEST(AutoplayMoves, TheLosingBotIsToldToLose) {
    plan = Plan::Stroke;
    Probe p(AutoplayMode::Lose, 7);
    ASSERT_TRUE(p.game && p.RunToTheEnd());
    EXPECT_NEAR(p.game->touches.back().world.x, -1.5, 0.01);
    bot_verdict::Verdict v = bot_verdict::First(p.h);
    EXPECT_TRUE(v.Is("Probe", "lost")) << v.line;
}

// Play ends while the finger is down and the phone tilted (the countdown, the game's own end): the
// finger lifts and the phone lies flat again at once, so nothing leaks into the next scene.
TEST(AutoplayMoves, PlayEndingMidStrokeLiftsTheFingerAndLaysThePhoneFlat) {
    plan = Plan::SlowHoldTilted;
    Probe p(AutoplayMode::Real, 7, 1.0f);
    ASSERT_NE(p.game, nullptr);
    ASSERT_TRUE(p.h.RunUntil([&] { return !p.game->touches.empty(); }, 10));
    EXPECT_NEAR(p.game->tilts.back().x, 3, 0.01) << "tilted before the finger went down";
    ASSERT_TRUE(p.RunToTheEnd());
    eng::Input& in = p.h.input();
    EXPECT_EQ(in.TouchCount(), 0);
    EXPECT_FLOAT_EQ(in.Acceleration().x, AutoplayMoves::kFlat.x);
    EXPECT_FLOAT_EQ(in.Acceleration().z, AutoplayMoves::kFlat.z);
    EXPECT_LT(p.game->touches.back().world.x, 1) << "the stroke was cut short, not finished";
    bot_verdict::Verdict v = bot_verdict::First(p.h);
    EXPECT_NEAR(v.seconds, 1.0, 0.1) << "the verdict counts the second of play: " << v.line;
}

// In a window frames come unevenly. A path of many short legs keeps its own timeline: at each frame
// the finger is where the path is meant to be by then, and the stroke takes as long as it was
// meant to, instead of losing part of a frame at every leg.
TEST(AutoplayMoves, APathOfManyLegsKeepsItsPaceOverUnevenFrames) {
    plan = Plan::ManyLegs;
    Probe p(AutoplayMode::Real, 7);
    ASSERT_NE(p.game, nullptr);
    const float frames[] = {0.011f, 0.043f, 0.017f, 0.029f};
    for (int i = 0; i < 2000 && !(p.game->startedAt >= 0 && !p.game->GameRunning); ++i) p.h.engine().Step(frames[i % 4]);
    const auto& t = p.game->touches;
    ASSERT_GE(t.size(), 10u);
    ASSERT_EQ(t.back().phase, eng::TouchPhase::Ended);
    double t0 = t.front().time;
    EXPECT_NEAR(t.back().time - t0, 1.0, 0.05) << "the stroke's length";
    for (const Seen& s : t) {
        if (s.phase == eng::TouchPhase::Ended) continue;
        double planned = std::min(2.0, -1 + 3 * (s.time - t0));
        EXPECT_NEAR(s.world.x, planned, 0.15) << "at " << s.time - t0 << " s";
    }
}
