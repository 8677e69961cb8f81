/*
 * Drives the spying round. Each frame Update moves the score by the colleague's Watching flag,
 * passes it to the bar, starts his change when it is high enough and ends play at either limit.
 * BlindsOpen is set by the blind controller when a swing ends, and the colleague reads it back
 * through SpyGame::Instance.
 */
#include "minigames/spy/spy_game.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "minigames/spy/spy_game_blind_controller.h"
#include "minigames/spy/spy_game_blind_holder.h"
#include "minigames/spy/spy_game_colleague.h"
#include "services/audio_handler.h"
#include "services/bar_handler.h"

void SpyGame::Reset() {
    myAudio = GetComponent<eng::AudioSource>();
    PlayStareSound(0);
    blindOpenMultiplier = 0;
    PlayedBugSound = false;
    Score = kStartScore;
    if (BarHandler::Instance) BarHandler::Instance->BuildValue = Score;
    if (BlindController) BlindController->Reset();
    if (BlindHolder) BlindHolder->Reset();
    if (Colleague) Colleague->Reset();
}

void SpyGame::StartGame() {
    GameScript::StartGame();
}

void SpyGame::Update() {
    if (!GameRunning) return;
    float dt = eng::DeltaTime();
    // Silenced first and raised only in the stare branch, so the hum needs no other place to stop
    // it.
    PlayStareSound(0);
    SpyGame_colleague* colleague = Colleague;
    if (BlindsOpen) {
        // After 2 s open the rate is 0.16 per second. It also grows under his stare and restarts
        // from zero after a closing.
        blindOpenMultiplier += kGainGrowth * dt;
        if (colleague && colleague->Watching) {
            Score -= kStareDrain * dt;
            PlayStareSound(1);
        } else {
            Score += blindOpenMultiplier * dt;
        }
        if (colleague && colleague->Changed && !PlayedBugSound) PlayBugSound();
    } else {
        blindOpenMultiplier = 0;
    }
    if (BarHandler::Instance) BarHandler::Instance->BuildValue = Score;
    if (Score >= kTurnScore && colleague && !colleague->Changing) colleague->StartChange();
    if (Score >= 1) EndPlay(true, kWinDelay);
    else if (Score <= 0) EndPlay(false, 0);
}

void SpyGame::PlayBugSound() {
    PlayedBugSound = true;
    if (AudioHandler::Instance) AudioHandler::Instance->PlayFx(BugSound, 1, 0);
}

void SpyGame::PlayStareSound(float _volume) {
    if (myAudio) myAudio->Volume = _volume;
}

ENG_REGISTER_COMPONENT(SpyGame)
