/*
 * Turns the swing of a gun and the timing of presses into EndGame's Dedication, then plays the
 * death. While the game runs and no shot has fallen, Update judges the gun's angle before it
 * weighs a press, so the press counts by this frame's angle. Dedication in turn picks the face and
 * the pace of later swings. GetShot ends the swing and starts the death frames, which hand over to
 * a two-picture loop with no end of its own.
 */
#include "story/end_game_you.h"

#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "services/audio_handler.h"
#include "story/end_game.h"

namespace {
constexpr float kDeathFrame = 0.055f;
constexpr float kBugFrame = 0.1f;
constexpr float kFallY = -4.0f;
constexpr float kRecoilY = -0.1f;
}  // namespace

// A dedication of 0.75 gives 4.5, so face 4; a full 1 gives 6, held to 5; below 0 it stays at face
// 0.
int EndGame_You::FaceIndex(float dedication) {
    int i = int(std::floor(dedication * 10 * 0.6f));
    return i < 0 ? 0 : (i > 5 ? 5 : i);
}

void EndGame_You::Reset() {
    CorrectAim = false;
    pressed = false;
    swingSpeed = 1;
}

void EndGame_You::SwingArms() {
    if (!Gun) return;
    using eng::tw::Ease;
    // Both tweens are queued at once and the second waits out the first: at swingSpeed 1 they take
    // seconds 0 to 1 and 1 to 2.
    eng::tw::LocalRotate(Gun, kSwingAngle, swingSpeed).SetEase(Ease::InOutSine);
    eng::tw::LocalRotate(Gun, -kSwingAngle, swingSpeed)
        .SetEase(Ease::InOutSine)
        .SetDelay(swingSpeed)
        .OnComplete([this] { SwingArms(); });
}

void EndGame_You::Update() {
    EndGame* game = EndGame::Instance;
    if (!game || !game->GameRunning || game->Shot) return;
    CheckRotation();
    SetSprite();
    if (PointerPressed() || (input() && input()->GetKeyDown(eng::Key::Return))) {
        // One right press per pass: a second one inside the same window counts as wrong and costs
        // a step.
        if (CorrectAim && !pressed) CorrectPress();
        else IncorrectPress();
    }
    swingSpeed = 1 - 0.5f * game->Dedication;
}

void EndGame_You::CheckRotation() {
    if (!Gun) return;
    // Brought into 0 to 360 to test both sides of straight: -10 becomes 350, above 345, and
    // counts; 20 does not.
    float a = std::fmod(Gun->localRotation, 360.0f);
    if (a < 0) a += 360;
    CorrectAim = (a > 360 - kAimWindow) || (a < kAimWindow);
    if (!CorrectAim) pressed = false;
    if (EndGame::Instance) EndGame::Instance->SetShootSymbol(CorrectAim);
}

void EndGame_You::SetSprite() {
    if (!FaceRenderer || FaceSprites.empty() || !EndGame::Instance) return;
    eng::ShowSprite(FaceRenderer, FaceSprites, FaceIndex(EndGame::Instance->Dedication));
}

void EndGame_You::CorrectPress() {
    pressed = true;
    EndGame* game = EndGame::Instance;
    if (AudioHandler::Instance) AudioHandler::Instance->PlayFx(game->RightPress, 1, 0);
    game->Dedication += kPressStep;
}

void EndGame_You::IncorrectPress() {
    EndGame* game = EndGame::Instance;
    if (AudioHandler::Instance) AudioHandler::Instance->PlayFx(game->WrongPress, 1, 0);
    game->Dedication -= kPressStep;
}

void EndGame_You::GetShot() {
    using eng::tw::Ease;
    // The swing restarts itself, so it has to be stopped before the death moves the gun.
    if (Gun) eng::tw::KillAll(Gun);
    StartRoutine(PlayDeathAnim());
    eng::tw::Scale(object(), eng::Vec2{0.9f, 0.9f}, 0.2f);
    eng::tw::MoveY(object(), kFallY, 0.75f).SetDelay(0.2f).SetEase(Ease::OutExpo);
    if (Gun) {
        eng::tw::LocalMoveY(Gun, kRecoilY, 0.1f).SetEase(Ease::OutExpo).OnComplete([this] {
            // The barrel is seen whole from now on.
            if (GunMask) GunMask->SetEnabled(false);
            GunMask = nullptr;
        });
    }
}

eng::Routine EndGame_You::PlayDeathAnim() {
    if (AudioHandler::Instance) AudioHandler::Instance->PlayFx(Fanfare, 1, 0);
    if (Blood) Blood->Play();
    for (const auto& frame : DeadSprites) {
        if (FaceRenderer) FaceRenderer->sprite = frame;
        co_await eng::WaitSeconds(kDeathFrame);
    }
    StartRoutine(PlayBugAnim());
}

eng::Routine EndGame_You::PlayBugAnim() {
    if (BugSprites.size() < 2 || !FaceRenderer) co_return;
    while (true) {
        eng::ShowSprite(FaceRenderer, BugSprites, 0);
        co_await eng::WaitSeconds(kBugFrame);
        eng::ShowSprite(FaceRenderer, BugSprites, 1);
        co_await eng::WaitSeconds(kBugFrame);
    }
}

ENG_REGISTER_COMPONENT(EndGame_You)
