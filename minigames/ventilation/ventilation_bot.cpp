// The bot's player of the vent: it watches the roaches that are out of the grille, sees which way
// and how fast each one runs from one frame to the next, and taps where the lowest of them (the
// nearest to getting away) will be once his finger comes down. A roach that has stopped to turn is
// left until it runs again: nobody can tell where it will go. Playing to lose, he squashes a few
// and then his taps land beside them, so too many get past.
#include <cmath>
#include <map>

#include "game_flow/autoplay_hooks.h"
#include "minigames/ventilation/ventilation_game.h"
#include "story/cockroach_script.h"

namespace {

// Where a roach is out in the open: below the grille, above the bar.
constexpr float kViewTop = 3.6f, kViewBottom = -4.1f, kViewSide = 2.6f;
// A look older than this gives no speed (he looked away to tap).
constexpr double kFreshLook = 0.05;
// Slower than this it is turning or about to set off.
constexpr float kMinSpeed = 0.8f;
// How far ahead he aims: about his reaction to what he saw, and the frame the tap takes.
constexpr double kLead = 0.24;
constexpr float kScatter = 0.08f;
// Playing to lose: squashes this many, then misses by this much.
constexpr int kLoserKills = 3;
constexpr float kMissBy = 1.4f, kClearOfOthers = 1.1f;

class VentilationBot : public AutoplayBotOf<VentilationGame> {
    struct Look {
        eng::Vec2 pos;
        double time;
    };
    struct Target {
        eng::Vec2 at{};
        eng::Vec2 velocity{};
        bool found = false;
    };

    std::map<const CockroachScript*, Look> looks;

    void Play(VentilationGame& game, AutoplayMoves& m) override {
        double now = m.Now();
        Target best;
        int dead = 0;  // squashed ones lie where they were hit
        std::vector<eng::Vec2> ahead;  // where every live roach will be, as far as he can tell
        for (auto& child : game.object()->Children()) {
            auto* r = child->GetComponent<CockroachScript>();
            if (!r) continue;
            if (r->Dead()) {
                ++dead;
                continue;
            }
            eng::Vec2 p = r->object()->Position().xy();
            auto seen = looks.find(r);
            bool fresh = seen != looks.end() && now - seen->second.time <= kFreshLook && now > seen->second.time;
            eng::Vec2 v = fresh ? (p - seen->second.pos) * float(1.0 / (now - seen->second.time)) : eng::Vec2{};
            looks[r] = {p, now};
            eng::Vec2 at = p + v * float(kLead);
            ahead.push_back(at);
            if (v.Length() < kMinSpeed || !InView(p) || !InView(at)) continue;
            if (!best.found || at.y < best.at.y) best = {at, v, true};
        }
        if (!best.found) return;  // look again next frame
        eng::Vec2 aim = best.at + eng::Vec2{float(m.Random(-kScatter, kScatter)), float(m.Random(-kScatter, kScatter))};
        if (m.Losing() && dead >= kLoserKills) {
            // Beside it, across its way, where no other roach runs.
            eng::Vec2 across = eng::Vec2{-best.velocity.y, best.velocity.x}.Normalized();
            aim = best.at + across * (m.Random(0, 1) < 0.5 ? kMissBy : -kMissBy);
            if (!InView(aim)) return;
            for (eng::Vec2 other : ahead)
                if (eng::Vec2::Distance(other, aim) < kClearOfOthers) return;
        }
        m.Tap(aim, m.Losing() ? 0.3 : 0.1);
    }

    static bool InView(eng::Vec2 p) { return p.y < kViewTop && p.y > kViewBottom && std::fabs(p.x) < kViewSide; }
};

const autoplay_hooks::BotRegistrar<VentilationGame, VentilationBot> kBot;

}  // namespace
