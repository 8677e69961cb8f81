/*
 * Gathers heat step by step and moves the face up a fry level when enough has built up, reporting
 * to the parent sausage on the way. Reset must come first, since it finds the renderer and that
 * sausage.
 */
#include "minigames/cook/cook_game_sausage_side.h"

#include "engine/core/engine.h"
#include "engine/render/sprite_renderer.h"
#include "minigames/cook/cook_game.h"
#include "minigames/cook/cook_game_sausage.h"
#include "services/audio_handler.h"

namespace {
constexpr int kBurned = 2;
constexpr float kCoolingShare = -0.5f;
}  // namespace

void CookGame_sausage_side::Reset() {
    myRenderer = GetComponent<eng::SpriteRenderer>();
    sausage = object()->GetComponentInParent<CookGame_sausage>();
    HeatRecieved = 0;
    fryLevel = 0;
    ShowLevel();
}

void CookGame_sausage_side::ShowLevel() {
    eng::ShowSprite(myRenderer, FrySprites, fryLevel);
}

void CookGame_sausage_side::RecieveHeat() {
    // Stops fryLevel at 2, the last picture.
    if (fryLevel >= kBurned) return;
    // With a HeatModifier of 5, a level takes about 10 / 5 = 2 seconds.
    HeatRecieved += engine().FixedDeltaTime() * HeatModifier;
    if (HeatRecieved >= kHeatPerLevel) ChangeSprite();
}

void CookGame_sausage_side::ChangeSprite() {
    int was = fryLevel;
    fryLevel += 1;
    CookGame* game = CookGame::Instance;
    AudioHandler* audio = AudioHandler::Instance;
    // Only leaving raw counts as done, so burning later doesn't count the side twice.
    if (was == 0) {
        if (audio && game) audio->PlayFx(game->DoneAudio, 1, 0);
        if (sausage) sausage->SideDone();
    }
    if (fryLevel == kBurned) {
        if (audio && game) audio->PlayFx(game->BurnedAudio, 1, 0);
        if (sausage) sausage->SideBurned();
    }
    ShowLevel();
    HeatRecieved = 0;
}

void CookGame_sausage_side::ReduceHeat() {
    // Cooling stops at zero and leaves fryLevel alone: a browned face never turns raw again.
    HeatRecieved = eng::Clamp(HeatRecieved + engine().FixedDeltaTime() * HeatModifier * kCoolingShare, 0,
                              kHeatPerLevel);
}

ENG_REGISTER_COMPONENT(CookGame_sausage_side)
