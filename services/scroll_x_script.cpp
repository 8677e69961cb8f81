#include "services/scroll_x_script.h"

#include <algorithm>

ENG_REGISTER_COMPONENT(ScrollXScript)

// A row no longer than the screen (a limit below 0) stays where it starts.
void ScrollXScript::Update() { Scroll({0, -std::max(ClampedPos, 0.0f), 0}); }
