// What the players' tests share: one scene template played by the autoplay bot until it logs its
// verdict on the first play ("autoplay: NAME won in 6.2 s").
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "harness/game_harness.h"

namespace autoplay_verdict {

// As fast as a person moves a finger across a phone (about 15 units/s), with a frame's rounding.
constexpr float kHumanFingerSpeed = 16;

struct Verdict {
    std::string line;  // "" when none came in time
    double seconds = -1;
    float fastestFinger = 0;  // world units per second, over the frames a finger moved
    bool Is(const std::string& name, const char* result) const {
        return line.rfind("autoplay: " + name + " " + result + " in ", 0) == 0;
    }
};

inline Verdict Play(const char* scene, AutoplayMode mode, uint64_t seed, double maxSeconds = 300) {
    GameHarness h({.scene = scene, .seed = seed, .autoplay = mode});
    EXPECT_TRUE(h.Loaded()) << scene;
    Verdict v;
    h.RunUntil(
        [&] {
            eng::Input& in = h.input();
            for (int t = 0; t < in.TouchCount(); ++t) {
                const eng::Touch& touch = in.GetTouch(t);
                if (touch.phase != eng::TouchPhase::Moved) continue;
                eng::Screen& screen = h.engine().screen;
                eng::Vec2 step = screen.ScreenToWorld(touch.position) - screen.ScreenToWorld(touch.position - touch.deltaPosition);
                v.fastestFinger = std::max(v.fastestFinger, step.Length() / GameHarness::kFrame);
            }
            return h.LogIndex(" won in ") >= 0 || h.LogIndex(" lost in ") >= 0;
        },
        maxSeconds);
    EXPECT_FALSE(h.LogContains("has no bot")) << scene;
    int i = std::max(h.LogIndex(" won in "), h.LogIndex(" lost in "));
    if (i < 0) return v;
    v.line = h.Log()[size_t(i)];
    std::sscanf(v.line.c_str() + v.line.rfind(" in ") + 4, "%lf", &v.seconds);
    return v;
}

// The seeds of the round's checks.
constexpr uint64_t kSeeds[] = {1, 2, 3, 7};

// A table of bot runs of one scene: the winning bot at every seed of the round, the losing one at two.
struct BotCase {
    AutoplayMode mode;
    uint64_t seed;
};
inline const BotCase kBotCases[] = {{AutoplayMode::Real, 1}, {AutoplayMode::Real, 2}, {AutoplayMode::Real, 3},
                                    {AutoplayMode::Real, 7}, {AutoplayMode::Lose, 1}, {AutoplayMode::Lose, 7}};
inline std::string BotCaseName(const testing::TestParamInfo<BotCase>& info) {
    return std::string(info.param.mode == AutoplayMode::Lose ? "Lose" : "Win") + std::to_string(info.param.seed);
}

// Each seed: the bot wins by real input within maxWin game seconds of play, and (when the chore can
// be lost) the losing bot loses.
inline void ExpectWonAndLost(const char* scene, const std::string& name, double maxWin, bool losable = true) {
    for (uint64_t seed : kSeeds) {
        SCOPED_TRACE(testing::Message() << scene << ", seed " << seed);
        Verdict won = Play(scene, AutoplayMode::Real, seed);
        EXPECT_TRUE(won.Is(name, "won")) << won.line;
        EXPECT_LT(won.seconds, maxWin) << "a human length of play";
        Verdict lost = Play(scene, AutoplayMode::Lose, seed);
        EXPECT_TRUE(lost.Is(name, losable ? "lost" : "won")) << lost.line;
        for (const Verdict* v : {&won, &lost}) EXPECT_LE(v->fastestFinger, kHumanFingerSpeed) << v->line;
    }
}

}  // namespace autoplay_verdict
