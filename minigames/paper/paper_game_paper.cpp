/*
 * One sheet's trip, from activation to its return to the pool. OnEnable notes the grip and lifts
 * it, Update drags it while the pointer is held, and DropMe picks the pile and scores at the
 * release. The flight's end starts DropComplete, which updates the pile and hands the sheet back
 * through ResetMe.
 */
#include "minigames/paper/paper_game_paper.h"

#include "engine/core/engine.h"
#include "engine/tween/tweens.h"
#include "minigames/paper/paper_game.h"
#include "minigames/paper/paper_game_pile.h"

namespace {
constexpr float kFlightTime = 0.2f;

}  // namespace

void PaperGame_Paper::OnEnable() {
    myTransform = object();
    startPos = object()->localPosition.xy();
    eng::Vec2 pointer = input() ? PointerWorld() : object()->Position().xy();
    // Where on the sheet it was gripped: pointer at (1, 2) and sheet at (0.8, 1.7) give (0.2,
    // 0.3), which DragMe subtracts so the sheet doesn't jump.
    offset = pointer - object()->Position().xy();
    lifted = false;
    LiftMe();
}

void PaperGame_Paper::LiftMe() {
    PaperGame* game = PaperGame::Instance;
    if (game) {
        game->DeactivateCollider();
        // Out of the pool while in use, so the next Pickup takes another sheet even if this one is
        // still flying.
        std::erase_if(game->PaperPool, [this](const eng::Ref<eng::Object>& o) { return o.Is(object()); });
    }
    object()->localScale = liftScale;
    // Sheets are reused, and samples from the last drag must not count towards this throw.
    motion.Clear();
    motion.Add(eng::GameTime(), object()->Position().xy());
    lifted = true;
}

void PaperGame_Paper::Update() {
    if (!lifted) return;
    if (PointerHeld()) DragMe();
    else DropMe();
}

void PaperGame_Paper::DragMe() {
    eng::Vec2 pointer = PointerWorld();
    object()->SetPosition(pointer - offset);
    motion.Add(eng::GameTime(), object()->Position().xy());
}

float PaperGame_Paper::VerticalSpeed() const { return motion.Velocity().y; }

bool PaperGame_Paper::CheckDistance() const { return object()->Position().y <= kDropLine; }

// Down is negative y, so only a downward throw passes; a fast upward one doesn't.
bool PaperGame_Paper::CheckSpeed() const { return VerticalSpeed() <= -kThrowSpeed; }

void PaperGame_Paper::DropMe() {
    lifted = false;
    PaperGame* game = PaperGame::Instance;
    if (!game) return;
    bool correct = CheckDistance() || CheckSpeed();
    PaperGame_Pile* pile = correct ? game->PileB.Get() : game->PileA.Get();
    eng::Vec3 target = pile ? pile->GetNextPos(true) : object()->Position();
    if (correct) game->RecieveScore();
    else game->PlayMissSound();
    eng::tw::Scale(object(), eng::Vec2(1, 1), kFlightTime).SetEase(eng::tw::Ease::OutCirc);
    eng::tw::Move(object(), target, kFlightTime)
        .SetEase(eng::tw::Ease::OutCirc)
        .OnComplete([this, correct] {
            // The routine is started on the game, as the sheet deactivates itself before the
            // routine has finished.
            if (PaperGame* g = PaperGame::Instance) g->StartRoutine(DropComplete(correct));
        });
}

eng::Routine PaperGame_Paper::DropComplete(bool _correctDrop) {
    PaperGame* game = PaperGame::Instance;
    if (!game) co_return;
    PaperGame_Pile* pile = _correctDrop ? game->PileB.Get() : game->PileA.Get();
    // The pile takes the sheet's place before the sheet goes, so no frame shows neither.
    bool showPile = pile && (_correctDrop ? pile->FirstPaper : pile->LastPaper);
    if (pile && !showPile) pile->IncreasePile();
    if (showPile) {
        game->StartRoutine(pile->ShowMe());
    }
    // After a landing RecieveScore has already dealt with the collider at the release; after a
    // miss pile A can be pressed only from here on.
    if (!_correctDrop) game->ActivateCollider();
    ResetMe();
    co_await eng::NextFrame();
}

void PaperGame_Paper::ResetMe() {
    offset = {0, 0};
    // Back to the local place it was activated at, since the next OnEnable takes its startPos from
    // there.
    object()->localPosition = eng::Vec3(startPos, object()->localPosition.z);
    if (PaperGame* game = PaperGame::Instance) game->PaperPool.push_back(object());
    object()->SetActive(false);
}

ENG_REGISTER_COMPONENT(PaperGame_Paper)
