// ScrollYScript: drag-to-scroll with inertia for a vertical strip, driven by the first touch.
// The strip's y stays within [4, ClampedPos].
#pragma once
#include "engine/content/fields.h"
#include "engine/input/input.h"

class ScrollYScript : public eng::Component {
public:
    float ClampedPos = 0;
    eng::Touch touch;
    eng::Vec2 newPos;
    eng::Vec2 velocity;  // world units per frame
    float inertiaTime = 0;
    float smoothTime = 2;
    bool inertia = false;

    template <class T>
    static void DeclareFields(eng::Fields<T>& f) {
        f("ClampedPos", &T::ClampedPos);
    }

    void Update() override;
};
