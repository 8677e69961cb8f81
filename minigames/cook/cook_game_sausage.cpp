/*
 * Turns the tilt into a push on the body and passes the distance actually travelled to the side
 * holder, while done and burned sides are counted here and reported up to the game. Reset must
 * come first, as it looks up the body and the holder that the other steps work on.
 */
#include "minigames/cook/cook_game_sausage.h"

#include "engine/physics/rigidbody2d.h"
#include "minigames/cook/cook_game.h"
#include "minigames/cook/cook_game_sausage_side_holder.h"

namespace {
constexpr int kSides = 3;
}

void CookGame_sausage::Reset() {
    myRigidbody = GetComponent<eng::Rigidbody2D>();
    sideHolder = object()->GetComponentInChildren<CookGame_sausage_sideHolder>(true);
    if (myRigidbody) {
        myRigidbody->FreezeRotation = true;
        myRigidbody->FreezePositionY = Horisontal;
        myRigidbody->FreezePositionX = !Horisontal;
        myRigidbody->SetVelocity({0, 0});
    }
    if (sideHolder) sideHolder->Reset();
    object()->SetPosition(StartPos);
    // Otherwise the first Roll after a reset would take the jump back to StartPos for movement and
    // slide the sides.
    deltaStartPos = StartPos;
    DoneSides = 0;
    BurnedSides = 0;
}

void CookGame_sausage::Roll(eng::Vec2 _movement) {
    // Not reset yet: the first physics steps of a scene may come before its start-up.
    if (!myRigidbody) return;
    myRigidbody->AddForce(_movement);
    eng::Vec2 now = object()->Position().xy();
    // Measured from positions, not from the force, so a sausage that is blocked gives zero and its
    // sides stop sliding.
    DeltaPos = now - deltaStartPos;
    deltaStartPos = now;
    if (sideHolder) sideHolder->Roll();
}

void CookGame_sausage::RecieveHeat() {
    if (sideHolder) sideHolder->Fry();
}

void CookGame_sausage::SideDone() {
    DoneSides += 1;
    // The count climbs by one from zero, so the equality holds once per reset and the sausage
    // can't score twice.
    if (DoneSides == kSides && CookGame::Instance) CookGame::Instance->RecieveScore();
}

void CookGame_sausage::SideBurned() {
    BurnedSides += 1;
    if (BurnedSides == kSides && CookGame::Instance) CookGame::Instance->EndGame();
}

ENG_REGISTER_COMPONENT(CookGame_sausage)
