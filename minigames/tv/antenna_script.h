// AntennaScript: one rod of the TV's antenna, turned about its foot by dragging it. It keeps how
// far (in degrees, the short way round) it points from its hidden wanted angle.
#pragma once
#include "engine/content/fields.h"

class AntennaScript : public eng::Component {
public:
    float WantedAngle = 0;  // degrees, hidden
    float Distance = 0;     // degrees from WantedAngle, 0..180
    eng::Vec3 euler;        // the rod's rotation (only z is used)

    template <class T>
    static void DeclareFields(eng::Fields<T>&) {}

    // A new hidden wanted angle.
    void Reset();
    void GetRandomWantedAngle();
    // Points the rod somewhere at random.
    void GetRandomRot();
    // While dragged during play, the rod points at the finger.
    void OnPointerDrag() override;

    // Turns the rod to z degrees and measures its distance.
    void SetAngle(float z);
    // The signed short way from one angle to another, in (-180, 180].
    static float DeltaAngle(float _from, float _to);
};
