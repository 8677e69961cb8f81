// ScrollYScript: drag-to-scroll with inertia for a vertical strip, driven by the first touch.
// The strip's y stays within [4, ClampedPos].
#pragma once
#include "services/scroll_script_base.h"

class ScrollYScript : public ScrollScriptBase {
public:
    ScrollYScript() { smoothTime = 2; }
    void Update() override;
};
