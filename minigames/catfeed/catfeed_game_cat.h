// CatFeedGame_cat: the cat, dragged sideways by a finger on it; it trails the finger a little. Its
// two paws wave the whole time.
#pragma once
#include "engine/content/fields.h"

class CatFeedGame_cat : public eng::Component {
public:
    // The cat stays on the screen whatever the finger does.
    static constexpr float kReach = 2.4f;

    eng::Object* PawBack = nullptr;
    eng::Object* PawFront = nullptr;
    eng::Vec2 touchPos;
    eng::Vec2 offset;
    float speed = 10;

    template <class T>
    static void DeclareFields(eng::Fields<T>& f) {
        f("PawBack", &T::PawBack)("PawFront", &T::PawFront);
    }
    void MovePaws();
    void OnPointerDown() override;
    void OnPointerDrag() override;
};
