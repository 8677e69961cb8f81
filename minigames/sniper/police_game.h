// The police street: a car with flashing sirens from which policemen jump one by one and walk to
// one of three lanes; one who reaches his lane goes back into the car and waits his turn again.
#pragma once
#include <memory>
#include <vector>

#include "engine/content/fields.h"
#include "engine/content/template.h"
#include "engine/core/component.h"
#include "engine/render/sprite.h"

namespace eng {
class Animator;
class BoxCollider2D;
class SpriteRenderer;
}  // namespace eng
class PoliceGame_Police;

class PoliceGame_PoliceHolder : public eng::Component {
public:
    std::shared_ptr<eng::Template> Police;
    eng::Ref<eng::SpriteRenderer> Siren;
    eng::Ref<eng::Object> PoliceCar;
    std::vector<std::shared_ptr<eng::Sprite>> SirenSprites;
    std::vector<eng::Ref<PoliceGame_Police>> WaitingCops;
    eng::Vec3 margin{1.1f, -0.25f, -1};

    static constexpr int kCops = 30;
    static constexpr float kSirenFrame = 0.15f;

    template <class T>
    static void DeclareFields(eng::Fields<T>& f) {
        f("Police", &T::Police)("Siren", &T::Siren)("PoliceCar", &T::PoliceCar)("SirenSprites", &T::SirenSprites);
    }
    void Reset();
    void SpawnCops();
    eng::Routine FlashSirens();
    eng::Routine ActivateCop();
};

class PoliceGame_Police : public eng::Component {
public:
    eng::SpriteRenderer* myRenderer = nullptr;
    eng::BoxCollider2D* myCollider = nullptr;
    eng::Animator* myAnimator = nullptr;
    eng::Vec2 startPos, endPos;
    bool dead = false;

    template <class T>
    static void DeclareFields(eng::Fields<T>&) {}
    void OnEnable() override;
    void Die();

private:
    void SetRandomLine();
    void JumpDown();
    void MoveToTarget();
    void RestartMe();
};
