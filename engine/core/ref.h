// Weak references to objects and components.
//
// A Ref holds a slot of the engine's reference table and the generation that slot had when the Ref
// was made. Once its target is freed (end of the frame in which it was destroyed) the slot's
// generation moves on and the Ref reads null, so a list or field that points at something which can
// die on its own never dangles. Generations are unique in the process, so a Ref kept past the engine
// that made it reads null too. Reading a Ref is a bounds check and a compare.
//
//   eng::Ref<CockroachScript> roach = script;   // from a pointer
//   if (roach) roach->Squash();                  // null once the roach's object is gone
//
// Which fields are Refs, which may stay raw:
// - A Ref: every field or list that points at an object or component which can go while the holder
//   lives: things that destroy themselves (a roach that has left, a pill eaten or lost, a sausage),
//   things another part of the game may destroy (a scene's children seen from outside it, a
//   camera), anything set from content by path, and anything kept in a static, which outlives
//   scenes and engines. Lists of them are std::vector<Ref<T>>; DropDead thins them where a gap
//   means nothing, and code that indexes them (keys whose place is a digit) checks each entry.
// - Raw: only a pointer to the holder's own object or a part that dies with it at the same moment
//   (a component on the same object, a child it created and never lets go of), read in the same
//   frame it was found in, or refound before use. Never a list of raw pointers to objects.
#pragma once
#include <cstddef>
#include <cstdint>

namespace eng {

class Object;
class Component;

struct RefKey {
    uint32_t slot = 0;
    uint64_t gen = 0;  // 0: none
};

// Implemented by the engine: whether the slot still holds the generation of the key.
bool RefAlive(RefKey k);
RefKey RefKeyOf(const Object* o);
RefKey RefKeyOf(const Component* c);

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { Set(p); }
    Ref& operator=(T* p) {
        Set(p);
        return *this;
    }
    Ref& operator=(std::nullptr_t) {
        ptr_ = nullptr;
        key_ = {};
        return *this;
    }

    T* Get() const { return ptr_ && RefAlive(key_) ? ptr_ : nullptr; }
    operator T*() const { return Get(); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    // Same target, alive or not (for finding an entry in a list).
    bool Is(const T* p) const { return ptr_ == p && p; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    // T*, not const T*: against `this` a const T* would tie with the built-in compare after the
    // conversion to T* (g++ warns that the two are ambiguous).
    friend bool operator==(const Ref& a, T* b) { return a.Get() == b; }

private:
    void Set(T* p) {
        ptr_ = p;
        key_ = p ? RefKeyOf(p) : RefKey{};
    }
    T* ptr_ = nullptr;
    RefKey key_;
};

// Removes the entries of a list of Refs whose targets are gone.
template <class List>
void DropDead(List& list) {
    size_t w = 0;
    for (size_t r = 0; r < list.size(); ++r)
        if (list[r]) list[w++] = list[r];
    list.resize(w);
}

}  // namespace eng
