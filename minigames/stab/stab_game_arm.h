// StabGame_arm: the arm with the knife. It drifts after the finger; held near the marker it
// charges, and at a full charge it winds up and thrusts, the blade hidden by the mask where it is
// inside him. After the third stab it withdraws.
#pragma once
#include <memory>
#include <vector>

#include "engine/content/fields.h"
#include "engine/core/component.h"
#include "engine/render/sprite.h"

namespace eng {
class SpriteRenderer;
}

class StabGame_arm : public eng::Component {
public:
    std::vector<std::shared_ptr<eng::Sprite>> BloodyHands;
    eng::Ref<eng::Object> Target;
    eng::Ref<eng::Object> Mask;
    float StabValue = 0;
    float StabSpeed = 0.4f;
    eng::SpriteRenderer* myRenderer = nullptr;
    eng::Vec2 touchPos;
    eng::Vec2 armEndPos{6, -4.25f};
    eng::Vec2 maskStartPos;
    eng::Vec2 maskEndPos{-6.42f, 3.66f};
    eng::Vec2 stabMargin;
    float stabRotation = 0;
    bool stabbing = false;
    bool touching = false;
    bool inputEnable = false;

    static constexpr float kNear = 1;          // finger to marker, to charge
    static constexpr float kChargeRate = 0.5f;  // per second on the marker
    static constexpr float kOffDrain = 0.4f;    // per second held elsewhere
    static constexpr float kIdleDrain = 1;      // per second without a finger

    template <class T>
    static void DeclareFields(eng::Fields<T>& f) {
        f("BloodyHands", &T::BloodyHands)("Target", &T::Target)("Mask", &T::Mask)("StabSpeed", &T::StabSpeed);
    }
    void Reset();
    void Update() override;
    void MoveHandIn();
    void MoveHandOut();
    void ShowTarget();
    void HideTarget();
    void ChangeSprite(int _sprite);
    void Stab();
    void RemoveKnife();
    void MaskKnife(bool _unmask);
    void GetDistance();
    void SetArmPos();
    void SetTargetPos();
};
