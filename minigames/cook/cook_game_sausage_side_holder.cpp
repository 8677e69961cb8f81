/*
 * Imitates a rolling cylinder with three flat sides. The sausage's displacement slides the holder,
 * and at either end of the slide the holder jumps back to the middle while the sides swap slots,
 * so the roll seems to go on without end. SideOrder must match the sides' left-to-right places,
 * because Fry picks the heated side by index.
 */
#include "minigames/cook/cook_game_sausage_side_holder.h"

#include <algorithm>

#include "minigames/cook/cook_game_sausage.h"
#include "minigames/cook/cook_game_sausage_side.h"

void CookGame_sausage_sideHolder::Reset() {
    sausage = object()->GetComponentInParent<CookGame_sausage>();
    // Without this a second reset would list the sides twice.
    SideOrder.clear();
    for (auto& child : object()->Children()) {
        auto* side = child->GetComponent<CookGame_sausage_side>();
        if (!side) continue;
        side->Reset();
        SideOrder.push_back(side);
    }
    xPos = 0;
}

void CookGame_sausage_sideHolder::SetLocalX(float x) {
    eng::Vec3& p = object()->localPosition;
    p = {x, 0, p.z};
}

void CookGame_sausage_sideHolder::PlaceSide(CookGame_sausage_side* side, eng::Vec2 slot) {
    eng::Vec3& p = side->object()->localPosition;
    p = {slot.x, slot.y, p.z};
}

void CookGame_sausage_sideHolder::Roll() {
    if (!sausage) return;
    float d = sausage->Horisontal ? sausage->DeltaPos.x : sausage->DeltaPos.y;
    // A long step is cut at the slot: from 0.3, a move of 0.2 gives 0.375, not 0.5. So one step
    // turns the faces by one at most, and the excess is lost.
    xPos = eng::Clamp(xPos + d, -kSlot, kSlot);
    SetLocalX(xPos);
    if (object()->localPosition.x <= -kSlot) MovingToLeft();
    if (object()->localPosition.x >= kSlot) MovingToRight();
}

// Sides A B C become B C A. With the holder at -0.375, B and C already appear at the left and
// middle slots, so recentring leaves them where they were seen and just A wraps round to the
// right.
void CookGame_sausage_sideHolder::MovingToLeft() {
    SetLocalX(middle.x);
    xPos = middle.x;
    if (SideOrder.size() < 3) return;
    PlaceSide(SideOrder[0], right);
    PlaceSide(SideOrder[1], left);
    PlaceSide(SideOrder[2], middle);
    ReArrangeOrder();
}

// The mirror case: A B C become C A B, with C wrapping round to the left.
void CookGame_sausage_sideHolder::MovingToRight() {
    SetLocalX(middle.x);
    xPos = middle.x;
    if (SideOrder.size() < 3) return;
    PlaceSide(SideOrder[0], middle);
    PlaceSide(SideOrder[1], right);
    PlaceSide(SideOrder[2], left);
    ReArrangeOrder();
}

bool CookGame_sausage_sideHolder::SortByPosition(const CookGame_sausage_side* _sideA,
                                                 const CookGame_sausage_side* _sideB) {
    return _sideA->object()->localPosition.x < _sideB->object()->localPosition.x;
}

// Works from the local positions, so the sides must be placed before this is called.
void CookGame_sausage_sideHolder::ReArrangeOrder() {
    std::stable_sort(SideOrder.begin(), SideOrder.end(), SortByPosition);
}

void CookGame_sausage_sideHolder::Fry() {
    if (SideOrder.size() < 3) return;
    // At exactly 0, as right after a turn, no side heats or cools.
    if (xPos < 0) {
        SideOrder[0]->RecieveHeat();
        SideOrder[1]->ReduceHeat();
        SideOrder[2]->ReduceHeat();
    } else if (xPos > 0) {
        SideOrder[2]->RecieveHeat();
        SideOrder[1]->ReduceHeat();
        SideOrder[0]->ReduceHeat();
    }
}

ENG_REGISTER_COMPONENT(CookGame_sausage_sideHolder)
