/*
 * Turns getters, setters and fixed start values into drivers and hands them to the tween module of
 * the owner's engine. The To and Value overloads all pass through MakeTo, which wraps the
 * functions in a ValueDriver. The object-wide calls at the end forward to the same module and
 * ignore a null owner.
 */
#include "engine/tween/value_tweens.h"

#include "engine/core/engine.h"
#include "engine/tween/tweens.h"
#include "engine/tween/value_driver.h"

namespace eng::tw {

namespace {

// A tween without an owner goes to the engine that engine() returns.
Tweens& ModuleFor(Object* owner) { return Tweens::Of(owner ? owner->engine() : engine()); }

template <class T>
Tween MakeTo(Object* owner, std::function<T()> get, std::function<void(T)> set, T to, float duration) {
    return ModuleFor(owner).Add(owner, std::make_unique<ValueDriver<T>>(std::move(get), std::move(set), to), duration);
}

template <class T>
Tween MakeValue(Object* owner, T from, T to, float duration, std::function<void(T)> onValue) {
    // The constant getter fixes the start at creation, whatever happens during a delay.
    // SetRelative still applies: from 2 to 5 then runs from 2 to 7.
    return MakeTo<T>(owner, [from] { return from; }, std::move(onValue), to, duration);
}

}  // namespace

Tween To(Object* owner, std::function<float()> get, std::function<void(float)> set, float to, float duration) {
    return MakeTo(owner, std::move(get), std::move(set), to, duration);
}
Tween To(Object* owner, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to, float duration) {
    return MakeTo(owner, std::move(get), std::move(set), to, duration);
}
Tween To(Object* owner, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to, float duration) {
    return MakeTo(owner, std::move(get), std::move(set), to, duration);
}
Tween To(Object* owner, std::function<Color()> get, std::function<void(Color)> set, Color to, float duration) {
    return MakeTo(owner, std::move(get), std::move(set), to, duration);
}

Tween Value(Object* owner, float from, float to, float duration, std::function<void(float)> onValue) {
    return MakeValue(owner, from, to, duration, std::move(onValue));
}
Tween Value(Object* owner, Vec2 from, Vec2 to, float duration, std::function<void(Vec2)> onValue) {
    return MakeValue(owner, from, to, duration, std::move(onValue));
}
Tween Value(Object* owner, Vec3 from, Vec3 to, float duration, std::function<void(Vec3)> onValue) {
    return MakeValue(owner, from, to, duration, std::move(onValue));
}
Tween Value(Object* owner, Color from, Color to, float duration, std::function<void(Color)> onValue) {
    return MakeValue(owner, from, to, duration, std::move(onValue));
}

Tween DelayedCall(Object* owner, float delay, std::function<void()> fn) {
    // With no driver and zero length, the first step past the delay finishes the tween and runs
    // fn: a 0.5 s delay at 0.2 s per frame ends on the third step. Pausing holds the delay, and
    // destroying the owner first means fn never runs.
    Tween t = ModuleFor(owner).Add(owner, nullptr, 0.0f);
    t.SetDelay(delay).OnComplete(std::move(fn));
    return t;
}

Tween Custom(Object* owner, std::unique_ptr<TweenDriver> driver, float duration) {
    return ModuleFor(owner).Add(owner, std::move(driver), duration);
}

void KillAll(Object* owner, bool complete) {
    if (owner) Tweens::Of(owner->engine()).KillAll(owner, complete);
}

void PauseAll(Object* owner) {
    if (owner) Tweens::Of(owner->engine()).PauseAll(owner);
}

void ResumeAll(Object* owner) {
    if (owner) Tweens::Of(owner->engine()).ResumeAll(owner);
}

bool IsTweening(const Object* owner, bool playingOnly) {
    if (!owner) return false;
    // Looks the module up without adding it, unlike Tweens::Of; an engine that has none has no
    // tweens to report.
    const Tweens* t = owner->engine().Module<Tweens>();
    return t && t->IsTweening(owner, playingOnly);
}

}  // namespace eng::tw
