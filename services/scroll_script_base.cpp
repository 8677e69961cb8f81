/*
 * Moves a strip along one axis with the first touch and lets it glide after release. Each drag
 * step moves the object and is kept as velocity; when the touch ends, a large enough velocity
 * turns inertia on, and the following calls spend it. Scroll is meant to run once per frame, as
 * the glide adds the velocity once per call.
 */
#include "services/scroll_script_base.h"

#include <cmath>

#include "engine/core/engine.h"

namespace {
constexpr float kInertiaThreshold = 0.1f;  // a slower last step stops at once on release

float& On(eng::Vec2& v, int i) { return i == 0 ? v.x : v.y; }
float& On(eng::Vec3& v, int i) { return i == 0 ? v.x : v.y; }
}  // namespace

void ScrollScriptBase::Scroll(const Axis& axis) {
    float dt = eng::DeltaTime();
    eng::Object* o = object();
    if (inertia && inertiaTime <= smoothTime) {
        eng::Vec3 p = o->Position();
        p.x += velocity.x;
        p.y += velocity.y;
        On(p, axis.index) = eng::Clamp(On(p, axis.index), axis.lo, axis.hi);
        o->SetPosition(p);
        // The blend grows with the time since release, so the glide slows gently at first and
        // stands still after about one second.
        velocity = eng::Vec2::Lerp(velocity, eng::Vec2(0, 0), eng::Clamp01(inertiaTime));
        inertiaTime += dt;
    } else {
        // Also runs on frames without a glide, which resets the clock after a new touch has cut
        // one short.
        inertia = false;
        inertiaTime = 0;
    }
    eng::Input* input = engine().Module<eng::Input>();
    if (!input || input->TouchCount() == 0) return;
    touch = input->GetTouch(0);
    switch (touch.phase) {
        case eng::TouchPhase::Began:
            inertia = false;
            break;
        case eng::TouchPhase::Moved: {
            eng::Vec2 step = touch.deltaPosition * (dt * axis.stepScale);
            eng::Vec3 p = o->Position();
            float moved = eng::Clamp(On(p, axis.index) + axis.moveScale * On(step, axis.index), axis.lo, axis.hi);
            // The other axis is set to 0 by every drag; only z is carried over.
            newPos = {0, 0};
            On(newPos, axis.index) = moved;
            o->SetPosition(eng::Vec3(newPos, p.z));
            velocity = {0, 0};
            // Keeps the full step, without moveScale: at a share of 0.5, a step of 0.4 drags by
            // 0.2 but starts the glide at 0.4.
            On(velocity, axis.index) = On(step, axis.index);
            break;
        }
        case eng::TouchPhase::Ended:
            if (std::fabs(On(velocity, axis.index)) > kInertiaThreshold) inertia = true;
            break;
        default:
            break;
    }
}
