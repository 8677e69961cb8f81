// PillGame_head: the head that sways left and right across the top, carrying the mouth. Its own
// object sits at world y 0 and the face hangs above it, so the sway ends are on the x axis.
#pragma once
#include "engine/content/fields.h"

class PillGame_mouth;

class PillGame_head : public eng::Component {
public:
    eng::Ref<PillGame_mouth> Mouth;
    float Speed = 0.5f;  // seconds per world unit of sway
    eng::Object* myTransform = nullptr;
    eng::Vec2 leftPos{-2.1875f, 0};
    eng::Vec2 rightPos{2.1875f, 0};

    template <class T>
    static void DeclareFields(eng::Fields<T>& f) {
        f("Mouth", &T::Mouth);
    }

    void Awake() override;
    // Closes the mouth.
    void Reset();
    // The levels: each sets the pace and the mouth, opens it and starts the sway.
    void Easy();
    void Medium();
    void Hard();
    // One sway to an end; each hands over to the other at its end, for as long as the scene lives.
    void MoveLeft();
    void MoveRight();
    // A wandering sway to random x positions (no level uses it).
    void MoveRandom();
    // Distance in the plane from the head to _targetPos.
    float GetDistance(eng::Vec2 _targetPos) const;

private:
    void Begin(float speed, float mouthDelay, bool autoMouth);
    void SwayTo(eng::Vec2 target, bool thenRight);
};
