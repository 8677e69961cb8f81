#include "minigames/stab/stab_game.h"

#include "engine/core/engine.h"
#include "minigames/stab/stab_game_arm.h"
#include "minigames/stab/stab_game_colleague.h"
#include "services/bar_handler.h"
#include "services/flashback.h"

namespace {
constexpr float kFlashShow = 0.1f;
}

void StabGame::Reset() {
    Hits = 0;
    if (StabGame_colleague* c = Colleague) {
        c->Reset();
        c->MoveHands();
        StartRoutine(c->AnimateMouth());
    }
    if (Arm) Arm->Reset();
    // The bar is this game's charge: a fluid bar keeps what the chore before left on it, and the
    // intro says "until the bar is full" over it.
    if (BarHandler::Instance) BarHandler::Instance->BuildValue = 0;
}

void StabGame::StartGame() {
    if (Arm) Arm->MoveHandIn();
}

void StabGame::RecieveScore() {
    // Arm and colleague get the count before this stab: 0, 1, then 2.
    if (Arm) Arm->ChangeSprite(Hits);
    if (Colleague) Colleague->GetStabbed(Hits);
    Hits += 1;
    // Larger with each stab: 4/3, 5/3, then twice the screen.
    if (Flashback::Instance) Flashback::Instance->ShowFlashback(kFlashShow, float(Hits) / 3.0f + 1, 0);
    if (Hits == kStabs && Colleague) Colleague->Die();
}

void StabGame::EndGame() {
    EndPlay(true, kWinDelay);
}

ENG_REGISTER_COMPONENT(StabGame)
