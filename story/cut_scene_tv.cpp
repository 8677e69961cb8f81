#include "story/cut_scene_tv.h"

#include "engine/render/sprite_renderer.h"
#include "engine/render/sprite.h"
#include "engine/tween/tweens.h"
#include "game_flow/autoplay_hooks.h"
#include "game_flow/intro_outro.h"
#include "story/cut_scene_frames.h"

ENG_REGISTER_COMPONENT(CutScene_TV)
static const autoplay_hooks::Registrar<CutScene_TV> kAutoplay({.winKey = false});  // it ends by itself

namespace {
constexpr float kZoom = 2;
constexpr float kZoomedY = 2.72f;
}  // namespace

void CutScene_TV::Reset() {
    myRenderer = GetComponent<eng::SpriteRenderer>();
    if (Animated) StartRoutine(Animate());
    if (Zoomed) {
        object()->localScale = {kZoom, kZoom};
        eng::Vec3 p = object()->Position();
        // Centres the picture in x and raises it, keeping z so that its depth stays the same.
        object()->SetPosition(eng::Vec3(0, kZoomedY, p.z));
    }
}

void CutScene_TV::StartGame() {
    EndPlay(true);
}

// A round that starts the next round is not recursion: a coroutine starts nothing until it is run.
#if defined(__clang__)
#pragma clang diagnostic ignored "-Winfinite-recursion"
#endif
eng::Routine CutScene_TV::Animate() {
    co_await PlayFramesOnce(myRenderer, Sprites);
    // Loops for as long as the scene lives.
    StartRoutine(Animate());
    co_await eng::NextFrame();
}
