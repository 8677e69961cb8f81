// SpriteFlashScript: blinks its sprite in the palette's red (hit feedback), through the material's
// "_FlashColor" and "_FlashAmount".
#pragma once
#include "engine/content/fields.h"

namespace eng {
class SpriteRenderer;
}

class SpriteFlashScript : public eng::Component {
public:
    eng::SpriteRenderer* myRenderer = nullptr;

    template <class T>
    static void DeclareFields(eng::Fields<T>&) {}

    void Awake() override;

    // _numbersOfFlashes blinks of 0.1 s each, ending with the sprite drawn normally. The caller
    // starts the sequence on its own object.
    eng::Routine Flash(int _numbersOfFlashes);
};
