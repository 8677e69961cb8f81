// Sends pointer presses, drags and releases to the object whose collider took the press
// (internal to the physics module; see Physics2D for the rule).
#pragma once

namespace eng {

class Component;
class Engine;
class Object;
class Physics2D;

class PointerDispatcher {
public:
    PointerDispatcher(Engine& engine, Physics2D& physics);
    // The Pointer phase of a frame.
    void Dispatch();
    // An object is being freed; it gets nothing more.
    void OnDestroyed(Object* o);
    Object* Pressed() const { return pressed_; }

private:
    void Send(Object* target, void (Component::*callback)());

    Engine& engine_;
    Physics2D& physics_;
    Object* pressed_ = nullptr;
};

}  // namespace eng
