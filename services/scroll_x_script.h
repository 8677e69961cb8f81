// ScrollXScript: drag-to-scroll with inertia for a horizontal strip, driven by the first touch.
// The strip's x stays within [-ClampedPos, 0].
#pragma once
#include "services/scroll_script_base.h"

class ScrollXScript : public ScrollScriptBase {
public:
    ScrollXScript() { smoothTime = 2.5f; }
    void Update() override;
};
