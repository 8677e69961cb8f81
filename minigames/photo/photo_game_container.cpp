/*
 * Adds the gyroscope's rate to a target in xPos and yPos and eases the object towards it. Outside
 * play or while frozen neither step runs, so the view stops at once, even short of its target.
 */
#include "minigames/photo/photo_game_container.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "minigames/photo/photo_game.h"

namespace {
constexpr float kTurnToUnits = 0.75f;  // world units per rad/s, per 60th of a second
constexpr float kEase = 2;             // closing rate towards the aim, per second
}  // namespace

void PhotoGame_container::OnEnable() {
    if (eng::Input* in = input()) in->SetGyroEnabled(true);
    // The target starts where the object stands, so the first frame does not pull the view away.
    xPos = object()->Position().x;
    yPos = object()->Position().y;
}

void PhotoGame_container::Update() {
    PhotoGame* game = PhotoGame::Instance;
    if (game && game->GameRunning && !game->Freeze) RecieveInput();
}

void PhotoGame_container::RecieveInput() {
    eng::Input* in = input();
    if (!in) return;
    eng::Vec3 r = in->GyroRotationRateUnbiased();
    movement = {r.y, r.x};
    PhotoGame* game = PhotoGame::Instance;
    if (game && game->partII) movement = movement * -1.0f;
    MoveMe(movement);
}

void PhotoGame_container::MoveMe(eng::Vec2 _movement) {
    PhotoGame* game = PhotoGame::Instance;
    float frames = eng::DeltaTime() * 60;
    // At 0.1 rad/s the target moves 0.075 units in a 60 Hz frame and 0.15 in a 30 Hz one. Clamping
    // the target means turning past the edge stores nothing up.
    xPos = std::clamp(xPos + _movement.x * kTurnToUnits * frames, -kMaxX, kMaxX);
    yPos = std::clamp(yPos - _movement.y * kTurnToUnits * frames, kMinY, game && game->partII ? kMaxYSelfie : kMaxY);
    eng::Vec3 p = object()->Position();
    float t = eng::SmoothShare(kEase, eng::DeltaTime());
    object()->SetPosition(eng::Vec3(eng::Vec2::Lerp(p.xy(), {xPos, yPos}, t), p.z));
}

ENG_REGISTER_COMPONENT(PhotoGame_container)
