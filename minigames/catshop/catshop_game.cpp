/*
 * Sets up a round in Reset and ends it in EndGame. Reset draws the wanted number, adds it to the
 * intro text and has the container build the row, which stays held until StartGame releases it.
 */
#include "minigames/catshop/catshop_game.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "game_flow/intro_outro.h"
#include "minigames/catshop/catshop_container.h"
#include "services/audio_handler.h"

namespace {
constexpr int kFirstToldCage = 20;  // the wanted cat is never near the door
constexpr float kOutroDelay = 0.5f;
}  // namespace

void CatshopGame::Reset() {
    // Content may set as few as 1; raising it to 20 keeps the draw below from getting an upper
    // bound under its lower one. At exactly 20, cage 20 is the only result.
    CageAmount = std::max(CageAmount, kFirstToldCage);
    CorrectCage = int(std::lround(engine().random.Range(float(kFirstToldCage), float(CageAmount))));
    if (IntroOutro && !IntroOutro->IntroText.empty()) IntroOutro->IntroText[0] += std::to_string(CorrectCage) + ".";
    if (!Container) {
        eng::LogError("CatshopGame: no Container set");
        return;
    }
    Container->Reset();
    Container->SpawnCages(CageAmount);
}

void CatshopGame::StartGame() {
    if (Container) Container->ActivateScroll();
}

void CatshopGame::EndGame(bool _win) {
    // When EndPlay refuses, neither the sound nor the scrolling is touched.
    if (!EndPlay(_win, kOutroDelay)) return;
    if (AudioHandler::Instance) {
        AudioHandler::Instance->PlayFx(Fanfare, 1, 0);
        if (AudioHandler::Instance->SfxPlayer) AudioHandler::Instance->SfxPlayer->Volume = 1;
    }
    if (Container) Container->DeActivateScroll();
}

ENG_REGISTER_COMPONENT(CatshopGame)
