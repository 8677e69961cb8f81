// PhotoGame_handAndCat: the subject going round in a small clockwise circle (the hand holding the
// cat up; in the selfie, his swaying head), standing still while the view is frozen. In the selfie
// the arm holding the phone keeps pointing away from the shoulder.
#pragma once
#include "engine/content/fields.h"

class PhotoGame_handAndCat : public eng::Component {
public:
    eng::Ref<eng::Object> SelfieArm;
    eng::Ref<eng::Object> ArmPoint;
    float RotateSpeed = 1;  // radians per second
    eng::Vec2 centre;
    float angle = 0;

    template <class T>
    static void DeclareFields(eng::Fields<T>& f) {
        f("SelfieArm", &T::SelfieArm)("ArmPoint", &T::ArmPoint)("RotateSpeed", &T::RotateSpeed);
    }

    void Start() override;
    void Update() override;
};
