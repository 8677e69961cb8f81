/*
 * Turns one press, drag and lift into a stroke on the current sheet, with drawing set at the press
 * so that drag and lift do nothing when that press was refused.
 */
#include "minigames/sign/sign_game_pen.h"

#include "engine/core/engine.h"
#include "engine/tween/tweens.h"
#include "minigames/sign/sign_game.h"
#include "minigames/sign/sign_game_paper.h"

void SignGame_pen::Awake() {
    startPos = object()->Position().xy();
}

void SignGame_pen::OnPointerDown() {
    SignGame* game = SignGame::Instance;
    // A sheet on the move takes no stroke (a second signature would send it out twice).
    drawing = game && game->GameRunning && !game->moving && game->CurrentPaper;
    if (!drawing) return;
    // A return glide still running would pull the pen against the finger.
    eng::tw::KillAll(object());
    offset = PointerWorld() - object()->Position().xy();
    game->CurrentPaper->AddLine();
}

void SignGame_pen::OnPointerDrag() {
    SignGame* game = SignGame::Instance;
    if (!drawing || !game || !game->CurrentPaper) return;
    eng::Vec2 target = PointerWorld() - offset;
    eng::Vec2 now = object()->Position().xy();
    if (now.x == target.x && now.y == target.y) return;
    // The point laid is where the pen was before this move, so a press that never moves the pen
    // lays none and EndDraw returns false.
    game->CurrentPaper->Draw(now);
    object()->SetPosition(target);
}

void SignGame_pen::OnPointerUp() {
    SignGame* game = SignGame::Instance;
    if (!drawing || !game || !game->CurrentPaper) return;
    drawing = false;
    if (!game->CurrentPaper->EndDraw()) return;
    if (game->PaperNumber == 0) game->SaveSign();
    else game->CheckStroke();
}

void SignGame_pen::ReturnToStartPos() {
    eng::tw::Move(object(), eng::Vec3(startPos, object()->Position().z), kReturn);
}

ENG_REGISTER_COMPONENT(SignGame_pen)
