// What the bot tests share: the verdict the autoplay bot logs at the end of every play
// ("autoplay: NAME won in 6.2 s"), read in one place, and a scene played by the bot until it comes.
//
//   bot_verdict::Verdict v = bot_verdict::RunUntilVerdict(h, 120);   // the first one, or none
//   EXPECT_TRUE(v.Is("PaperGame", "won")) << v.line;  EXPECT_LT(v.seconds, 15);
//   bot_verdict::ExpectWonAndLost("scenes/paper_office.json", "PaperGame", 15);
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "harness/game_harness.h"

namespace bot_verdict {

// As fast as a person moves a finger across a phone (about 15 units/s), with a frame's rounding.
constexpr float kHumanFingerSpeed = 16;

struct Verdict {
    std::string line;  // "" when none came (or the line was not a verdict)
    std::string name;  // the play's name: "PillGame"
    bool won = false;
    double seconds = -1;      // of play, from its start to the outro
    float fastestFinger = 0;  // world units per second, over the frames a finger moved (Play only)

    bool Came() const { return !line.empty(); }
    // Of this play and this result ("won" or "lost").
    bool Is(const std::string& play, const std::string& result) const {
        return Came() && name == play && result == (won ? "won" : "lost");
    }
};

// One log line read as a verdict; a line that is none gives a Verdict that did not come.
inline Verdict Parse(const std::string& line) {
    const std::string prefix = "autoplay: ";
    if (line.rfind(prefix, 0) != 0 || line.size() < 2 || line.compare(line.size() - 2, 2, " s") != 0) return {};
    for (bool won : {true, false}) {
        const std::string middle = won ? " won in " : " lost in ";
        size_t at = line.rfind(middle);
        if (at == std::string::npos || at <= prefix.size()) continue;
        const char* number = line.c_str() + at + middle.size();
        char* end = nullptr;
        double seconds = std::strtod(number, &end);
        if (end == number || std::string(end) != " s") continue;
        return {.line = line, .name = line.substr(prefix.size(), at - prefix.size()), .won = won, .seconds = seconds};
    }
    return {};
}

// Every verdict in a log, in order.
inline std::vector<Verdict> All(const std::vector<std::string>& log) {
    std::vector<Verdict> out;
    for (const std::string& line : log)
        if (Verdict v = Parse(line); v.Came()) out.push_back(v);
    return out;
}

// The first verdict in the log (of this play when play is not ""), or one that did not come.
inline Verdict First(const GameHarness& h, const std::string& play = "") {
    for (const std::string& line : h.Log())
        if (Verdict v = Parse(line); v.Came() && (play.empty() || v.name == play)) return v;
    return {};
}

// Steps until a verdict (of this play when play is not "") is in the log; that verdict, or one that
// did not come when maxSeconds of game time passed first.
inline Verdict RunUntilVerdict(GameHarness& h, double maxSeconds, const std::string& play = "") {
    h.RunUntil([&] { return First(h, play).Came(); }, maxSeconds);
    return First(h, play);
}

// The scene alone, played by the bot until its first verdict, with the fastest finger it moved.
inline Verdict Play(const char* scene, AutoplayMode mode, uint64_t seed, double maxSeconds = 300) {
    GameHarness h({.scene = scene, .seed = seed, .autoplay = mode});
    EXPECT_TRUE(h.Loaded()) << scene;
    float fastest = 0;
    h.RunUntil(
        [&] {
            eng::Input& in = h.input();
            for (int t = 0; t < in.TouchCount(); ++t) {
                const eng::Touch& touch = in.GetTouch(t);
                if (touch.phase != eng::TouchPhase::Moved) continue;
                eng::Screen& screen = h.engine().screen;
                eng::Vec2 step = screen.ScreenToWorld(touch.position) - screen.ScreenToWorld(touch.position - touch.deltaPosition);
                fastest = std::max(fastest, step.Length() / GameHarness::kFrame);
            }
            return First(h).Came();
        },
        maxSeconds);
    EXPECT_FALSE(h.LogContains("has no bot")) << scene;
    Verdict v = First(h);
    v.fastestFinger = fastest;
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

}  // namespace bot_verdict
