// The frame animation the cutscene players share: each sprite in turn for 0.1 s.
#pragma once
#include <memory>
#include <vector>

#include "engine/routine/routine.h"

namespace eng {
class Sprite;
class SpriteRenderer;
}  // namespace eng

// Shows every frame once on renderer (which may be null), 0.1 s each. With no frames it waits one
// frame, so that a caller restarting it does not spin within a frame.
eng::Routine PlayFramesOnce(eng::SpriteRenderer* renderer, std::vector<std::shared_ptr<eng::Sprite>> frames);
