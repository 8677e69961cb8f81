// FocusGame_word: one thought of a row. It takes the next of the game's shuffled words, and a
// collider a little larger than its text that fills its slot in the row. Tapped once, it counts as
// right or wrong and flies into the head.
#pragma once
#include "engine/content/fields.h"

namespace eng {
class BoxCollider2D;
class TextMesh;
}  // namespace eng

class FocusGame_word : public eng::Component {
public:
    static constexpr float kExtraWidth = 0.75f, kExtraHeight = 0.5f;

    eng::TextMesh* myTextMesh = nullptr;
    eng::BoxCollider2D* myCollider = nullptr;
    float wordWidth = 0;
    float CollWidth = 0;
    eng::Vec2 myEndPos;
    bool pressed = false;

    template <class T>
    static void DeclareFields(eng::Fields<T>&) {}
    void Awake() override;
    void OnPointerDown() override;

private:
    void checkIfCorrect();
};
