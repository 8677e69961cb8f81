/*
 * Maps a linear fraction to an eased one. EaseValue clamps the fraction, answers both ends itself
 * and passes only the values strictly between them to Curve, which picks the formula. Bounce and
 * Elastic have helpers of their own because their InOut forms are put together from the In and Out
 * halves.
 */
#include "engine/tween/ease.h"

#include <cmath>

#include "engine/core/math.h"

namespace eng::tw {

namespace {

constexpr float kBackOvershoot = 1.70158f;
constexpr float kBackInOutOvershoot = kBackOvershoot * 1.525f;
constexpr float kElasticPeriod = 0.3f;
constexpr float kElasticInOutPeriod = kElasticPeriod * 1.5f;
constexpr float kTwoPi = 2.0f * kPi;

float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// OutBounce turned half a turn about the middle of the curve, so InBounce(0.5) is 1 - 0.7656 =
// 0.2344.
float InBounce(float t) { return 1.0f - OutBounce(1.0f - t); }

float InElastic(float t, float period) {
    // A quarter period of shift puts the sine at -1 when u is 0, so the negated product reaches 1
    // at t = 1. At t = 0 the value is still about -0.0005.
    float s = period / 4.0f;
    float u = t - 1.0f;
    return -(std::pow(2.0f, 10.0f * u) * std::sin((u - s) * kTwoPi / period));
}

float OutElastic(float t, float period) {
    // The same shift makes the sine -1 at t = 0, which cancels the added 1 and starts the curve at
    // 0.
    float s = period / 4.0f;
    return std::pow(2.0f, -10.0f * t) * std::sin((t - s) * kTwoPi / period) + 1.0f;
}

// Curves whose formulas may miss the ends by rounding; EaseValue pins 0 and 1 itself.
float Curve(Ease ease, float t) {
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1.0f - std::cos(t * kPi * 0.5f);
    case Ease::OutSine: return std::sin(t * kPi * 0.5f);
    case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1.0f);
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return -t * (t - 2.0f);
    case Ease::InOutQuad:
        if (t < 0.5f) return 2.0f * t * t;
        return 1.0f - 0.5f * (2.0f - 2.0f * t) * (2.0f - 2.0f * t);
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: {
        float u = t - 1.0f;
        return u * u * u + 1.0f;
    }
    case Ease::InOutCubic: {
        if (t < 0.5f) return 4.0f * t * t * t;
        float u = 2.0f * t - 2.0f;
        return 0.5f * (u * u * u + 2.0f);
    }
    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: {
        float u = t - 1.0f;
        return 1.0f - u * u * u * u;
    }
    case Ease::InOutQuart: {
        if (t < 0.5f) return 8.0f * t * t * t * t;
        float u = 2.0f * t - 2.0f;
        return 1.0f - 0.5f * u * u * u * u;
    }
    case Ease::InExpo: return std::pow(2.0f, 10.0f * (t - 1.0f));
    case Ease::OutExpo: return 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
        if (t < 0.5f) return 0.5f * std::pow(2.0f, 10.0f * (2.0f * t - 1.0f));
        return 0.5f * (2.0f - std::pow(2.0f, -10.0f * (2.0f * t - 1.0f)));
    // The circle curves need t within [0, 1]: beyond it the square root would get a negative
    // number and return NaN.
    case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc: {
        float u = t - 1.0f;
        return std::sqrt(1.0f - u * u);
    }
    case Ease::InOutCirc: {
        if (t < 0.5f) return 0.5f * (1.0f - std::sqrt(1.0f - 4.0f * t * t));
        float u = 2.0f * t - 2.0f;
        return 0.5f * (std::sqrt(1.0f - u * u) + 1.0f);
    }
    case Ease::InBack: {
        constexpr float s = kBackOvershoot;
        return t * t * ((s + 1.0f) * t - s);
    }
    case Ease::OutBack: {
        constexpr float s = kBackOvershoot;
        float u = t - 1.0f;
        return u * u * ((s + 1.0f) * u + s) + 1.0f;
    }
    case Ease::InOutBack: {
        constexpr float s = kBackInOutOvershoot;
        // u runs 0 to 2, and from 1 on it is moved to -1 to 0. Both halves give 0.5 at the middle
        // whatever s is, so changing the overshoot opens no gap.
        float u = 2.0f * t;
        if (u < 1.0f) return 0.5f * (u * u * ((s + 1.0f) * u - s));
        u -= 2.0f;
        return 0.5f * (u * u * ((s + 1.0f) * u + s) + 2.0f);
    }
    case Ease::InElastic: return InElastic(t, kElasticPeriod);
    case Ease::OutElastic: return OutElastic(t, kElasticPeriod);
    case Ease::InOutElastic:
        // Each half stretches its part of t to the full range and halves the result: t = 0.75 runs
        // OutElastic at 0.5, then lands in the upper half through the added 0.5.
        if (t < 0.5f) return 0.5f * InElastic(2.0f * t, kElasticInOutPeriod);
        return 0.5f * OutElastic(2.0f * t - 1.0f, kElasticInOutPeriod) + 0.5f;
    case Ease::InBounce: return InBounce(t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce:
        if (t < 0.5f) return 0.5f * InBounce(2.0f * t);
        return 0.5f * OutBounce(2.0f * t - 1.0f) + 0.5f;
    }
    // Reached only by a value that is not one of the enumerators; it is eased as Linear.
    return t;
}

}  // namespace

float EaseValue(Ease ease, float t) {
    t = Clamp01(t);
    // Expo and Elastic only approach their ends; tweens must land exactly on them.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return Curve(ease, t);
}

}  // namespace eng::tw
