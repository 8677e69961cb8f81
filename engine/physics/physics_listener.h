// Trigger and collision callbacks for game components.
//
// A component that also inherits PhysicsListener hears about contacts of the colliders on its own
// object (and, for a collider on a child of a rigid body, on the body's object). Calls come after
// the physics step, outside Box2D's locked callbacks, so a handler may move, enable, disable,
// create or destroy anything. `other` is the collider on the other side. A disabled listener
// component is told too (so that it can enable itself); one on an inactive object is not. Contacts
// that a disabled collider leaves are told as exits after the next step; those of a destroyed
// collider are dropped with it.
#pragma once

namespace eng {

class Collider2D;

class PhysicsListener {
public:
    virtual ~PhysicsListener() = default;
    virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D* /*other*/) {}
    virtual void OnCollisionEnter2D(Collider2D* /*other*/) {}
    virtual void OnCollisionExit2D(Collider2D* /*other*/) {}
};

}  // namespace eng
