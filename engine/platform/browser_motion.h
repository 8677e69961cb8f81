// The browser's motion events in the phone sensors' own axes and units, as the game reads them
// natively. A devicemotion event gives accelerationIncludingGravity in m/s² (the reaction to
// gravity: +9.81 on z for a phone face up on a table; iOS reports the opposite sign) and rotationRate
// in degrees per second about z (alpha), x (beta) and y (gamma), all in the device's portrait axes.
// The game reads gravity itself, (0, 0, -9.81) face up, and rad/s about x, y and z.
#pragma once
#include "engine/core/math.h"

namespace eng {

inline Vec3 AccelerationFromBrowser(double x, double y, double z, bool ios) {
    const float s = ios ? 1.0f : -1.0f;
    return Vec3(s * float(x), s * float(y), s * float(z));
}

inline Vec3 RotationRateFromBrowser(double alpha, double beta, double gamma) {
    return Vec3(float(beta) * kDeg2Rad, float(gamma) * kDeg2Rad, float(alpha) * kDeg2Rad);
}

}  // namespace eng
