#include "services/noise_screen.h"

#include "engine/audio/audio_clip.h"
#include "engine/core/engine.h"
#include "engine/render/sprite_renderer.h"
#include "services/audio_handler.h"

ENG_REGISTER_COMPONENT(NoiseScreen)

namespace {
constexpr int kNoiseSortingOrder = 5;  // above everything on the "Top" layer
}

void NoiseScreen::Awake() {
    FindRenderer();
}

// Set up at creation already, so that a scene that activates the noise in its first frame finds it ready.
void NoiseScreen::Start() {}

void NoiseScreen::FindRenderer() {
    myRenderer = GetComponent<eng::SpriteRenderer>();
    Active = false;
    if (!myRenderer) return;
    myRenderer->SetEnabled(false);
    myRenderer->sortingLayer = eng::SortingLayer::Top;
    myRenderer->sortingOrder = kNoiseSortingOrder;
}

void NoiseScreen::Update() {
    if (!Active || !myRenderer) return;
    auto& rnd = engine().random;
    float x = rnd.Range(-1.0f, 1.0f);
    float y = rnd.Range(-1.0f, 1.0f);
    myRenderer->material().mainTextureOffset = {x, y};
}

void NoiseScreen::Activate() {
    Active = true;
    if (myRenderer) myRenderer->SetEnabled(true);
    if (AudioHandler::Instance) AudioHandler::Instance->PlayFx(NoiseSfx, engine().random.Range(0.9f, 1.1f), 0);
}

void NoiseScreen::DeActivate() {
    if (AudioHandler::Instance) AudioHandler::Instance->StopFx();
    if (myRenderer) myRenderer->SetEnabled(false);
    Active = false;
}
