/*
 * Turns pointer events into calls on the viewport, by role. A shutter press starts Shoot; a panel
 * press begins a drag that OnPointerDrag follows and OnPointerUp settles, either through
 * ShowContacts or with a tween back down. Activate and DeActivate switch the collider, which the
 * viewport uses to control when each button can be pressed.
 */
#include "minigames/photo/photo_game_button.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/physics/collider2d.h"
#include "engine/render/render_tweens.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "minigames/photo/photo_game.h"
#include "minigames/photo/photo_game_viewport.h"

namespace {
constexpr float kHideTime = 0.25f;
constexpr float kDropBackTime = 0.2f;

float PointerY(eng::Engine& e) {
    auto* input = e.Module<eng::Input>();
    return input ? input->PointerWorldPosition().y : 0;
}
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
        // A press while the view is frozen is ignored, so a second shot can't start during the
        // first.
        if (!game->Freeze) StartRoutine(game->Viewport->Shoot());
        return;
    }
    // A peek or drop-back tween still running would pull the panel against the finger.
    eng::Tweens::Of(engine()).KillAll(object());
    // Keeps the panel from jumping to the finger: pressed at y = 1 with the panel at -3, the
    // offset is 4, and a finger at 2 puts the panel at -2.
    grabOffset = PointerY(engine()) - object()->Position().y;
    dragging = true;
}

void PhotoGame_button::OnPointerDrag() {
    if (MyRole != Role::Share || !dragging) return;
    float y = std::clamp(PointerY(engine()) - grabOffset, PhotoGame_viewport::kPanelPeek, PhotoGame_viewport::kPanelUp);
    object()->SetPosition(eng::Vec2(object()->Position().x, y));
}

void PhotoGame_button::OnPointerUp() {
    if (MyRole != Role::Share || !dragging) return;
    dragging = false;
    PhotoGame* game = PhotoGame::Instance;
    if (!game || !game->Viewport) return;
    if (object()->Position().y >= PhotoGame_viewport::kPanelPeek + kSlideUp) {
        // The collider goes off first, so the panel can't be grabbed again during its slide.
        DeActivate();
        game->Viewport->ShowContacts();
    } else {
        eng::tw::MoveY(object(), PhotoGame_viewport::kPanelPeek, kDropBackTime).SetEase(eng::tw::Ease::OutSine);
    }
}

ENG_REGISTER_COMPONENT(PhotoGame_button)
