// InputHandler: the screen-wide click catcher. A collider in front of everything that, while
// enabled, takes every press and runs the one-shot list of handlers in Click: every handler is
// called in order, the sequence returned by the last one is started, and the list is emptied. Text
// advances this way, and so does every "click anywhere" wait in the game. Disabled during play, so
// presses reach the scene's own colliders.
#pragma once
#include <functional>
#include <vector>

#include "engine/content/fields.h"
#include "engine/core/instanced.h"

namespace eng {
class BoxCollider2D;
}

class InputHandler : public eng::Instanced<InputHandler> {
public:
    // A handler for the next press. The returned sequence runs under `owner` (and so stops when the
    // owner's object is destroyed); a handler whose owner dies is dropped from Click.
    struct InputDelegate {
        eng::Component* owner = nullptr;
        std::function<eng::Routine()> fn;
    };

    // The handlers for the next press; emptied by every press on the enabled catcher.
    static std::vector<InputDelegate> Click;

    eng::BoxCollider2D* myCollider = nullptr;
    uint64_t dropHook = 0;  // the engine hook that drops handlers of removed components

    template <class T>
    static void DeclareFields(eng::Fields<T>&) {}

    void Awake() override;
    void OnDestroy() override;
    void OnPointerDown() override;

    void Enable();
    void Disable();
    bool IsEnabled() const;

    // Adds a handler (the same one may be added several times).
    static void Add(eng::Component* owner, std::function<eng::Routine()> fn);
    // Replaces everything Click holds with this one handler.
    static void Set(eng::Component* owner, std::function<eng::Routine()> fn);
    // Drops the handlers of one owner (it is going away, or its wait is over).
    static void DropOwnedBy(const eng::Component* owner);
};
