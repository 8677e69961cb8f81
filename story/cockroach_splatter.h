// CockroachSplatter: the splash of a squashed roach. It mirrors the roach's "Dead" into its own
// animator (so the splash plays once when the roach dies) and removes its object as soon as that
// animator reaches its "Done" state.
#pragma once
#include "engine/content/fields.h"

namespace eng {
class Animator;
}

class CockroachSplatter : public eng::Component {
public:
    eng::Ref<eng::Animator> Roach;     // content: the roach's animator (on the parent)
    eng::Animator* myAnimator = nullptr;

    template <class T>
    static void DeclareFields(eng::Fields<T>& f) {
        f("Roach", &T::Roach);
    }

    void Awake() override;
    void Update() override;
};
