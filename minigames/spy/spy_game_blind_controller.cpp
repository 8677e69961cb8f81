/*
 * Turns a tap on the cord into a swing of the blinds: OnPointerDown picks the direction from the
 * game's BlindsOpen, and the Swing routine moves BlindOpenAmount, turns the slats through the
 * holder and reports the end state to the game.
 */
#include "minigames/spy/spy_game_blind_controller.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "minigames/spy/spy_game.h"
#include "minigames/spy/spy_game_blind_holder.h"

namespace {
constexpr float kOpenPitch = 1.0f, kClosePitch = 0.8f;
}

void SpyGame_blindController::Reset() {
    localAudioSource = GetComponent<eng::AudioSource>();
    myCollider = GetComponent<eng::Collider2D>();
    BlindOpenAmount = 0;
}

void SpyGame_blindController::OnPointerDown() {
    SpyGame* game = SpyGame::Instance;
    if (!game || !game->GameRunning) return;
    StopAllRoutines();
    if (game->BlindsOpen) {
        PlaySFX(kClosePitch);
        swing_ = StartRoutine(Close());
    } else {
        PlaySFX(kOpenPitch);
        swing_ = StartRoutine(Open());
    }
}

eng::Routine SpyGame_blindController::Open() { return Swing(1); }
eng::Routine SpyGame_blindController::Close() { return Swing(0); }

eng::Routine SpyGame_blindController::Swing(float _to) {
    // Without its collider the cord gets no tap until the swing ends, so each swing runs to a full
    // 0 or 1.
    if (myCollider) myCollider->SetEnabled(false);
    while (BlindOpenAmount != _to) {
        float step = kSwingSpeed * eng::DeltaTime();
        // Clamping lands exactly on the target, which the loop's exact comparison needs: from 0.95
        // a step of 0.11 gives 1, not 1.06.
        BlindOpenAmount = _to > BlindOpenAmount ? std::min(_to, BlindOpenAmount + step)
                                                : std::max(_to, BlindOpenAmount - step);
        if (BlindHolder) BlindHolder->RotateBlinds(BlindOpenAmount);
        co_await eng::NextFrame();
    }
    if (myCollider) myCollider->SetEnabled(true);
    // Written after the loop, so blinds being shut still count as open until fully closed.
    if (SpyGame* game = SpyGame::Instance) game->BlindsOpen = _to >= 1;
}

void SpyGame_blindController::PlaySFX(float _pitch) {
    if (!localAudioSource) return;
    localAudioSource->Pitch = _pitch;
    localAudioSource->Play();
}

ENG_REGISTER_COMPONENT(SpyGame_blindController)
