/*
 * Scrolls the snow texture each frame, sideways at random and upwards by TvGame's TotalDistance.
 */
#include "minigames/tv/noise_script.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/render/sprite_renderer.h"
#include "minigames/tv/tv_game.h"

namespace {
constexpr float kFlickerMin = 0.05f;
constexpr float kFlickerMax = 0.4f;
// Two rods at most 180 degrees off each give 0.5 at the worst. TvPlayer divides by its own copy of
// this factor, so change both together.
constexpr float kThicknessPerDegree = 1.0f / 720;
}  // namespace

void NoiseScript::Start() {
    auto* r = GetComponent<eng::SpriteRenderer>();
    if (!r) return;
    material = &r->material();
    if (Texture) r->sprite = Texture;
}

void NoiseScript::Update() {
    TvGame* game = TvGame::Instance;
    if (!material || !game) return;
    if (game->CorrectRotation) {
        material->mainTextureOffset = {0, 0};
        return;
    }
    float x = material->mainTextureOffset.x + engine().random.Range(kFlickerMin, kFlickerMax);
    material->mainTextureOffset = {x - std::floor(x), game->TotalDistance * kThicknessPerDegree};
}

ENG_REGISTER_COMPONENT(NoiseScript)
