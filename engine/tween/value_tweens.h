// Generic value tweens and delayed calls: the building blocks for anything that is not a transform
// (alpha of sprites and UI elements, rectangle sizes, audio pitch, a bar's fill...).
//
// `owner` ties the tween to an object (killed with it, found by KillAll / PauseAll); it may be null
// for a tween that belongs to no object.
#pragma once
#include <functional>

#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace eng {
class Object;
}

namespace eng::tw {

// Drives a property through a getter and a setter. The start value is read with `get` when the
// tween starts (after its delay); each update calls `set`.
Tween To(Object* owner, std::function<float()> get, std::function<void(float)> set, float to, float duration);
Tween To(Object* owner, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to, float duration);
Tween To(Object* owner, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to, float duration);
Tween To(Object* owner, std::function<Color()> get, std::function<void(Color)> set, Color to, float duration);

// A value from `from` to `to`, handed to `onValue` at every update.
Tween Value(Object* owner, float from, float to, float duration, std::function<void(float)> onValue);
Tween Value(Object* owner, Vec2 from, Vec2 to, float duration, std::function<void(Vec2)> onValue);
Tween Value(Object* owner, Vec3 from, Vec3 to, float duration, std::function<void(Vec3)> onValue);
Tween Value(Object* owner, Color from, Color to, float duration, std::function<void(Color)> onValue);

// Calls fn once after `delay` seconds of game time (a zero-length tween with a delay).
Tween DelayedCall(Object* owner, float delay, std::function<void()> fn);

// A tween over a driver of the caller's own making.
Tween Custom(Object* owner, std::unique_ptr<TweenDriver> driver, float duration);

// The tweens of one object (only those whose owner is exactly this object, not its children).
// KillAll with complete jumps each to its end and runs its completion callback.
void KillAll(Object* owner, bool complete = false);
void PauseAll(Object* owner);
void ResumeAll(Object* owner);
// Whether the object has active tweens (paused ones count unless playingOnly).
bool IsTweening(const Object* owner, bool playingOnly = false);

}  // namespace eng::tw
