/*
 * Moves the subject around the local position it had at Start, with the radius taken from the
 * game. A freeze stops the angle too, so the circle resumes where it stopped.
 */
#include "minigames/photo/photo_game_hand_and_cat.h"

#include <cmath>

#include "engine/core/engine.h"
#include "minigames/photo/photo_game.h"

namespace {
constexpr float kRadToDeg = 57.29578f;
}  // namespace

void PhotoGame_handAndCat::Start() { centre = object()->localPosition.xy(); }

void PhotoGame_handAndCat::Update() {
    PhotoGame* game = PhotoGame::Instance;
    if (!game || game->Freeze) return;
    angle += RotateSpeed * eng::DeltaTime();
    // Angle 0 is the top of the circle and a quarter turn is its right side, hence clockwise.
    eng::Vec2 p = centre + eng::Vec2{std::sin(angle), std::cos(angle)} * game->MovementRadius;
    object()->localPosition = eng::Vec3(p, object()->localPosition.z);
    if (game->partII && SelfieArm && ArmPoint) {
        eng::Vec2 away = SelfieArm->Position().xy() - ArmPoint->Position().xy();
        // Its up (0, 1) turned onto `away`.
        if (away.Length() > 1e-4f) SelfieArm->SetRotation(std::atan2(-away.x, away.y) * kRadToDeg);
    }
}

ENG_REGISTER_COMPONENT(PhotoGame_handAndCat)
