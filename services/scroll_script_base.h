// ScrollScriptBase: the drag-to-scroll with inertia that ScrollXScript and ScrollYScript share,
// driven by the first touch. Each subclass names its axis, its limits and how a drag step maps to
// world units.
#pragma once
#include "engine/content/fields.h"
#include "engine/input/input.h"

class ScrollScriptBase : public eng::Component {
public:
    float ClampedPos = 0;
    eng::Touch touch;
    eng::Vec2 newPos;
    eng::Vec2 velocity;  // world units per frame
    float inertiaTime = 0;
    float smoothTime = 2.5f;
    bool inertia = false;

    template <class T>
    static void DeclareFields(eng::Fields<T>& f) {
        f("ClampedPos", &T::ClampedPos);
    }

protected:
    struct Axis {
        int index;        // 0 = x, 1 = y
        float lo, hi;     // limits of the strip's position on that axis
        float stepScale;  // screen pixels x frame time -> a drag step
        float moveScale;  // the part of a step the strip moves while dragged
    };
    // One frame: glide on after a release, then follow the first touch.
    void Scroll(const Axis& axis);
};
