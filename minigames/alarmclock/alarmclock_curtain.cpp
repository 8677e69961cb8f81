/*
 * Rolls the blind up on a press and lets the end of that tween decide, from Opens, between falling
 * back and finishing. The collider is off during the rise, so a press counts only while the blind
 * hangs or falls. Reset has to run before the first press, since it records the position to fall
 * back to.
 */
#include "minigames/alarmclock/alarmclock_curtain.h"

#include "engine/physics/collider2d.h"
#include "engine/tween/tweens.h"
#include "minigames/alarmclock/alarmclock_game.h"
#include "services/audio_handler.h"

namespace {
constexpr float kRollTime = 0.4f;
constexpr float kFallPitch = 0.8f;
}  // namespace

void Alarmclock_curtain::Reset() {
    myCollider = GetComponent<eng::Collider2D>();
    startPos = object()->Position().xy();
    endPos = {startPos.x, kRolledUpY};
    Opens = 0;
    Done = false;
}

void Alarmclock_curtain::OnPointerDown() {
    AlarmclockGame* game = AlarmclockGame::Instance;
    if (!game || !game->GameRunning || Done) return;
    ++Opens;
    GoUp();
}

void Alarmclock_curtain::GoUp() {
    if (myCollider) myCollider->SetEnabled(false);
    if (AudioHandler::Instance) AudioHandler::Instance->PlayFx(CurtainRoll, 1, 0);
    // A press during the fall turns it round at once.
    eng::tw::KillAll(object());
    float z = object()->Position().z;
    eng::tw::Move(object(), eng::Vec3(endPos, z), kRollTime).SetEase(eng::tw::Ease::OutBack).OnComplete([this] { GoDown(); });
}

void Alarmclock_curtain::GoDown() {
    AlarmclockGame* game = AlarmclockGame::Instance;
    int needed = game ? game->OpensNeeded : 0;
    // With OpensNeeded at 3, the blind falls after opens 1 and 2; after the third it sets Done and
    // leaves the collider off.
    if (Opens < needed) {
        if (myCollider) myCollider->SetEnabled(true);
        if (AudioHandler::Instance) AudioHandler::Instance->PlayFx(CurtainRoll, kFallPitch, 0);
        float z = object()->Position().z;
        eng::tw::Move(object(), eng::Vec3(startPos, z), kRollTime).SetEase(eng::tw::Ease::InSine);
        return;
    }
    Done = true;
    if (game) game->CheckStatus();
}

ENG_REGISTER_COMPONENT(Alarmclock_curtain)
