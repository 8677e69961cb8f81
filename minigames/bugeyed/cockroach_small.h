// Cockroach_small: one roach of the swarm. It flies up from below the screen to the height of the
// eyes and there hits an eye, bounces off the face or flies past; then it goes back to wait.
#pragma once
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/content/fields.h"

namespace eng {
class SpriteRenderer;
}  // namespace eng

class Cockroach_small : public eng::Component {
public:
    static constexpr float kEyeY = 2;

    std::shared_ptr<eng::AudioClip> AttackSound;
    eng::SpriteRenderer* myRenderer = nullptr;
    eng::Object* bugEyeTransform = nullptr;
    float hitRadius = 0.275f;
    float headRadius = 1.25f;
    int startSortingOrder = 0;

    template <class T>
    static void DeclareFields(eng::Fields<T>& f) {
        f("AttackSound", &T::AttackSound);
    }
    void Awake() override;
    void MoveUp();
    void CheckHit();
    void Hit(float toLeft, float toRight);
    void BounceOff(bool left);
    void Miss();
    // Back below the screen, whole again, at the end of the waiting line.
    void Reset();
};
