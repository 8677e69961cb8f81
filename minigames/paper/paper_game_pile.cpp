/*
 * Shows a stack's height by moving a single sprite diagonally, and an empty stack by setting its
 * alpha to zero. A press asks the game for a sheet first, and the pile changes only if one was
 * lifted.
 */
#include "minigames/paper/paper_game_pile.h"

#include "engine/render/sprite_renderer.h"
#include "minigames/paper/paper_game.h"

void PaperGame_Pile::Reset() {
    myTransform = object();
    FirstPaper = true;
    LastPaper = false;
    if (auto* r = Renderer()) r->SetAlpha(1);
}

// With step 0.1, a pile at (1, 2) gives (1.1, 2.1) for true and (0.9, 1.9) for false; z stays.
eng::Vec3 PaperGame_Pile::GetNextPos(bool _increase) const {
    float d = _increase ? step : -step;
    return object()->Position() + eng::Vec3(d, d, 0);
}

void PaperGame_Pile::IncreasePile() { object()->SetPosition(GetNextPos(true)); }

void PaperGame_Pile::DecreasePile() { object()->SetPosition(GetNextPos(false)); }

void PaperGame_Pile::HideMe() {
    if (auto* r = Renderer()) r->SetAlpha(0);
}

eng::Routine PaperGame_Pile::ShowMe() {
    if (auto* r = Renderer()) r->SetAlpha(1);
    FirstPaper = false;
    co_await eng::NextFrame();
}

void PaperGame_Pile::OnPointerDown() {
    PaperGame* game = PaperGame::Instance;
    if (!game || !game->GameRunning || !game->Pickup()) return;
    if (LastPaper) HideMe();
    else DecreasePile();
}

eng::SpriteRenderer* PaperGame_Pile::Renderer() const { return GetComponent<eng::SpriteRenderer>(); }

ENG_REGISTER_COMPONENT(PaperGame_Pile)
