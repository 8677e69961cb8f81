// The driver behind most tweens: reads a start value through a getter and writes mixed values
// through a setter. Internal to the tween library.
#pragma once
#include <functional>
#include <utility>

#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace eng::tw {

// Written as a*(1-t) + b*t so that t = 0 and t = 1 give a and b exactly.
inline float Mix(float a, float b, float t) { return a * (1.0f - t) + b * t; }
inline Vec2 Mix(Vec2 a, Vec2 b, float t) { return {Mix(a.x, b.x, t), Mix(a.y, b.y, t)}; }
inline Vec3 Mix(Vec3 a, Vec3 b, float t) { return {Mix(a.x, b.x, t), Mix(a.y, b.y, t), Mix(a.z, b.z, t)}; }
inline Color Mix(Color a, Color b, float t) {
    return {Mix(a.r, b.r, t), Mix(a.g, b.g, t), Mix(a.b, b.b, t), Mix(a.a, b.a, t)};
}

inline float Offset(float a, float b) { return a + b; }
inline Vec2 Offset(Vec2 a, Vec2 b) { return a + b; }
inline Vec3 Offset(Vec3 a, Vec3 b) { return a + b; }
inline Color Offset(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }

template <class T>
class ValueDriver : public TweenDriver {
public:
    ValueDriver(std::function<T()> get, std::function<void(T)> set, T to)
        : get_(std::move(get)), set_(std::move(set)), to_(to) {}
    void Begin(bool relative) override {
        from_ = get_ ? get_() : T{};
        end_ = relative ? Offset(from_, to_) : to_;
    }
    void Apply(float eased) override {
        if (set_) set_(Mix(from_, end_, eased));
    }

private:
    std::function<T()> get_;
    std::function<void(T)> set_;
    T to_;
    T from_{};
    T end_{};
};

}  // namespace eng::tw
