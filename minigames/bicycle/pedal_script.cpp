/*
 * Judges the held finger against the front pedal each frame and passes the result to BicycleGame.
 * On the pedal, it calls RecievePower and puts the foot there; off it, the foot trails the finger,
 * and FootMiss follows only if MouseOver says the finger had been on. MouseOver and Immortal carry
 * that judgement from one frame to the next.
 */
#include "minigames/bicycle/pedal_script.h"

#include <cmath>
#include <numbers>

#include "engine/core/engine.h"
#include "minigames/bicycle/bicycle_game.h"

namespace {
constexpr float kLegFollow = 10;  // closing rate per second towards a finger off the pedal
constexpr float kFootLowest = -3.4f;
constexpr float kFootHighest = 5;
}  // namespace

void PedalScript::Start() {
    BicycleGame* game = BicycleGame::Instance;
    // MoveLeg adds this margin in world space, where the scene's mirroring does not reach it, so
    // its x is flipped by hand.
    footMargin = {game && game->Reversed ? 0.35f : -0.35f, 0.1f};
    Immortal = false;
}

bool PedalScript::OnPedal(eng::Vec2 _world) const {
    BicycleGame* game = BicycleGame::Instance;
    if (!game || !game->Pedal || !FrontPedal) return false;
    eng::Object* scene = game->object();
    eng::Vec2 centre = scene->InverseTransformPoint(game->Pedal->Position().xy());
    eng::Vec2 pedal = scene->InverseTransformPoint(FrontPedal->Position().xy()) - centre;
    eng::Vec2 finger = scene->InverseTransformPoint(_world) - centre;
    float radius = pedal.Length();
    float off = finger.Length() - radius;
    // Signed angle from the pedal to the finger; the crank turns clockwise, so a positive angle is
    // a finger left behind.
    float lag = std::atan2(pedal.x * finger.y - pedal.y * finger.x, pedal.x * finger.x + pedal.y * finger.y);
    // Arc length, to compare with kReach: at radius 2 a lag of 0.5 rad gives 1.0, on the pedal,
    // and 0.7 rad gives 1.4, off it.
    float along = lag * radius;
    return std::fabs(along) < kReach && std::fabs(off) < kReach;
}

void PedalScript::Update() {
    BicycleGame* game = BicycleGame::Instance;
    if (!game) return;
    if (game->GameRunning && !Immortal && input()) {
        if (PointerHeld()) {
            touchPos = PointerWorld();
            if (OnPedal(touchPos)) {
                MouseOver = true;
                game->RecievePower();
                game->Pedalling = true;
                MoveLeg(true);
            } else {
                MoveLeg(false);
                if (MouseOver) {
                    SetImmortal();
                    game->FootMiss();
                    // While Immortal this block is skipped, so Pedalling must be cleared now; left
                    // true, the bicycle would neither coast nor turn its crank for that second.
                    game->Pedalling = false;
                    MouseOver = false;
                }
            }
        } else {
            // Lifting the finger is no miss: with MouseOver cleared, it can come down anywhere
            // without penalty.
            MouseOver = false;
            game->Pedalling = false;
        }
    }
    // The plates hang level whichever way the crank points.
    for (eng::Object* plate : {BackPedal.Get(), FrontPedal.Get()})
        if (plate) plate->SetRotation(0);
}

void PedalScript::MoveLeg(bool _toPedal) {
    if (!Leg || !FrontPedal) return;
    eng::Vec3 at = Leg->Position();
    if (_toPedal) {
        Leg->SetPosition(FrontPedal->Position().xy() + footMargin);
        return;
    }
    eng::Vec2 target = touchPos + footMargin;
    // Clamped after the margin is added: a finger at y 6 aims the foot at 6.1 and gets 5.
    target.y = std::clamp(target.y, kFootLowest, kFootHighest);
    float t = eng::SmoothShare(kLegFollow, eng::DeltaTime());
    Leg->SetPosition(eng::Vec3(eng::Vec2::Lerp(at.xy(), target, t), at.z));
}

void PedalScript::SetImmortal() {
    Immortal = true;
    Invoke([this] { Immortal = false; }, kImmortalTime);
}

ENG_REGISTER_COMPONENT(PedalScript)
