#include "services/scroll_y_script.h"

ENG_REGISTER_COMPONENT(ScrollYScript)

namespace {
constexpr float kLowest = 4;  // the strip never goes below this y
}  // namespace

void ScrollYScript::Update() { Scroll({1, kLowest, ClampedPos}); }
