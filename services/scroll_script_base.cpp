#include "services/scroll_script_base.h"

#include <cmath>

#include "engine/core/engine.h"

namespace {
float& On(eng::Vec2& v, int i) { return i == 0 ? v.x : v.y; }
float& On(eng::Vec3& v, int i) { return i == 0 ? v.x : v.y; }
}  // namespace

void ScrollScriptBase::Halt() {
    SetEnabled(false);
    inertia = false;
    inertiaTime = 0;
    velocity = {0, 0};
}

bool ScrollScriptBase::MoveBy(const Axis& axis, float by) {
    eng::Object* o = object();
    eng::Vec3 p = o->Position();
    float want = On(p, axis.index) + by;
    float moved = eng::Clamp(want, axis.lo, axis.hi);
    newPos = {0, 0};
    On(newPos, axis.index) = moved;
    o->SetPosition(eng::Vec3(newPos, p.z));
    return moved == want;
}

void ScrollScriptBase::Scroll(const Axis& axis) {
    float dt = eng::DeltaTime();
    if (inertia && inertiaTime <= smoothTime) {
        // The exact path of a speed that decays by e each kGlideTime: the same glide at any frame rate.
        float keep = std::exp(-dt / kGlideTime);
        float speed = On(velocity, axis.index);
        bool free = MoveBy(axis, speed * kGlideTime * (1 - keep));
        velocity = velocity * keep;
        inertiaTime += dt;
        if (!free || std::fabs(speed * keep) < kStopSpeed) inertia = false;
    } else {
        inertia = false;
        inertiaTime = 0;
    }
    eng::Input* input = engine().Module<eng::Input>();
    if (!input || input->TouchCount() == 0) return;
    touch = input->GetTouch(0);
    // The finger's step in world units, through the camera's own mapping of the screen.
    const eng::Screen& screen = engine().screen;
    eng::Vec2 step = screen.ScreenToWorld(touch.position) - screen.ScreenToWorld(touch.position - touch.deltaPosition);
    float along = On(step, axis.index);
    // A mean of the speed over the last kSpeedWindow, the same at any frame rate; a finger resting
    // on the screen brings it down.
    auto sample = [&](float speed) {
        if (dt <= 0) return;
        float k = 1 - std::exp(-dt / kSpeedWindow);
        float& v = On(velocity, axis.index);
        v += (speed - v) * k;
    };
    switch (touch.phase) {
        case eng::TouchPhase::Began:
            inertia = false;
            inertiaTime = 0;
            velocity = {0, 0};
            break;
        case eng::TouchPhase::Moved:
            MoveBy(axis, along);
            sample(dt > 0 ? along / dt : 0);
            break;
        case eng::TouchPhase::Stationary:
            sample(0);
            break;
        case eng::TouchPhase::Ended:
            // A lift with a last step follows it; a lift where the finger was keeps the speed it had.
            if (along != 0) {
                MoveBy(axis, along);
                sample(dt > 0 ? along / dt : 0);
            }
            if (std::fabs(On(velocity, axis.index)) > kFlickSpeed) {
                inertia = true;
                inertiaTime = 0;
            } else {
                velocity = {0, 0};
            }
            break;
    }
}
