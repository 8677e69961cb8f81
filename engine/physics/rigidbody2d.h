// Rigidbody2D: puts its object (and the colliders on it and its children) under Box2D's dynamics.
//
// Fields are read before every physics step, so code and content may change them at any time.
// Dynamic bodies write their pose back to the object after each step; moving the object from code
// (or a tween) teleports the body before the next step. Forces added in FixedUpdate act in the
// following step.
#pragma once
#include "engine/content/fields.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

}  // namespace eng

ENG_ENUM_NAMES(eng::RigidbodyType2D, "Dynamic", "Kinematic", "Static")

namespace eng {

class Rigidbody2D : public Component {
public:
    RigidbodyType2D BodyType = RigidbodyType2D::Dynamic;
    float GravityScale = 1;
    float Mass = 1;          // kg; the colliders' shape sets only the centre and inertia
    float LinearDrag = 0;    // Box2D linear damping
    float AngularDrag = 0.05f;
    bool FreezeRotation = false;
    bool FreezePositionX = false;
    bool FreezePositionY = false;

    template <class T>
    static void DeclareFields(Fields<T>& f) {
        f("BodyType", &T::BodyType)("GravityScale", &T::GravityScale)("Mass", &T::Mass)(
            "LinearDrag", &T::LinearDrag)("AngularDrag", &T::AngularDrag)("FreezeRotation", &T::FreezeRotation)(
            "FreezePositionX", &T::FreezePositionX)("FreezePositionY", &T::FreezePositionY);
    }

    // World units per second.
    Vec2 Velocity() const;
    void SetVelocity(Vec2 v);
    // Degrees per second, counter-clockwise.
    float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    // Force (N, acts over the next step) or impulse (N s, changes velocity at once) at the centre.
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    // Torque (N m) or angular impulse about the centre.
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    // Moves the body to this world position during the next step: a kinematic body travels there
    // with the matching velocity (pushing dynamic bodies), a dynamic one is placed there.
    void MovePosition(Vec2 worldPosition);
    // The body's world position and rotation (degrees) as the physics world has them.
    Vec2 Position() const;
    float Rotation() const;
    bool IsAwake() const;
    void WakeUp();
};

}  // namespace eng
