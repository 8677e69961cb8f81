/*
 * Tells a tap from a scroll by comparing where the press began and ended, then marks the row as
 * sent and reports it to PhotoGame.
 */
#include "minigames/photo/photo_game_send_button.h"

#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "minigames/photo/photo_game.h"
#include "services/audio_handler.h"

void PhotoGame_sendButton::Awake() {
    myRenderer = GetComponent<eng::SpriteRenderer>();
    myCollider = GetComponent<eng::Collider2D>();
}

void PhotoGame_sendButton::OnPointerDown() {
    touchPos = PointerWorld();
}

void PhotoGame_sendButton::OnPointerUp() {
    // The click waits for the release, since only then is it known whether the finger moved;
    // exactly 0.1 still counts as a tap.
    if (input() && eng::Vec2::Distance(PointerWorld(), touchPos) <= kTapSlop) Click();
}

void PhotoGame_sendButton::Click() {
    PhotoGame* game = PhotoGame::Instance;
    if (!game || !game->GameRunning) return;
    if (AudioHandler::Instance) AudioHandler::Instance->PlayFx(PressBlip, 1, 0);
    // RecieveScore counts every call, so the collider goes off to keep one row from counting
    // twice.
    if (myCollider) myCollider->SetEnabled(false);
    if (myRenderer && AltSprite) myRenderer->sprite = AltSprite;
    game->RecieveScore();
}

ENG_REGISTER_COMPONENT(PhotoGame_sendButton)
