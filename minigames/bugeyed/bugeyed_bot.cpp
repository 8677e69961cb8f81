// The bot's player of the walk through the swarm: a finger held low on the screen steers the man.
// He watches the roaches fly up from the bottom of the screen, judges when each will reach the
// height of his eyes, and slides the man to where neither eye is in the way of one that arrives
// after he can get there. Playing to lose, he walks his left eye into them one after another. The
// walk without the swarm cannot be lost: he just lets the man walk.
#include <algorithm>
#include <cmath>
#include <vector>

#include "game_flow/autoplay_hooks.h"
#include "minigames/bugeyed/bugeyed_game.h"
#include "minigames/bugeyed/bugeyed_game_eye.h"
#include "minigames/bugeyed/bugeyed_game_player.h"
#include "minigames/bugeyed/cockroach_small.h"

namespace {

constexpr float kFingerY = -3;
constexpr float kScreenBottom = -5;
// The roaches rise this fast (from below the screen to the eyes in 0.75 s).
constexpr float kRise = 8.0f / 0.75f;
// How quickly the man follows the finger (his own pace) and how long before the finger moves.
constexpr float kFollow = 6;
constexpr float kSlowToAct = 0.32f;
// How close to an eye a roach may pass; an eye is hit from 0.275.
constexpr float kMargin = 0.65f;
constexpr float kFingerSpeed = 12;  // units per second
constexpr float kWorthAMove = 0.08f;
// Playing to lose: how near an eye he can get to a roach in time for it to count.
constexpr float kNear = 0.15f;
constexpr float kFingerReach = 2.5f;  // on the screen

struct Incoming {
    float x;
    float arrives;  // seconds from now
};

class BugEyedBot : public AutoplayBotOf<BugEyedGame> {
    float finger = 0;

    void Play(BugEyedGame& game, AutoplayMoves& m) override {
        if (!game.Bugs || !game.Player || !game.LeftEye || !game.RightEye) return;  // nothing to dodge
        float man = game.Player->object()->Position().x;
        if (!m.FingerDown()) {
            finger = man;
            m.Down({finger, kFingerY});
            return;
        }
        std::vector<Incoming> swarm = Rising(game);
        float leftEye = EyeX(game.LeftEye) - man, rightEye = EyeX(game.RightEye) - man;
        float target = m.Losing() ? Into(swarm, man, leftEye) : AwayFrom(swarm, man, leftEye, rightEye);
        if (std::fabs(target - finger) < kWorthAMove) return;
        float seconds = std::max(0.08f, std::fabs(target - finger) / kFingerSpeed);
        finger = target;
        m.MoveTo({finger, kFingerY}, seconds);
    }

    // The roaches on the screen on their way up, and when each reaches the eyes.
    static std::vector<Incoming> Rising(BugEyedGame& game) {
        std::vector<Incoming> swarm;
        for (auto& child : game.object()->Children()) {
            if (!child->GetComponent<Cockroach_small>()) continue;
            eng::Vec3 p = child->Position();
            if (p.y > kScreenBottom && p.y < Cockroach_small::kEyeY)
                swarm.push_back({p.x, (Cockroach_small::kEyeY - p.y) / kRise});
        }
        return swarm;
    }

    static float EyeX(const BugEyedGame_Eye* eye) { return (eye->HitPoint ? eye->HitPoint : eye->object())->Position().x; }

    // Where the man will be when a roach arrives, had the finger gone to c now.
    static float ManAt(float man, float c, float arrives) {
        float moving = std::max(0.0f, arrives - kSlowToAct);
        return man + (c - man) * (1 - std::exp(-kFollow * moving));
    }

    // The place within reach that keeps both eyes farthest out of the roaches' way, not far from
    // where he is.
    static float AwayFrom(const std::vector<Incoming>& swarm, float man, float leftEye, float rightEye) {
        float best = man, bestCost = 1e9f;
        for (float c = -BugEyedGame_Player::kReach; c <= BugEyedGame_Player::kReach + 1e-4f; c += 0.05f) {
            float cost = 0.04f * std::fabs(c - man);
            for (const Incoming& r : swarm) {
                float at = ManAt(man, c, r.arrives);
                for (float eye : {at + leftEye, at + rightEye}) cost += std::max(0.0f, kMargin - std::fabs(r.x - eye));
            }
            if (cost < bestCost) {
                bestCost = cost;
                best = c;
            }
        }
        return best;
    }

    // The left eye under the first roach it can still be brought to: the finger goes past the
    // place as far as it takes for the man to be there in time.
    static float Into(const std::vector<Incoming>& swarm, float man, float leftEye) {
        float best = man, soonest = 1e9f;
        for (const Incoming& r : swarm) {
            float c = r.x - leftEye;
            float moving = r.arrives - kSlowToAct;
            if (moving <= 0.05f || r.arrives > soonest || std::fabs(c) > BugEyedGame_Player::kReach) continue;
            float finger = man + (c - man) / (1 - std::exp(-kFollow * moving));
            float reached = std::clamp(finger, -BugEyedGame_Player::kReach, BugEyedGame_Player::kReach);
            if (std::fabs(ManAt(man, reached, r.arrives) - c) > kNear) continue;
            soonest = r.arrives;
            best = std::clamp(finger, -kFingerReach, kFingerReach);
        }
        return best;
    }
};

const autoplay_hooks::BotRegistrar<BugEyedGame, BugEyedBot> kBot;

}  // namespace
