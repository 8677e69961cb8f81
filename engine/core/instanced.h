// The game's one-copy-per-class rule for services and scene controllers, in one place.
//
//   class TextHandler : public eng::Instanced<TextHandler> { ... };          // a service
//   class DoorGame : public eng::Instanced<DoorGame, GameScript> { ... };    // a scene controller
//
// `T::Instance` is the live copy. A component claims the slot just before its Awake. If another live
// copy holds it, the newcomer's object is destroyed and the newcomer gets no callbacks; with
// `InstanceRule::TakeOver` the newcomer wins and the holder's object goes instead. A holder whose
// object is already marked for destruction (the scene being replaced this frame) counts as gone, so a
// scene that jumps to a copy of itself still gets a working controller. `Instance` is a weak
// reference: it reads null once its holder is freed, so nothing has to clear it.
#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace eng {

enum class InstanceRule { FirstStays, TakeOver };

template <class T, class Base = Component, InstanceRule Rule = InstanceRule::FirstStays>
class Instanced : public Base {
public:
    static inline Ref<T> Instance;

    bool Claim() override {
        if (!Base::Claim()) return false;
        T* holder = Instance.Get();
        T* self = static_cast<T*>(this);
        if (holder && holder != self && !holder->object()->DestroyRequested()) {
            if constexpr (Rule == InstanceRule::FirstStays) return false;
            else holder->object()->Destroy();
        }
        Instance = self;
        return true;
    }
};

}  // namespace eng
