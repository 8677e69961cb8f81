// CookGame_sausage: one sausage, a rigid body that the tilt pushes along one axis of the pan
// (left-right when Horisontal, else up-down). It hands its movement to its side holder, which
// turns the sides over, and counts its sides as they get done and burned.
#pragma once
#include "engine/content/fields.h"

namespace eng {
class Rigidbody2D;
}
class CookGame_sausage_sideHolder;

class CookGame_sausage : public eng::Component {
public:
    eng::Vec2 StartPos;       // world position at reset
    bool Horisontal = false;  // rolls left-right; otherwise up-down
    eng::Vec2 DeltaPos;       // movement during the last physics step
    int DoneSides = 0;
    int BurnedSides = 0;
    eng::Rigidbody2D* myRigidbody = nullptr;
    CookGame_sausage_sideHolder* sideHolder = nullptr;
    eng::Vec2 deltaStartPos;  // world position at the previous physics step

    template <class T>
    static void DeclareFields(eng::Fields<T>& f) {
        f("StartPos", &T::StartPos)("Horisontal", &T::Horisontal);
    }

    // Finds its body and holder, locks the body to its rolling axis, and lays it raw at StartPos.
    void Reset();
    // One physics step: pushes the body with _movement and rolls the sides by how far it went.
    void Roll(eng::Vec2 _movement);
    // Fries the side that faces the pan.
    void RecieveHeat();
    // A side is done: the third one scores the sausage for the game.
    void SideDone();
    // A side is burned: the third one ends the game.
    void SideBurned();
};
