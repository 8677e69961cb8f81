// ScrollScriptBase: the drag-to-scroll with inertia that ScrollXScript and ScrollYScript share,
// driven by the first touch. The strip follows the finger one to one in world units, so a drag
// moves it as far on any screen and at any frame rate; let go while moving fast, it glides on and
// slows down by the second, not by the frame.
#pragma once
#include "engine/content/fields.h"
#include "engine/input/input.h"

class ScrollScriptBase : public eng::Component {
public:
    static constexpr float kGlideTime = 0.25f;   // s: the glide keeps 1/e of its speed after this long
    static constexpr float kFlickSpeed = 2.0f;   // world units/s: slower at the release stops dead
    static constexpr float kStopSpeed = 0.2f;    // world units/s: a glide this slow has ended
    static constexpr float kSpeedWindow = 0.05f; // s: the finger's speed is its mean over about this long

    float ClampedPos = 0;
    eng::Touch touch;
    eng::Vec2 newPos;
    eng::Vec2 velocity;  // world units per second: the finger's recent speed, then the glide's
    float inertiaTime = 0;
    float smoothTime = 2.5f;
    bool inertia = false;

    template <class T>
    static void DeclareFields(eng::Fields<T>& f) {
        f("ClampedPos", &T::ClampedPos);
    }

    // Stops the strip where it is: no more following, a glide cut short.
    void Halt();

protected:
    struct Axis {
        int index;     // 0 = x, 1 = y
        float lo, hi;  // limits of the strip's position on that axis
    };
    // One frame: glide on after a release, then follow the first touch.
    void Scroll(const Axis& axis);

private:
    // Moves the strip by `by` on the axis, within its limits; false when a limit stopped it.
    bool MoveBy(const Axis& axis, float by);
};
