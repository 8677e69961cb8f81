#include "services/input_handler.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"

std::vector<InputHandler::InputDelegate> InputHandler::Click;

ENG_REGISTER_COMPONENT(InputHandler)

void InputHandler::Awake() {
    Click.clear();
    myCollider = GetComponent<eng::BoxCollider2D>();
    if (!myCollider) eng::LogError("InputHandler: object " + object()->name + " has no BoxCollider2D to catch clicks");
    // It only catches presses: as a solid box over the whole screen it would shove every body of a
    // scene out of the way while it is enabled (during every intro).
    else myCollider->IsTrigger = true;
    Disable();
    // A handler must not outlive the component whose sequence it would start.
    dropHook = engine().AddComponentHook([](eng::Component* c, bool added) {
        if (!added) DropOwnedBy(c);
    });
}

void InputHandler::OnDestroy() {
    if (Instance == this) Click.clear();
    if (dropHook) engine().RemoveHook(dropHook);
}

void InputHandler::Enable() {
    if (myCollider) myCollider->SetEnabled(true);
}

void InputHandler::Disable() {
    if (myCollider) myCollider->SetEnabled(false);
}

bool InputHandler::IsEnabled() const { return myCollider && myCollider->enabled(); }

void InputHandler::OnPointerDown() {
    if (Click.empty()) return;
    // Emptied before anything runs, so the started sequence can queue the next handler.
    std::vector<InputDelegate> handlers;
    handlers.swap(Click);
    eng::Routine last;
    eng::Component* lastOwner = nullptr;
    for (auto& h : handlers) {
        if (!h.fn) continue;
        last = h.fn();  // the earlier handlers' sequences are dropped unstarted
        lastOwner = h.owner;
    }
    if (!last.Valid()) return;
    (lastOwner ? lastOwner : this)->StartRoutine(std::move(last));
}

void InputHandler::Add(eng::Component* owner, std::function<eng::Routine()> fn) {
    Click.push_back({owner, std::move(fn)});
}

void InputHandler::Set(eng::Component* owner, std::function<eng::Routine()> fn) {
    Click.clear();
    Add(owner, std::move(fn));
}

void InputHandler::DropOwnedBy(const eng::Component* owner) {
    if (!owner) return;
    Click.erase(std::remove_if(Click.begin(), Click.end(), [owner](const InputDelegate& d) { return d.owner == owner; }),
                Click.end());
}
