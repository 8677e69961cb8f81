// StabGame_colleague: the colleague (or the roach colleague) at the bottom of the screen. He sways,
// wanders and waves his hands, faster after each stab; the first stab starts his screaming, the
// third ends it, and he falls away.
#pragma once
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/content/fields.h"
#include "engine/core/component.h"
#include "engine/render/sprite.h"

namespace eng {
class AudioSource;
class ParticleSystem;
class SpriteRenderer;
}  // namespace eng

class StabGame_colleague : public eng::Component {
public:
    std::vector<std::shared_ptr<eng::Sprite>> StabbedSprites;
    std::vector<std::shared_ptr<eng::Sprite>> MouthSprites;
    std::vector<eng::Ref<eng::ParticleSystem>> Squirts;
    std::shared_ptr<eng::AudioClip> StabSplat;
    std::shared_ptr<eng::AudioClip> Scream;
    eng::Ref<eng::SpriteRenderer> MouthRenderer;
    eng::SpriteRenderer* myRenderer = nullptr;
    eng::AudioSource* myAudio = nullptr;
    eng::Object* hand0 = nullptr;
    eng::Object* hand1 = nullptr;
    float movementSpeed = 0.42f;
    float rotationSpeed = 0.5f;

    template <class T>
    static void DeclareFields(eng::Fields<T>& f) {
        f("StabbedSprites", &T::StabbedSprites)("MouthSprites", &T::MouthSprites)("Squirts", &T::Squirts)(
            "StabSplat", &T::StabSplat)("Scream", &T::Scream)("MouthRenderer", &T::MouthRenderer);
    }
    void Awake() override;
    void Reset();
    void MoveHands();
    void MoveRandom();
    void Rotate();
    // The stab with this number (0 first) lands on him.
    void GetStabbed(int _hit);
    void Die();
    void SetSpeed(int _index);
    eng::Routine PlayScream();
    eng::Routine AnimateMouth();
    void StopScream();
    // The squirt of this stab, or null.
    eng::ParticleSystem* Squirt(int _index) const;
};
