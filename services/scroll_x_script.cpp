/*
 * Scrolls along x every frame; ClampedPos must not be negative, or the limits would cross.
 */
#include "services/scroll_x_script.h"

ENG_REGISTER_COMPONENT(ScrollXScript)

namespace {
constexpr float kDragShare = 0.5f;
}

void ScrollXScript::Update() { Scroll({0, -ClampedPos, 0, 1, kDragShare}); }
