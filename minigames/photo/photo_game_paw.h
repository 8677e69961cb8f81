// PhotoGame_paw: the cat's paw waving, down to 60 degrees and back at random paces, paused while the
// view is frozen and going on from where it stopped.
#pragma once
#include "engine/content/fields.h"

class PhotoGame_paw : public eng::Component {
public:
    float orgRot = 0;
    bool movingDown = true;
    bool paused = false;

    template <class T>
    static void DeclareFields(eng::Fields<T>&) {}

    void Awake() override;
    void Update() override;
    void RotatePaw();
};
