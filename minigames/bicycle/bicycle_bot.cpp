// The bicycle's player: his finger goes round with the front pedal. He puts it on the pedal, feels
// how hard the crank pulls away (watching it speed up under his finger), and then rides in strokes:
// a second or so round with the pedal, where he expects it to be, then he lifts the finger (which
// costs nothing but a little coasting), looks, and puts it back where the pedal is going. To lose
// he slips: on the pedal for a moment, then off it, four times.
//
// What he sees was drawn by the frame before, so each look is dated at the end of that frame, and the
// game holds the finger against the pedal where the frame before left it, so his finger keeps a
// frame behind the pedal: over frames of any length, not only a 60th of a second.
#include <algorithm>
#include <cmath>
#include <deque>
#include <optional>

#include "engine/core/engine.h"
#include "game_flow/autoplay_hooks.h"
#include "minigames/bicycle/bicycle_game.h"
#include "minigames/bicycle/pedal_script.h"

namespace {

using eng::Vec2;

constexpr double kReaction = 0.225;  // the middle of the bot's reaction delay
constexpr double kFeel = 0.3;        // how long he feels the crank before he rides
constexpr double kStroke = 1.0;      // one stroke round with the pedal
constexpr double kShortestStroke = 0.25;
constexpr double kDrift = PedalScript::kReach / 2;  // a stroke that ends this far off the pedal was too long
constexpr double kStep = 1.0 / 30;   // the finger's path round the crank, in moves this long
constexpr double kSteadyLook = 0.2;  // looks further apart than this do not make one steady look
constexpr double kHoldBeforeSlip = 0.3;
constexpr double kSlipGrace = PedalScript::kImmortalTime + 0.1;

struct Sample {
    double t;
    double angle;  // unwrapped, radians, world
};

struct Finger {
    double angle;  // unwrapped, radians, world
    double speed;  // rad/s
};

class BicycleBot : public AutoplayBotOf<BicycleGame> {
protected:
    void Play(BicycleGame& game, AutoplayMoves& m) override {
        auto* pedals = game.Pedal ? game.Pedal->GetComponent<PedalScript>() : nullptr;
        if (!pedals || !pedals->FrontPedal) return;
        centre = game.Pedal->Position().xy();
        Vec2 p = pedals->FrontPedal->Position().xy() - centre;
        radius = p.Length();
        if (radius < 1e-3f) return;
        double frame = eng::DeltaTime();
        Look(m.SeenAt(), std::atan2(p.y, p.x));
        frameLength = frameLength > 0 ? 0.8 * frameLength + 0.2 * frame : frame;

        if (strokeEnd) Felt(*strokeEnd);
        strokeEnd.reset();

        if (m.Losing()) {
            Slip(m);
            return;
        }
        if (!push) {
            // First the feel of it: the finger on the pedal, still, while the crank starts.
            if (!m.FingerDown()) {
                m.Down(centre + p);
                return;
            }
            if (looks.size() < 3 || looks.back().t - looks.front().t < kFeel) return;
            push = Fit(looks.size() - 2).second;  // from the frames the crank was already going
            Ride(m, true);
            return;
        }
        if (looks.size() < 4) return;  // a moment to see how fast it turns now, the finger up
        Ride(m, false);
    }

private:
    // The stroke is over: how far the pedal had got from where his finger ended it (the look is a
    // frame after the finger's last place). A stroke that drifted off the pedal makes the next ones
    // shorter, so he looks again sooner; one that stayed with it lets them grow back.
    void Felt(Finger finger) {
        double drift = std::fabs(std::remainder(looks.back().angle - finger.angle, 2 * M_PI)) * radius;
        drift = std::max(0.0, drift - std::fabs(finger.speed) * frameLength * radius);
        stroke = drift > kDrift ? std::max(kShortestStroke, stroke / 2) : std::min(kStroke, stroke + kShortestStroke);
    }

    void Look(double t, double a) {
        if (!looks.empty()) {
            const Sample& last = looks.back();
            if (t - last.t > kSteadyLook) looks.clear();  // not a steady look: start over
        }
        if (!looks.empty()) {
            double prev = looks.back().angle;
            double d = std::remainder(a - prev, 2 * M_PI);
            a = prev + d;
        }
        looks.push_back({t, a});
        while (looks.size() > 30) looks.pop_front();
    }

