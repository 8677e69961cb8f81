// PillGame_lid: the bottle's cap. Until it is tapped off, flicks only rattle the bottle. Tapped, it
// pops, spins and falls off the left of the screen, and is gone.
#pragma once
#include "engine/content/fields.h"

namespace eng {
class BoxCollider2D;
}

class PillGame_lid : public eng::Component {
public:
    bool LidIsOff = false;
    eng::BoxCollider2D* myCollider = nullptr;
    eng::Vec2 startPos;

    template <class T>
    static void DeclareFields(eng::Fields<T>&) {}

    void Awake() override;
    // Back on the bottle, upright and tappable.
    void OnEnable() override;
    void OnPointerDown() override;
    // The bottle forgets a lid that is gone.
    void OnDestroy() override;
};
