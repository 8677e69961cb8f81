/*
 * Keeps the score of the game as one number, Remorse, which climbs with time in Update and falls
 * when a pill reports itself eaten through RecieveScore. Reset prepares bottle, head and bar;
 * StartGame then sets the head going at the pace of the level. The end is decided in Update alone,
 * so an eaten pill can win only at the next Update.
 */
#include "minigames/pill/pill_game.h"

#include "engine/core/engine.h"
#include "game_flow/intro_outro.h"
#include "minigames/pill/pill_game_head.h"
#include "minigames/pill/pill_game_pill_holder.h"
#include "services/audio_handler.h"
#include "services/bar_handler.h"
#include "services/flashback.h"

namespace {
constexpr float kStartRemorse = 0.5f;
// Each pill undoes this much rise: at a RemorseSpeed of 0.05 that is two seconds' worth.
constexpr float kRemorsePerPill = 0.1f;
constexpr float kGulpDelay = 0.2f;
constexpr float kWinDelay = 0.1f;
}  // namespace

void PillGame::Reset() {
    PillsInFlight = 0;
    if (Head) Head->Reset();
    if (PillHolder) PillHolder->SpawnPills();
    Remorse = kStartRemorse;
    if (BarHandler::Instance) BarHandler::Instance->BuildValue = kStartRemorse;
}

void PillGame::StartGame() {
    if (!Head) return;
    switch (Part) {
        case 0: Head->Easy(); break;
        case 1: Head->Medium(); break;
        case 2:
            if (Flashback::Instance) Flashback::Instance->ShowFlashback(0.1f, 1.25f, 5);
            Head->Hard();
            break;
        default: break;
    }
}

void PillGame::RecieveScore() {
    if (AudioHandler::Instance) AudioHandler::Instance->PlayFx(PillEaten, engine().random.Range(1.0f, 1.3f), kGulpDelay);
    Remorse -= kRemorsePerPill;
}

void PillGame::Update() {
    if (!GameRunning) return;
    Remorse += RemorseSpeed * eng::DeltaTime();
    if (Remorse >= 1) {
        Remorse = 1;
        EndPlay(false);
    }
    if (Remorse <= 0) {
        Remorse = 0;
        EndPlay(true, kWinDelay);
    }
    // Every pill thrown and judged, remorse still above nothing: it can only rise from here, so
    // the loss comes now instead of after a wait with nothing left to do.
    if (GameRunning && PillHolder && PillHolder->PillsLeft() == 0 && PillsInFlight == 0 && !PillHolder->shooting)
        EndPlay(false);
    // Written after the clamps above, so the bar gets a value from 0 to 1 even in the frame that
    // ends the game.
    if (BarHandler::Instance) BarHandler::Instance->BuildValue = Remorse;
}

ENG_REGISTER_COMPONENT(PillGame)
