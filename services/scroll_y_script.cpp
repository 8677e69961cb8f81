#include "services/scroll_y_script.h"

ENG_REGISTER_COMPONENT(ScrollYScript)

namespace {
constexpr float kLowest = 4;           // the strip never goes below this y
constexpr float kDragFactor = 0.165f;  // screen pixels x frame time to world units
}  // namespace

void ScrollYScript::Update() { Scroll({1, kLowest, ClampedPos, kDragFactor, 1}); }
