// CornerNote: small quiet words in a corner of the screen, over the scene: the "saved" mark after a
// checkpoint, and on the desktop the note that says which keys and mouse moves stand in for the
// phone's tilt and turn while a scene reads them. Each sits on a CanvasGroup of the root canvas (a
// dark backing, its words on a child) and never takes a press.
#pragma once
#include <string>

#include "engine/content/fields.h"
#include "engine/core/instanced.h"

namespace eng {
class CanvasGroup;
class Text;
}

// The "saved" mark: shown for a moment at each checkpoint save.
class SavedMark : public eng::Instanced<SavedMark> {
public:
    float ShowTime = 1.5f;  // seconds fully shown
    float FadeTime = 0.3f;

    template <class T>
    static void DeclareFields(eng::Fields<T>& f) {
        f("ShowTime", &T::ShowTime, eng::Range{0, 600})("FadeTime", &T::FadeTime, eng::Range{0, 60});
    }

    void Awake() override;
    // Fades the mark in, holds it, fades it out.
    void Show();
    bool Showing() const;

private:
    eng::Ref<eng::CanvasGroup> group;  // on the same object, invisible until a save
};

// The stand-ins for the phone's sensors (keys and mouse on a desktop, finger drags in a browser),
// said while a scene reads them.
class SensorHint : public eng::Instanced<SensorHint> {
public:
    std::string TiltText;  // content: while the tilt is read
    std::string TurnText;  // content: while the gyroscope is read
    std::string TouchTiltText;  // content: the same, where the stand-ins are finger drags
    std::string TouchTurnText;
    float FadeTime = 0.4f;

    template <class T>
    static void DeclareFields(eng::Fields<T>& f) {
        f("TiltText", &T::TiltText)("TurnText", &T::TurnText)("TouchTiltText", &T::TouchTiltText)(
            "TouchTurnText", &T::TouchTurnText)("FadeTime", &T::FadeTime, eng::Range{0, 60});
    }

    void Awake() override;
    void Update() override;
    // What the hint says now ("" when hidden).
    std::string Shown() const;

private:
    eng::Ref<eng::CanvasGroup> group;  // on the same object
    eng::Ref<eng::Text> label;         // on a child
    bool visible = false;
};
