#include "minigames/eating/eating_game.h"

#include "minigames/eating/hotdog_2.h"
#include "services/bar_handler.h"

void EatingGame::Reset() {
    if (Hotdog) Hotdog->Reset();
    // The bar is the pace: a fluid bar keeps what the chore before left on it.
    if (BarHandler::Instance) BarHandler::Instance->BuildValue = 0;
}

void EatingGame::EndGame(bool _win) { EndPlay(_win, 0); }

ENG_REGISTER_COMPONENT(EatingGame)
