/*
 * Reports a press on the keys as a typo. The guide switches this collider together with its own,
 * so neither takes presses while the ring fades and jumps.
 */
#include "minigames/reportwriting/report_writing_game_keyboard.h"

#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "minigames/reportwriting/report_writing_game.h"
#include "services/sprite_flash_script.h"

void ReportWritingGame_keyboard::Awake() {
    flash = GetComponent<SpriteFlashScript>();
    myCollider = GetComponent<eng::Collider2D>();
}

void ReportWritingGame_keyboard::Activate() {
    if (myCollider) myCollider->SetEnabled(true);
}

void ReportWritingGame_keyboard::Deactivate() {
    if (myCollider) myCollider->SetEnabled(false);
}

void ReportWritingGame_keyboard::OnPointerDown() {
    ReportWritingGame* game = ReportWritingGame::Instance;
    // Activate does not look at GameRunning, so a press after play has stopped is dropped here.
    if (!game || !game->GameRunning) return;
    if (flash) StartRoutine(flash->Flash(1));
    game->MissSpell();
}

ENG_REGISTER_COMPONENT(ReportWritingGame_keyboard)
