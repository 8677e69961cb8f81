// BlackScreen: the full-screen black image every plain scene change fades through. Opaque when the
// program starts; Active means fully black and changes only when a fade has finished.
#pragma once
#include "engine/content/fields.h"
#include "engine/core/instanced.h"

namespace eng {
class Image;
}

class BlackScreen : public eng::Instanced<BlackScreen> {
public:
    bool Active = true;
    eng::Image* image = nullptr;  // the image on the same object

    template <class T>
    static void DeclareFields(eng::Fields<T>&) {}

    void Awake() override;

    // Fade to opaque over _time seconds; then Active = true.
    eng::Routine FadeIn(float _time);
    // Fade to clear over _time seconds; then Active = false.
    eng::Routine FadeOut(float _time);

private:
    eng::Routine Fade(float to, float _time, bool active);
};
