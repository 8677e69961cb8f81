// Components: behaviour attached to an object, with the engine's lifecycle callbacks.
//
// Order of callbacks for one component: Awake (when its object is first active in the hierarchy;
// for an instantiated template, after the whole copy and all its fields exist), OnEnable, Start
// (before its first Update, in the update phase), then every frame Update, every physics step
// FixedUpdate, and pointer callbacks while it sits on the object whose collider took a press.
// OnDestroy runs when the object is really removed (end of frame).
#pragma once
#include <functional>
#include <string>

#include "engine/core/object.h"
#include "engine/routine/routine.h"

namespace eng {

class Input;

class Component {
public:
    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Object* object() const { return object_; }
    Engine& engine() const { return object_->engine(); }
    // The type name this component was registered under, or "" for unregistered code-only types.
    const std::string& TypeName() const { return typeName_; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool e);
    // Enabled and on an object that is active in the hierarchy.
    bool ActiveAndEnabled() const { return enabled_ && object_ && object_->ActiveInHierarchy(); }

    template <class T>
    T* GetComponent() const { return object_->GetComponent<T>(); }

    // The finger as a player gives it (the mouse on a desktop): one call for every chore. Without an
    // input module (bare engine tests) the finger is up at the origin.
    Vec2 PointerWorld() const;     // where it is, in world units
    bool PointerHeld() const;      // down now
    bool PointerPressed() const;   // went down this frame
    bool PointerReleased() const;  // came up this frame
    // The rest of the input: the phone's sensors, several fingers, keys. Null without an input module.
    Input* input() const;

    // Asked once, just before Awake: false refuses the component (its object is destroyed and it gets
    // no callbacks at all). The game's one-instance-per-class rule uses it (engine/core/instanced.h).
    virtual bool Claim() { return true; }
    // Lifecycle. All default to nothing.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void OnDestroy() {}
    // Pointer over this object's collider: the press, each frame while held, and the release
    // (delivered to the object that took the press, wherever the pointer is then).
    virtual void OnPointerDown() {}
    virtual void OnPointerDrag() {}
    virtual void OnPointerUp() {}

    // Timed sequences owned by this component.
    RoutineHandle StartRoutine(Routine r);
    void StopRoutine(RoutineHandle& h) { h.Stop(); }
    void StopAllRoutines();

    // Delayed and repeating calls, owned like routines. CancelInvoke stops all of this component's.
    void Invoke(std::function<void()> fn, float delay);
    void InvokeRepeating(std::function<void()> fn, float delay, float interval);
    void CancelInvoke();
    bool IsInvoking() const;

private:
    friend class Object;
    friend class Engine;
    friend struct ComponentAccess;
    friend RefKey RefKeyOf(const Component* c);
    Object* object_ = nullptr;
    RefKey refKey_;
    bool refused_ = false;
    std::string typeName_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;
    std::vector<RoutineHandle> invokes_;
};

// Lets the content loader set the registered type name.
struct ComponentAccess {
    static void SetTypeName(Component& c, std::string n) { c.typeName_ = std::move(n); }
};

}  // namespace eng
