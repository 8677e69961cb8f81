/*
 * Passes a reset on to the hot dog and ends play without delay.
 */
#include "minigames/eating/eating_game.h"

#include "minigames/eating/hotdog_2.h"

void EatingGame::Reset() {
    if (Hotdog) Hotdog->Reset();
}

void EatingGame::EndGame(bool _win) { EndPlay(_win, 0); }

ENG_REGISTER_COMPONENT(EatingGame)
