// PillGame_pill: one pill. It waits in the bottle until thrown, flies up to the mouth's height and
// is judged against the mouth there: eaten, bounced off the face, or passed by behind the head.
#pragma once
#include "engine/content/fields.h"

namespace eng {
class SpriteRenderer;
}

class PillGame_pill : public eng::Component {
public:
    // Horizontal reach of the open mouth, and of the face that a pill bounces off.
    static constexpr float kMouthReach = 1.25f;
    static constexpr float kFaceReach = 3.8f;

    eng::SpriteRenderer* myRenderer = nullptr;
    float yToCheck = 3.25f;
    float initSpeed = 0.3f;
    float scoreSpeed = 0.25f;
    float bounceSpeed = 0.5f;
    float missSpeed = 0.3f;
    bool bounceLeft = false;

    template <class T>
    static void DeclareFields(eng::Fields<T>&) {}

    void Awake() override;
    // Leaves the bottle and flies up, spinning.
    void Shoot();
    // At the mouth's height: which outcome.
    void CheckHit();
    // Into the open mouth: behind the head, shrinking; counts for the game.
    void Score();
    // Off the face, arcing away to the side of the mouth it hit and down off the screen.
    void BounceOff();
    // Past the head: falls away behind it.
    void MissHead();
    void RemoveMe();

private:
    void SendBehindHead();
};
