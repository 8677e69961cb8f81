// CookGame_sausage_sideHolder: the three sides of a sausage, side by side like the faces of a
// cylinder seen from above. It slides with the sausage's roll; a slide past a quarter of the
// sausage's width turns the faces over by one and brings it back to the middle. Whichever way it
// leans, the outer face on that side is the one against the pan.
#pragma once
#include <vector>

#include "engine/content/fields.h"

class CookGame_sausage;
class CookGame_sausage_side;

class CookGame_sausage_sideHolder : public eng::Component {
public:
    static constexpr float kSlot = 0.375f;

    std::vector<CookGame_sausage_side*> SideOrder;  // sorted by local x, left to right
    CookGame_sausage* sausage = nullptr;
    eng::Vec2 left{-kSlot, 0};
    eng::Vec2 middle{0, 0};
    eng::Vec2 right{kSlot, 0};
    float xPos = 0;  // the holder's local x, within [-kSlot, kSlot]

    template <class T>
    static void DeclareFields(eng::Fields<T>&) {}

    // Finds its sausage and sides (in child order), makes them raw, and centres itself.
    void Reset();
    // Slides by the sausage's last movement along its rolling axis, turning faces over at the ends.
    void Roll();
    // One physics step of frying: the leading face heats, the other two cool; standing still, none.
    void Fry();

    void MovingToLeft();
    void MovingToRight();
    void ReArrangeOrder();
    static bool SortByPosition(const CookGame_sausage_side* _sideA, const CookGame_sausage_side* _sideB);

private:
    void SetLocalX(float x);
    static void PlaceSide(CookGame_sausage_side* side, eng::Vec2 slot);
};
