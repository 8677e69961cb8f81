// MouseScript: the mouse on the desk. Dragging it moves it within the desk and moves the screen
// pointer by as much (times the pointer's gain); letting go where it was pressed is a click. Only
// while play runs: after it the desk is still.
#pragma once
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/content/fields.h"

class PointerScript;

class MouseScript : public eng::Component {
public:
    static constexpr float kClickSlack = 0.05f;  // a release this close to the press is a click

    eng::Ref<PointerScript> Pointer;
    // The mouse pad, where the mouse may go (world, corners): the desk art's, in content.
    eng::Vec2 AreaMin{-2.32f, -4.25f};
    eng::Vec2 AreaMax{2.01f, -1.35f};
    std::shared_ptr<eng::AudioClip> MouseClick;
    eng::Vec2 mousePos;  // the finger, world
    eng::Vec2 offset;    // from the mouse to the finger at the press
    eng::Vec2 newPos;
    eng::Vec2 clickPos;  // the mouse at the press
    eng::Vec2 lastPos;   // the mouse after the last move
    bool pressedInPlay = false;  // the press began while play ran: only then do drag and click count

    template <class T>
    static void DeclareFields(eng::Fields<T>& f) {
        f("Pointer", &T::Pointer)("MouseClick", &T::MouseClick)("AreaMin", &T::AreaMin)("AreaMax", &T::AreaMax);
    }

    void Awake() override;
    void OnPointerDown() override;
    void OnPointerDrag() override;
    void OnPointerUp() override;

};
