#include "services/scroll_x_script.h"

ENG_REGISTER_COMPONENT(ScrollXScript)

void ScrollXScript::Update() { Scroll({0, -ClampedPos, 0}); }
