/*
 * Swaps the renderer's sprite at a fixed pace, working from its own copy of the list so the
 * sprites stay alive across the waits.
 */
#include "story/cut_scene_frames.h"

#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"

namespace {
constexpr float kFrameTime = 0.1f;  // 10 frames a second
}

eng::Routine PlayFramesOnce(eng::SpriteRenderer* renderer, std::vector<std::shared_ptr<eng::Sprite>> frames) {
    if (frames.empty()) {
        co_await eng::NextFrame();
        co_return;
    }
    for (auto& frame : frames) {
        if (renderer) renderer->sprite = frame;
        co_await eng::WaitSeconds(kFrameTime);
    }
}
