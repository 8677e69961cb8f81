/*
 * Walks the roach with a coroutine that awaits one tween per leg, until a press sets dead, ends
 * the movement and leaves the body where it is.
 */
#include "minigames/bugeyed/cockroach_small_walking.h"

#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/render/animator.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "services/audio_handler.h"

void Cockroach_small_walking::Awake() {
    myRenderer = GetComponent<eng::SpriteRenderer>();
    myAnimator = GetComponent<eng::Animator>();
    myCollider = GetComponent<eng::CircleCollider2D>();
}

void Cockroach_small_walking::Start() { StartRoutine(Walk()); }

eng::Routine Cockroach_small_walking::Walk() {
    float from = object()->localPosition.x;
    // The start is read once, so the legs keep to two fixed points: from x 0 it goes to 1.5, then
    // back to 0.
    for (bool right = true; !dead; right = !right) {
        object()->localRotation = right ? -90.0f : 90.0f;  // head first
        co_await eng::tw::LocalMoveX(object(), right ? from + WalkDistance : from, WalkTime).SetEase(eng::tw::Ease::InOutSine);
    }
}

void Cockroach_small_walking::OnPointerDown() {
    if (dead) return;
    dead = true;
    // The routine would start further legs and the tween would finish the current one, so both
    // have to be stopped.
    StopAllRoutines();
    eng::tw::KillAll(object());
    if (AudioHandler::Instance) AudioHandler::Instance->PlayFx(Splat, engine().random.Range(0.8f, 1.2f), 0);
    if (myCollider) myCollider->SetEnabled(false);
    if (myAnimator) myAnimator->SetBool("Dead", true);
    if (myRenderer) myRenderer->sortingOrder -= 1;
}

ENG_REGISTER_COMPONENT(Cockroach_small_walking)
