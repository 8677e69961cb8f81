/*
 * Gives a whole press gesture to one object. Dispatch remembers the object under the pointer on
 * button down and sends later drags and the release there, even when the pointer has moved off it.
 */
#include "engine/physics/pointer_dispatcher.h"

#include <vector>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"

namespace eng {

PointerDispatcher::PointerDispatcher(Engine& engine, Physics2D& physics) : engine_(engine), physics_(physics) {}

void PointerDispatcher::OnDestroyed(Object* o) {
    if (o == pressed_) pressed_ = nullptr;
}

void PointerDispatcher::Send(Object* target, void (Component::*callback)()) {
    // Handlers may add components; only those present now are called.
    std::vector<Component*> list;
    for (auto& c : target->Components()) list.push_back(c.get());
    // The check comes right before each call, so a component disabled by an earlier handler is
    // skipped.
    for (Component* c : list)
        if (c->ActiveAndEnabled()) (c->*callback)();
}

void PointerDispatcher::Dispatch() {
    Input* input = engine_.Module<Input>();
    if (!input) return;
    if (pressed_ && pressed_->DestroyRequested()) pressed_ = nullptr;
    if (input->GetPointerButtonDown(kPrimaryButton)) {
        pressed_ = nullptr;
        if (Collider2D* c = physics_.OverlapPoint(input->PointerWorldPosition())) {
            pressed_ = c->object();
            Send(pressed_, &Component::OnPointerDown);
        }
        // The frame of the press sends no drag, and a press on empty space leaves nothing to drag.
        return;
    }
    if (!pressed_) return;
    if (input->GetPointerButtonUp(kPrimaryButton)) {
        Object* o = pressed_;
        // Cleared before the handlers run, so Pressed() is already null inside OnPointerUp.
        pressed_ = nullptr;
        Send(o, &Component::OnPointerUp);
    } else if (input->GetPointerButton(kPrimaryButton)) {
        Send(pressed_, &Component::OnPointerDrag);
    } else {
        // The button is neither held nor released this frame, so the press is dropped without
        // OnPointerUp.
        pressed_ = nullptr;
    }
}

}  // namespace eng
