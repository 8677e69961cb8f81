// Flashback: a full-screen picture flashed for a fraction of a second (the subliminal flashes of
// several mini-games). One flash at a time: requests while one is pending or visible are ignored.
#pragma once
#include "engine/content/fields.h"
#include "engine/core/instanced.h"

namespace eng {
class SpriteRenderer;
}

class Flashback : public eng::Instanced<Flashback> {
public:
    bool showing = false;
    eng::SpriteRenderer* picture = nullptr;  // the renderer on the same object

    template <class T>
    static void DeclareFields(eng::Fields<T>&) {}

    void Awake() override;

    // Shows the picture at scale _zoom from _delay seconds on, for _showTime seconds.
    void ShowFlashback(float _showTime, float _zoom, float _delay);
};
