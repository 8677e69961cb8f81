// TargetJoint2D: a spring pulling a point of its object's rigid body towards a world target.
//
// Needs a dynamic Rigidbody2D on the same object (one is added when missing). Frequency (Hz) and
// DampingRatio shape the spring, MaxForce caps its pull; all fields may change every frame. Built on
// Box2D's mouse joint with its stiffness computed from the body's mass each step (the mouse joint's
// own default of zero stiffness would pull nothing).
#pragma once
#include "engine/content/fields.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

class TargetJoint2D : public Component {
public:
    Vec2 Target;            // world point the anchor is pulled to
    Vec2 Anchor;            // point on the body, in the object's local space
    float Frequency = 5;    // Hz
    float DampingRatio = 1;
    float MaxForce = 1000;  // N

    template <class T>
    static void DeclareFields(Fields<T>& f) {
        f("Target", &T::Target)("Anchor", &T::Anchor)("Frequency", &T::Frequency)("DampingRatio", &T::DampingRatio)(
            "MaxForce", &T::MaxForce);
    }

    void Awake() override;
};

}  // namespace eng
