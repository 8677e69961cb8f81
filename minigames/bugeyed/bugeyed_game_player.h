// BugEyedGame_Player: the walking man. His legs step in turn; a finger (or the held mouse) steers
// him sideways within reach, and he leans towards where he is heading.
#pragma once
#include "engine/content/fields.h"

class BugEyedGame_Player : public eng::Component {
public:
    static constexpr float kReach = 1.8f;

    eng::Object* leftLeg = nullptr;
    eng::Object* rightLeg = nullptr;
    eng::Vec2 touchPos;
    float touchX = 0;
    float speed = 6;
    float legStartPos = 0.15f;
    float legEndPos = -0.6f;

    template <class T>
    static void DeclareFields(eng::Fields<T>&) {}
    // Legs apart, and walking.
    void Reset();
    void Update() override;

private:
    eng::Routine MoveLegs();
    void MovePlayerTouch();
    void MovePlayerMouse();
    void MoveTowards(eng::Vec2 screenPos);
    void RotatePlayer();
};
