/*
 * Runs the play around a small pool of reusable sheets. Pickup activates the front one, which
 * takes itself out of the pool and comes back when its flight is over. The pile's collider is the
 * gate for presses: off from Reset until StartGame, off while a sheet is held, and on again after
 * a landing that doesn't win or once a missed sheet is back.
 */
#include "minigames/paper/paper_game.h"

#include "engine/physics/collider2d.h"
#include "minigames/paper/paper_game_pile.h"
#include "services/audio_handler.h"
#include "services/bar_handler.h"

namespace {
constexpr int kPoolSize = 3;  // enough for a sheet held while earlier ones still fly
constexpr float kLandPitch = 0.8f;
constexpr float kWinDelay = 0.5f;
}  // namespace

void PaperGame::Reset() {
    ResetPool();
    SpawnPapers();
    float ax = PileTransformA ? PileTransformA->localPosition.x : 0;
    // Pile A's local x divided among the sheets: 2.0 with ten sheets gives steps of 0.2.
    PileMoveStep = PaperAmount > 0 ? ax / float(PaperAmount) : 0;
    for (PaperGame_Pile* pile : {PileA.Get(), PileB.Get()}) {
        if (!pile) continue;
        pile->Reset();
        pile->step = PileMoveStep;
    }
    if (PileB) PileB->HideMe();
    DeactivateCollider();
    PapersMoved = 0;
}

void PaperGame::StartGame() {
    GameScript::StartGame();
    ActivateCollider();
}

void PaperGame::ResetPool() {
    for (auto& sheet : PaperPool)
        if (sheet) sheet->Destroy();
    PaperPool.clear();
}

void PaperGame::SpawnPapers() {
    if (!Paper || !PaperHolder) return;
    for (int i = 0; i < kPoolSize; ++i) {
        eng::Object* copy = Paper->Instantiate(PaperHolder.Get());
        if (!copy) continue;
        copy->SetActive(false);
        PaperPool.push_back(copy);
    }
}

bool PaperGame::Pickup() {
    // Destroyed sheets go first, so that front() below is a live one.
    eng::DropDead(PaperPool);
    if (PaperPool.empty() || !PaperHolder || !PileTransformA) return false;
    // The holder has to be in place before the sheet is activated, because the sheet's OnEnable
    // measures its grip from where it then lies.
    PaperHolder->SetPosition(PileTransformA->Position());
    PaperPool.front()->SetActive(true);
    if (AudioHandler::Instance) AudioHandler::Instance->PlayFx(LiftAudio, 1, 0);
    return true;
}

void PaperGame::ActivateCollider() {
    if (PileCollider) PileCollider->SetEnabled(true);
}

void PaperGame::DeactivateCollider() {
    if (PileCollider) PileCollider->SetEnabled(false);
}

void PaperGame::PlayMissSound() {
    if (AudioHandler::Instance) AudioHandler::Instance->PlayFx(IncorrectDropAudio, 1, 0);
}

void PaperGame::RecieveScore() {
    if (AudioHandler::Instance) AudioHandler::Instance->PlayFx(LiftAudio, kLandPitch, 0);
    ++PapersMoved;
    // With PaperAmount at 10 the tenth landing marks pile A as down to its last sheet, and the
    // eleventh wins.
    if (PapersMoved == PaperAmount && PileA) PileA->LastPaper = true;
    if (PapersMoved == PaperAmount + 1) EndGame(true);
    else ActivateCollider();
}

void PaperGame::EndGame(bool _win) {
    // The collider is switched off only if EndPlay returns true.
    if (EndPlay(_win, _win ? kWinDelay : 0)) DeactivateCollider();
}

void PaperGame::Update() {
    if (GameRunning && BarRanOut()) EndGame(false);
}

ENG_REGISTER_COMPONENT(PaperGame)
