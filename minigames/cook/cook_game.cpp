#include "minigames/cook/cook_game.h"

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "game_flow/intro_outro.h"
#include "minigames/cook/cook_game_hand.h"
#include "minigames/cook/cook_game_sausage.h"
#include "services/audio_handler.h"

void CookGame::Awake() {
    if (AudioHandler::Instance && FryLoop) AudioHandler::Instance->PlayLoop(FryLoop);
}

void CookGame::Reset() {
    if (Hand) Hand->Reset();
    for (CookGame_sausage* s : Sausages)
        if (s) s->Reset();
    DoneSausages = 0;
}

void CookGame::RecieveScore() {
    DoneSausages += 1;
    eng::Log("RECIEVE SCORE");
}

void CookGame::FixedUpdate() {
    for (CookGame_sausage* s : Sausages) {
        if (!s) continue;
        s->Roll(movement);
        // A burned sausage ends play inside this loop; the rest of the pan stops frying with it.
        if (GameRunning) s->RecieveHeat();
        else movement = {0, 0};
    }
    if (!GameRunning) return;
    if (DoneSausages == int(Sausages.size())) EndPlay(true);
    RecieveInput();
}

void CookGame::RecieveInput() {
    // Our sensor reads m/s^2; the pan is tuned in g, as phones report a tilt.
    if (eng::Input* in = input()) {
        eng::Vec3 a = in->Acceleration();
        movement = eng::Vec2(a.x, a.y) * (1.0f / eng::kStandardGravity);
    }
    if (Hand) Hand->MoveHand(movement);
}

void CookGame::EndGame() {
    EndPlay(false);
}

ENG_REGISTER_COMPONENT(CookGame)
