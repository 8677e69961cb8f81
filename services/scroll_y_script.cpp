#include "services/scroll_y_script.h"

#include <algorithm>

ENG_REGISTER_COMPONENT(ScrollYScript)

namespace {
constexpr float kLowest = 4;  // the strip never goes below this y
}  // namespace

// A list shorter than the screen (a limit below the lowest y: three friends give -0.875) stays at
// the lowest y.
void ScrollYScript::Update() { Scroll({1, kLowest, std::max(ClampedPos, kLowest)}); }
