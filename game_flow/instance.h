// The game's singleton rule for services and scene controllers, in one place.
//
// A component registers itself as its class's static Instance when it is created. If another live
// copy already holds the slot, the newcomer removes its own object. A holder whose object is already
// marked for destruction (the scene being replaced this frame) counts as gone, so a scene that jumps
// to a copy of itself still gets a working controller. The holder clears the slot when it dies.
#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"

// Returns true when self now holds the slot; false when self destroyed its own object.
template <class T>
bool ClaimInstance(T*& instance, T* self) {
    if (instance && instance != self && instance->object() && !instance->object()->DestroyRequested()) {
        self->object()->Destroy();
        return false;
    }
    instance = self;
    return true;
}

// Clears the slot if self holds it; call from OnDestroy.
template <class T>
void ReleaseInstance(T*& instance, T* self) {
    if (instance == self) instance = nullptr;
}
