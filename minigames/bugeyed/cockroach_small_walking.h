// Cockroach_small_walking: a small roach of the scenery that walks to and fro on the pavement. A
// press on it squashes it.
#pragma once
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/content/fields.h"

namespace eng {
class Animator;
class CircleCollider2D;
class SpriteRenderer;
}  // namespace eng

class Cockroach_small_walking : public eng::Component {
public:
    std::shared_ptr<eng::AudioClip> Splat;
    float WalkDistance = 1.5f;  // to the right of where it starts, and back
    float WalkTime = 2;         // seconds each way
    eng::SpriteRenderer* myRenderer = nullptr;
    eng::Animator* myAnimator = nullptr;
    eng::CircleCollider2D* myCollider = nullptr;
    bool dead = false;

    template <class T>
    static void DeclareFields(eng::Fields<T>& f) {
        f("Splat", &T::Splat)("WalkDistance", &T::WalkDistance, eng::Range{0, 100})("WalkTime", &T::WalkTime, eng::Range{0.05, 600});
    }
    void Awake() override;
    void Start() override;
    void OnPointerDown() override;

private:
    eng::Routine Walk();
};