    // Angular speed now and its change per second, fitted over the last n looks (least squares).
    std::pair<double, double> Fit(size_t n = 3) const {
        double t0 = looks.back().t;
        double s[5] = {0, 0, 0, 0, 0}, r[3] = {0, 0, 0};
        for (size_t i = looks.size() - std::min(n, looks.size()); i < looks.size(); ++i) {
            const Sample& x = looks[i];
            double t = x.t - t0, tp = 1;
            for (double& v : s) {
                v += tp;
                tp *= t;
            }
            r[0] += x.angle;
            r[1] += x.angle * t;
            r[2] += x.angle * t * t;
        }
        // angle = a + b t + c t^2
        double M[3][4] = {{s[0], s[1], s[2], r[0]}, {s[1], s[2], s[3], r[1]}, {s[2], s[3], s[4], r[2]}};
        for (int i = 0; i < 3; ++i) {
            int best = i;
            for (int k = i + 1; k < 3; ++k)
                if (std::fabs(M[k][i]) > std::fabs(M[best][i])) best = k;
            for (int j = 0; j < 4; ++j) std::swap(M[i][j], M[best][j]);
            if (std::fabs(M[i][i]) < 1e-12) return {0, 0};
            for (int k = 0; k < 3; ++k) {
                if (k == i) continue;
                double f = M[k][i] / M[i][i];
                for (int j = 0; j < 4; ++j) M[k][j] -= f * M[i][j];
            }
        }
        double b = M[1][3] / M[1][1], c = M[2][3] / M[2][2];
        return {b, 2 * c};
    }

    Vec2 At(double angle, float r) const { return centre + Vec2{float(std::cos(angle)), float(std::sin(angle))} * r; }

    // One stroke: (the finger put on where the pedal will be, when it is up), round with the pedal
    // for a second, up.
    void Ride(AutoplayMoves& m, bool fingerOn) {
        auto [w, a] = Fit(fingerOn ? looks.size() - 2 : 3);
        double angle = looks.back().angle;
        // From the look to where his finger meets the pedal (a frame behind it): the crank still pushed
        // (finger on) or coasting (finger up, never below still).
        double t = m.Now() - looks.back().t + kReaction - frameLength;
        double dir = *push >= 0 ? 1 : -1;
        if (fingerOn) {
            angle += w * t + 0.5 * *push * t * t;
            w += *push * t;
        } else if (w * dir > 0 && a * dir < 0 && w * dir + a * dir * t < 0) {
            double stop = -w / a;
            angle += w * stop + 0.5 * a * stop * stop;
            w = 0;
        } else {
            angle += w * t + 0.5 * a * t * t;
            w += a * t;
        }
        float r = radius * float(m.Random(0.85, 1.15));
        if (!fingerOn) m.Down(At(angle, r));
        int steps = int(std::lround(stroke / kStep));
        double end = angle;
        for (int i = 1; i <= steps; ++i) {
            double s = kStep * i;
            end = angle + w * s + 0.5 * *push * s * s;
            m.MoveTo(At(end, r), kStep);
        }
        m.Up();
        strokeEnd = Finger{end, w + *push * kStep * steps};
        looks.clear();
    }

    // Losing: on the pedal a moment, then the finger slides off it (a slip), and up after the grace.
    void Slip(AutoplayMoves& m) {
        if (looks.size() < 4) return;
        auto [w, a] = Fit();
        double t = m.Now() - looks.back().t + kReaction - frameLength;
        double angle = looks.back().angle + w * t + 0.5 * a * t * t;
        m.Down(At(angle, radius));
        m.Wait(kHoldBeforeSlip);
        m.MoveTo(At(angle, radius + 2.0f), 0.15);
        m.Wait(kSlipGrace);
        m.Up();
        looks.clear();
    }

    std::deque<Sample> looks;  // the front pedal's angle at consecutive looks
    std::optional<double> push;  // how fast the crank gathers speed under his finger (rad/s^2)
    Vec2 centre;
    float radius = 0;
    double frameLength = 0;  // how long the frames have lately been
    double stroke = kStroke;  // how long he now goes round with the pedal at a time
    std::optional<Finger> strokeEnd;  // where his finger ended the last stroke, and how fast
};

const autoplay_hooks::BotRegistrar<BicycleGame, BicycleBot> kBot;

}  // namespace
