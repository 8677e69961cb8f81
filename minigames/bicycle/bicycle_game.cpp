/*
 * Carries the ride from the finger's push to the win or the loss. PedalScript calls RecievePower
 * and FootMiss and sets Pedalling; Update uses the resulting Speed to turn the wheels, add to
 * Distance and fill the bar. Power raises Speed, coasting and misses lower it, and it is kept from
 * falling below zero. Both endings go through EndGame.
 */
#include "minigames/bicycle/bicycle_game.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "services/audio_handler.h"
#include "services/bar_handler.h"
#include "services/sprite_flash_script.h"

namespace {
constexpr float kPowerPerSecond = 1.5f;
constexpr float kMissCost = 2;
constexpr float kCoastLoss = 2;     // per second while riding
constexpr float kStoppingLoss = 5;  // per second once the ride is over
constexpr int kLastMiss = 4;
constexpr int kMissFlashes = 3;
constexpr float kLegBackTime = 0.5f;
constexpr float kWinDelay = 0.5f;
}  // namespace

void BicycleGame::Awake() {
    if (Leg) legRenderer = Leg->GetComponent<eng::SpriteRenderer>();
}

void BicycleGame::Reset() {
    Speed = 0;
    Distance = 0;
    misses = 0;
    Pedalling = false;
    // The mirror is set before the leg is placed, because LegRestWorld goes through this object's
    // transform.
    object()->localScale = {Reversed ? -1.0f : 1.0f, 1};
    ShowLeg();
    if (Leg) Leg->SetPosition(LegRestWorld());
}

eng::Vec2 BicycleGame::LegRestWorld() const { return object()->TransformPoint(legStartPos); }

float BicycleGame::TurnThisFrame() const { return Speed * kTurnRate * eng::DeltaTime(); }

void BicycleGame::Turn(eng::Object* o, float degrees) {
    if (o) o->localRotation -= degrees;
}

void BicycleGame::ShowLeg() {
    eng::ShowSprite(legRenderer, LegSprites, misses);
}

// Turns only the crank, with the Speed just raised; Update turns the wheels. At 60 frames a second
// one call adds 0.025.
void BicycleGame::RecievePower() {
    Speed += eng::DeltaTime() * kPowerPerSecond;
    Turn(Pedal, TurnThisFrame());
}

void BicycleGame::FootMiss() {
    if (!GameRunning) return;
    if (AudioHandler::Instance) AudioHandler::Instance->PlayFx(MissSfx, engine().random.Range(0.9f, 1.1f), 0);
    ++misses;
    // The fourth miss ends play here, yet the lines below still run, so it too shows its own leg
    // picture and costs speed.
    if (misses >= kLastMiss) EndGame(false);
    if (Leg)
        if (auto* flash = Leg->GetComponent<SpriteFlashScript>()) StartRoutine(flash->Flash(kMissFlashes));
    ShowLeg();
    Speed = std::max(Speed - kMissCost, 0.0f);
}

void BicycleGame::LoseSpeed() {
    Speed -= eng::DeltaTime() * (GameRunning ? kCoastLoss : kStoppingLoss);
    Speed = std::max(Speed, 0.0f);
}

void BicycleGame::EndGame(bool _win) {
    if (!EndPlay(_win, _win ? kWinDelay : 0)) return;
    if (Leg) {
        eng::Vec2 rest = LegRestWorld();
        eng::tw::Move(Leg, eng::Vec3(rest, Leg->Position().z), kLegBackTime).SetEase(eng::tw::Ease::InOutSine);
    }
    if (_win && AudioHandler::Instance) AudioHandler::Instance->PlayFx(PlingPling, 1, 0);
}

void BicycleGame::Update() {
    if (!Pedalling) {
        LoseSpeed();
        Turn(Pedal, TurnThisFrame());
    }
    float wheels = TurnThisFrame();
    // After a win with the finger still down, PedalScript no longer calls RecievePower and
    // Pedalling stays true, so the crank is turned here.
    if (!GameRunning && Pedalling) {
        Turn(Pedal, TurnThisFrame());
        wheels += TurnThisFrame();
    }
    // Past half a spoke's gap in one frame the spokes seem to turn back: a fast wheel on a slow
    // frame shows a little less turn.
    wheels = std::min(wheels, kMostOfASpoke * kSpokePeriod);
    // The cap is 0.4 * 45 = 18 degrees a frame and holds back only the wheels; Speed and Distance
    // are untouched.
    Turn(Wheel, wheels);
    Turn(OtherWheel, wheels);
    if (!GameRunning) {
        LoseSpeed();
        return;
    }
    // A steady Speed of 5 covers the default 50 in 10 seconds; the upper clamp keeps the bar from
    // passing 1.
    Distance = std::clamp(Distance + Speed * eng::DeltaTime(), 0.0f, DistanceNeeded);
    if (BarHandler::Instance) BarHandler::Instance->BuildValue = DistanceNeeded > 0 ? Distance / DistanceNeeded : 1;
    if (Distance >= DistanceNeeded) EndGame(true);
}

ENG_REGISTER_COMPONENT(BicycleGame)
