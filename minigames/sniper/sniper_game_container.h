// SniperGame_Container: the view behind the crosshair, a body on a spring (target joint). Each
// physics step the phone's turn moves the spring's target; a drag on the view (a finger, or the
// mouse) moves the same target with the finger, and the view stays where it is left. A shot kicks
// it: a loose spring pulled down for a moment.
#pragma once
#include "engine/content/fields.h"
#include "engine/core/component.h"

namespace eng {
class TargetJoint2D;
}

class SniperGame_Container : public eng::Component {
public:
    bool InputEnable = true;
    eng::TargetJoint2D* myJoint = nullptr;
    float orgFrequency = 0, orgDamping = 0;
    eng::Vec2 touchPos, diff, currentPos;
    eng::Vec2 gyroMovement;
    float xPos = 0, yPos = 0;
    bool shooting = false;

    static constexpr float kTurnGain = 0.5f;  // per step, of the turn rate

    template <class T>
    static void DeclareFields(eng::Fields<T>&) {}
    void Awake() override;
    void OnPointerDown() override;
    void OnPointerDrag() override;
    void FixedUpdate() override;
    void RecieveInput();
    eng::Routine Recoil();
    void GoToStartPos(float _delay);
    // The range of the steered target (by turn or drag): the police street is wider and lower.
    void TiltBounds(eng::Vec2& _min, eng::Vec2& _max) const;
};
