#include "minigames/bicycle/bicycle_background_script.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/render/sprite_renderer.h"
#include "minigames/bicycle/bicycle_game.h"

namespace {
// The street passes under the wheel as fast as the tyre rolls over it: Speed is the wheel's turn in
// degrees per 60th of a second, times the tyre's radius, in widths of the street's picture.
constexpr float kTyreRadius = 0.97f;   // wheel.svg, world units
constexpr float kStreetWidth = 5.625f;  // street.svg, world units
constexpr float kClosestRate = kTyreRadius * std::numbers::pi_v<float> / 180 / kStreetWidth;
// The houses and the skyline behind it, slower by their distance.
constexpr float kMiddleRate = kClosestRate / 4;
constexpr float kBackRate = kClosestRate / 12;
// A frame never moves the street this much of its period or more (a slow frame, a fast ride): past
// half a period the eye takes the posts for ones standing still or rolling back.
constexpr float kMostOfAPeriod = 0.4f;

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
    // Offsets move per 60th of a second, like the speed itself; all three layers slow together.
    float frames = eng::DeltaTime() * BicycleGame::kTurnRate;
    float closest = speed * kClosestRate * frames;
    float fits = std::min(1.0f, kMostOfAPeriod * kStreetPeriod / std::max(closest, 1e-9f));
    Scroll(Closest, closest * fits);
    Scroll(Middle, speed * kMiddleRate * frames * fits);
    Scroll(Back, speed * kBackRate * frames * fits);
    SetVolume();
}

void Bicycle_BackgroundScript::SetVolume() {
    if (!myAudio) return;
    // At speed 10 the volume is 0.5 and the pitch about 1.43; below speed 7 the pitch stays at 1.
    myAudio->Volume = std::clamp(speed / 20, 0.0f, 1.0f);
    myAudio->Pitch = std::clamp(speed / 7, 1.0f, 1.8f);
}

ENG_REGISTER_COMPONENT(Bicycle_BackgroundScript)
