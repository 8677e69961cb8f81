// Catshop_Cage: one numbered cage of the row. A cage with a cat meows (loudest near the middle of
// the screen) and opens on a tap; an empty one ignores taps. A press that turns into a drag of the
// row is never an open.
#pragma once
#include <memory>
#include <vector>

#include "engine/content/fields.h"

namespace eng {
class AudioSource;
class Sprite;
class SpriteRenderer;
class TextMesh;
}  // namespace eng
class Catshop_Container;

class Catshop_Cage : public eng::Component {
public:
    // How far the pointer may wander between press and release for it to count as a tap.
    static constexpr float kTapSlop = 0.1f;

    eng::Ref<Catshop_Container> Container;
    eng::Object* Cat = nullptr;
    eng::Object* Bars = nullptr;
    std::vector<std::shared_ptr<eng::Sprite>> Wall;
    // Coats for the cats in the other cages, so that the wanted (grey) one is the only one like it.
    std::vector<std::shared_ptr<eng::Sprite>> OtherCats;
    bool CorrectCage = false;
    bool ContainsCat = false;
    bool Empty = true;
    int Number = 0;
    eng::SpriteRenderer* myRenderer = nullptr;
    eng::AudioSource* myAudio = nullptr;
    eng::TextMesh* numberMesh = nullptr;
    eng::Vec2 touchPos;
    bool dragged = false;  // the pointer left the press's slop since the press

    template <class T>
    static void DeclareFields(eng::Fields<T>& f) {
        f("Cat", &T::Cat)("Bars", &T::Bars)("Wall", &T::Wall)("OtherCats", &T::OtherCats);
    }
    void Awake() override;
    // Labels the cage, picks its wall and decides whether a cat sits in it.
    void SetNumber(int _number);
    // The door swings open and the game learns whether this was the wanted cat.
    void OpenCage();

    void Update() override;
    void OnPointerDown() override;
    void OnPointerDrag() override;
    void OnPointerUp() override;

private:
    void SetBackground();
    void SetCatStatus();
    eng::Routine PlaySound();
};
