/*
 * Passes presses during play to the viewport: the role decides between taking a shot and sliding
 * up the share panel. Whether a button can be pressed is held in its collider, which the viewport
 * also switches as a shot runs its course.
 */
#include "minigames/photo/photo_game_button.h"

#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/render/render_tweens.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "minigames/photo/photo_game.h"
#include "minigames/photo/photo_game_viewport.h"

namespace {
constexpr float kHideTime = 0.25f;
}  // namespace

void PhotoGame_button::Awake() { myCollider = GetComponent<eng::Collider2D>(); }

void PhotoGame_button::Activate() {
    if (myCollider) myCollider->SetEnabled(true);
}

void PhotoGame_button::DeActivate() {
    if (myCollider) myCollider->SetEnabled(false);
}

void PhotoGame_button::Hide() {
    DeActivate();
    if (auto* r = GetComponent<eng::SpriteRenderer>())
        eng::tw::Alpha(r, 0, kHideTime).SetEase(eng::tw::Ease::InOutSine);
}

void PhotoGame_button::OnPointerDown() {
    PhotoGame* game = PhotoGame::Instance;
    if (!game || !game->GameRunning || !game->Viewport) return;
    if (MyRole == Role::Snap) {
        // Freeze stays set from the shot until KeepPlaying, so a press in between starts no second
        // one.
        if (!game->Freeze) StartRoutine(game->Viewport->Shoot());
        return;
    }
    // The peek may still be under way; the slide up takes over from wherever it got to.
    eng::Tweens::Of(engine()).KillAll(object());
    // Off before the slide, so another press cannot kill the tween and start it over.
    DeActivate();
    game->Viewport->ShowContacts();
}

ENG_REGISTER_COMPONENT(PhotoGame_button)
