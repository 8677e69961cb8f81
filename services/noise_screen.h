// NoiseScreen: the full-screen TV-noise overlay with its sound. Noise scene changes and the title
// screen's start of a game go through it; while Active its texture jumps every frame.
#pragma once
#include <memory>

#include "engine/content/fields.h"
#include "engine/core/instanced.h"

namespace eng {
class AudioClip;
class SpriteRenderer;
}  // namespace eng

class NoiseScreen : public eng::Instanced<NoiseScreen> {
public:
    std::shared_ptr<eng::AudioClip> NoiseSfx;
    eng::SpriteRenderer* myRenderer = nullptr;
    bool Active = false;

    template <class T>
    static void DeclareFields(eng::Fields<T>& f) {
        f("NoiseSfx", &T::NoiseSfx);
    }

    void Awake() override;
    void Start() override;
    void Update() override;

    // Shows the noise at once and plays its sound at a slightly random pitch.
    void Activate();
    // Stops the effects, hides the noise.
    void DeActivate();

private:
    void FindRenderer();
};
