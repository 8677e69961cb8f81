// CookGame_hand: the hand that holds the pan. It leans after the tilt, a little and slowly, and
// never further than 0.3 units from its rest position in either direction.
#pragma once
#include "engine/content/fields.h"

class CookGame_hand : public eng::Component {
public:
    eng::Vec2 StartPos;  // rest position, world
    float xPos = 0;      // where it is heading
    float yPos = 0;

    template <class T>
    static void DeclareFields(eng::Fields<T>& f) {
        f("StartPos", &T::StartPos);
    }

    // Back at rest.
    void Reset();
    // One physics step of sway after the tilt _movement (in g).
    void MoveHand(eng::Vec2 _movement);
};
