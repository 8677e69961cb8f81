/*
 * Takes the bicycle's speed each frame and turns it into scrolling for three layers and into the
 * volume and pitch of the sound. Without a game the speed is 0, so the layers stand still and the
 * sound is silent.
 */
#include "minigames/bicycle/bicycle_background_script.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/render/sprite_renderer.h"
#include "minigames/bicycle/bicycle_game.h"

namespace {
// Texture widths per unit of speed, nearest layer first.
constexpr float kClosestRate = 1.0f / 50;
constexpr float kMiddleRate = 1.0f / 200;
constexpr float kBackRate = 1.0f / 600;

void Scroll(eng::SpriteRenderer* layer, float by) {
    if (!layer) return;
    eng::Material& m = layer->material();
    float x = m.mainTextureOffset.x + by;
    // Keeps only the fraction, so the offset stays small however long the ride: 0.98 + 0.05
    // becomes 0.03.
    m.mainTextureOffset = {x - std::floor(x), 0};
}
}  // namespace

void Bicycle_BackgroundScript::Awake() { myAudio = GetComponent<eng::AudioSource>(); }

void Bicycle_BackgroundScript::Update() {
    BicycleGame* game = BicycleGame::Instance;
    speed = game ? game->Speed : 0;
    // Offsets move per 60th of a second, like the speed itself.
    float frames = eng::DeltaTime() * BicycleGame::kTurnRate;
    Scroll(Closest, speed * kClosestRate * frames);
    Scroll(Middle, speed * kMiddleRate * frames);
    Scroll(Back, speed * kBackRate * frames);
    SetVolume();
}

void Bicycle_BackgroundScript::SetVolume() {
    if (!myAudio) return;
    // At speed 10 the volume is 0.5 and the pitch about 1.43; below speed 7 the pitch stays at 1.
    myAudio->Volume = std::clamp(speed / 20, 0.0f, 1.0f);
    myAudio->Pitch = std::clamp(speed / 7, 1.0f, 1.8f);
}

ENG_REGISTER_COMPONENT(Bicycle_BackgroundScript)
