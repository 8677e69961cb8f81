// The finger for components: the one way a chore reads where the player touches.
#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"

namespace eng {

Input* Component::input() const { return engine().Module<Input>(); }

Vec2 Component::PointerWorld() const {
    const Input* in = input();
    return in ? in->PointerWorldPosition() : Vec2{};
}

bool Component::PointerHeld() const {
    const Input* in = input();
    return in && in->GetPointerButton(0);
}

bool Component::PointerPressed() const {
    const Input* in = input();
    return in && in->GetPointerButtonDown(0);
}

bool Component::PointerReleased() const {
    const Input* in = input();
    return in && in->GetPointerButtonUp(0);
}

}  // namespace eng
