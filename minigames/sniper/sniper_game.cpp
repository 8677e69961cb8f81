/*
 * Sends reset and start to the police street or to the house front, as PartII chooses, then counts
 * the kills reported back by what was shot and ends play when the target is met.
 */
#include "minigames/sniper/sniper_game.h"

#include "engine/core/engine.h"
#include "minigames/sniper/police_game.h"
#include "minigames/sniper/sniper_game_container.h"
#include "minigames/sniper/sniper_game_gun.h"
#include "minigames/sniper/sniper_game_windows.h"

namespace {
constexpr float kBackToStart = 1;
}

void SniperGame::Reset() {
    if (Gun) Gun->Reset();
    if (PartII) {
        if (PoliceHolder) PoliceHolder->Reset();
    } else if (WindowHolder) {
        WindowHolder->Reset();
    }
    KillCount = 0;
}

void SniperGame::StartGame() {
    if (PartII) {
        if (PoliceHolder) StartRoutine(PoliceHolder->ActivateCop());
    } else if (WindowHolder) {
        WindowHolder->StartOpening();
    }
}

void SniperGame::RecieveScore() {
    KillCount += 1;
    // Equality rather than at least, so a further kill during the win delay doesn't end the game a
    // second time.
    if (KillCount == KillTarget) EndGame(true);
}

void SniperGame::EndGame(bool _win) {
    EndPlay(_win, _win ? kWinDelay : kLoseDelay);
}

void SniperGame::GoToStartPos() {
    if (!Container) return;
    Container->InputEnable = false;
    Container->GoToStartPos(kBackToStart);
}

ENG_REGISTER_COMPONENT(SniperGame)
