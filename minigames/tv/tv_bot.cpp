// The autoplay bot of the TV. He takes one rod at a time and reads the snow after each turn of
// it: the snow at one angle and at its opposite tells him how much of it is the other rod's, the
// rest says how far this rod is off, and one more look says on which side. Then the other rod.
// Losing, he zaps through the channels and only nudges a rod now and then, while the bar runs out.
#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/render/material.h"
#include "game_flow/autoplay_hooks.h"
#include "minigames/tv/antenna_script.h"
#include "minigames/tv/noise_script.h"
#include "minigames/tv/tv_game.h"

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kReach = 1.5f;     // the finger this far from a rod's foot turns it
constexpr float kTurnSpeed = 360;  // degrees a second, the finger going round the foot
constexpr double kSettle = 0.1;    // a look at the snow only once the picture has taken the turn
constexpr float kSnowPerDegree = 1.0f / 720;  // how thick the snow lies per degree off, both rods
constexpr float kClose = 2;  // degrees: the snow as thin as it gets for this rod
constexpr float kNudge = 15;  // degrees, losing

float Wrap(float degrees) { return degrees - 360 * std::floor(degrees / 360); }

// Where the finger turns a rod at foot `foot` to `degrees` (the rod points at the finger).
eng::Vec2 Around(eng::Vec2 foot, float degrees) {
    float r = degrees * kPi / 180;
    return foot + eng::Vec2{-std::sin(r), std::cos(r)} * kReach;
}

class TvBot : public AutoplayBotOf<TvGame> {
protected:
    void Play(TvGame& game, AutoplayMoves& m) override {
        AntennaScript* rods[2] = {game.Antenna1, game.Antenna2};
        if (!rods[0] || !rods[1]) return;
        if (!noise) noise = game.object()->GetComponentInChildren<NoiseScript>(true);
        if (m.Losing()) return Fiddle(game, *rods[0], m);
        float snow = Snow();
        // Both set, yet snow (the rods scrambled for another go): from the start. A finger that
        // was lifted meanwhile takes hold of the rod again.
        if (rod > 1 && snow > TvGame::kWinDistance) rod = 0;
        if (rod > 1) return;
        if (!m.FingerDown()) step = Step::Grab;
        AntennaScript& r = *rods[rod];
        switch (step) {
            case Step::Grab:
                at = Wrap(r.euler.z);
                Grab(r, m);
                TurnTo(r, at, m);
                step = Step::Here;
                break;
            case Step::Here:
                here = snow;
                TurnTo(r, at + 180, m);
                step = Step::Opposite;
                break;
            case Step::Opposite:
                // The rod's share at an angle and at its opposite adds up to half a turn.
                other = (here + snow - 180) / 2;
                off = here - other;
                TurnTo(r, at + off + float(m.Random(-1, 1)), m);
                step = Step::OneSide;
                break;
            case Step::OneSide:
                if (snow - other <= kClose) return Next(m);
                TurnTo(r, at - off + float(m.Random(-1, 1)), m);
                step = Step::OtherSide;
                break;
            case Step::OtherSide:
                if (snow - other <= kClose) return Next(m);
                // Something moved under him (the other rod's share, say): read this rod again.
                at = Wrap(r.euler.z);
                TurnTo(r, at, m);
                step = Step::Here;
                break;
        }
    }

private:
    enum class Step { Grab, Here, Opposite, OneSide, OtherSide };

    // How far off both rods are together, as the snow shows it.
    float Snow() const { return noise && noise->material ? noise->material->mainTextureOffset.y / kSnowPerDegree : 0; }

    // The finger down on the rod.
    void Grab(AntennaScript& r, AutoplayMoves& m) {
        if (m.FingerDown()) m.Up();
        m.Down(GripOn(r));
        finger = Wrap(r.euler.z);
    }

    // A point of the rod with nothing else over it (the other rod, the channel button).
    static eng::Vec2 GripOn(AntennaScript& r) {
        auto* box = r.GetComponent<eng::BoxCollider2D>();
        auto* physics = r.engine().Module<eng::Physics2D>();
        if (!box || !physics) return r.object()->Position().xy();
        eng::Vec2 half = box->Size * 0.5f;
        eng::Vec2 first;
        bool any = false;
        for (float along : {0.7f, 0.5f, 0.85f, 0.3f, 0.95f, 0.15f})
            for (float across : {0.0f, -0.6f, 0.6f}) {
                eng::Vec2 local = box->Offset + eng::Vec2{half.x * across, half.y * (2 * along - 1)};
                eng::Vec2 p = r.object()->TransformPoint(local);
                if (physics->OverlapPoint(p) == box) return p;
                if (!any) first = p;
                any = true;
            }
        return first;
    }

    // Round the foot to `degrees`, the short way, then a moment for the picture.
    void TurnTo(AntennaScript& r, float degrees, AutoplayMoves& m) {
        eng::Vec2 foot = r.object()->Position().xy();
        float turn = AntennaScript::DeltaAngle(finger, Wrap(degrees));
        int steps = std::max(1, int(std::ceil(std::fabs(turn) / 30)));
        double each = std::fabs(turn) / kTurnSpeed / steps + 1.0 / 60;
        for (int i = 1; i <= steps; ++i) m.MoveTo(Around(foot, finger + turn * float(i) / float(steps)), each);
        finger = Wrap(degrees);
        m.Wait(kSettle);
    }

    void Next(AutoplayMoves& m) {
        m.Up();
        ++rod;
        step = Step::Grab;
    }

    // Losing: the channel button, and now and then a nudge of the first rod near where it was.
    void Fiddle(TvGame& game, AntennaScript& r, AutoplayMoves& m) {
        if (start < 0) start = Wrap(r.euler.z);
        eng::Object* button = game.object()->Find("Set/ChannelButton");
        if (button && m.Random(0, 1) < 0.6) {
            m.Tap(button->Position().xy() + eng::Vec2{float(m.Random(-0.15, 0.15)), float(m.Random(-0.15, 0.15))},
                  m.Random(0.8, 1.6));
            return;
        }
        Grab(r, m);
        TurnTo(r, start + float(m.Random(-kNudge, kNudge)), m);
        m.Up();
        m.Wait(m.Random(0.5, 1));
    }

    NoiseScript* noise = nullptr;
    int rod = 0;
    Step step = Step::Grab;
    float at = 0;      // the angle he reads the rod at first
    float finger = 0;  // the angle the finger holds the rod at
    float here = 0;
    float other = 0;   // the other rod's share of the snow
    float off = 0;     // this rod's, at `at`
    float start = -1;
};

const autoplay_hooks::BotRegistrar<TvGame, TvBot> kBot;

}  // namespace
