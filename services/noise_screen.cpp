#include "services/noise_screen.h"

#include "engine/audio/audio_clip.h"
#include "engine/core/engine.h"
#include "engine/render/sprite_renderer.h"
#include "services/audio_handler.h"
#include "services/options.h"

ENG_REGISTER_COMPONENT(NoiseScreen)

namespace {
constexpr int kNoiseSortingOrder = 5;  // above everything on the "Top" layer
constexpr int kSoftFrames = 20;        // frames between two pictures of snow when flashing is reduced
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
    const Options* options = Options::Of(engine());
    // Reduced flashing: the snow drifts instead of flickering every frame.
    if (options && options->ReduceFlashing() && (engine().FrameCount() % kSoftFrames) != 0) return;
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
