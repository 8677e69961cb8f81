// SignGame_pen: the pen on the desk. Pressed, it starts a stroke on the current sheet; dragged, it
// follows the finger and the line trails it by a frame; lifted, the stroke ends.
#pragma once
#include "engine/content/fields.h"
#include "engine/core/component.h"

class SignGame_pen : public eng::Component {
public:
    eng::Vec2 startPos;
    eng::Vec2 offset;
    bool drawing = false;  // this press began a stroke

    static constexpr float kReturn = 1;

    template <class T>
    static void DeclareFields(eng::Fields<T>&) {}
    void Awake() override;
    void OnPointerDown() override;
    void OnPointerDrag() override;
    void OnPointerUp() override;
    void ReturnToStartPos();

};
