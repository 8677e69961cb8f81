/*
 * Feeds accelerometer and gyroscope readings to Input, from SDL's sensors, from readings handed in
 * directly, or made up from arrow keys and drags. Real samples go to Input as they arrive, while
 * OnEvent only gathers held keys and drag distances for the emulation. EndEvents then turns those
 * into a tilt and a turn rate, so it has to run after the frame's events, with that frame's time
 * step.
 */
#include "engine/platform/desktop_sensors.h"

#include <algorithm>
#include <cmath>

#include "engine/input/input.h"

namespace eng {
namespace {

// Moves by at most step and stops at the target instead of overshooting: from 8 towards 10 with
// step 5 gives 10.
float Toward(float value, float target, float step) {
    if (value < target) return std::min(value + step, target);
    return std::max(value - step, target);
}

}  // namespace

// Has to run before SDL's sensor subsystem is shut down; the desktop platform resets this object
// first.
DesktopSensors::~DesktopSensors() {
    if (accel_) SDL_SensorClose(accel_);
    if (gyro_) SDL_SensorClose(gyro_);
}

std::string DesktopSensors::Open() {
    // The first device of each kind that opens is kept; if opening fails, the pointer stays null
    // and a later device of that kind is tried.
    for (int i = 0; i < SDL_NumSensors(); ++i) {
        SDL_SensorType t = SDL_SensorGetDeviceType(i);
        if (t == SDL_SENSOR_ACCEL && !accel_) accel_ = SDL_SensorOpen(i);
        else if (t == SDL_SENSOR_GYRO && !gyro_) gyro_ = SDL_SensorOpen(i);
    }
    UpdateEmulated();
    std::string a = accel_ ? "accelerometer: device" : "accelerometer: arrow keys or a drag";
    std::string g = gyro_ ? "gyroscope: device" : "gyroscope: right mouse drag";
    return "sensors: " + a + ", " + g;
}

// One sensor without a real source is enough to count as emulated, so this is worked out again
// whenever a source appears.
void DesktopSensors::UpdateEmulated() { input_.SetSensorsEmulated(!RealAccelerometer() || !RealGyroscope()); }

// The vector is passed on unchanged, so it must already be gravity itself; only SDL's samples are
// negated, in OnEvent.
void DesktopSensors::FeedDeviceAcceleration(Vec3 a) {
    if (!deviceAccel_) {
        deviceAccel_ = true;
        UpdateEmulated();
    }
    input_.SetAcceleration(a);
}

void DesktopSensors::FeedDeviceRotationRate(Vec3 r) {
    if (!deviceGyro_) {
        deviceGyro_ = true;
        UpdateEmulated();
    }
    input_.SetGyroRotationRate(r);
}

void DesktopSensors::OnFinger(const SDL_TouchFingerEvent& f) {
    if (f.touchId == SDL_MOUSE_TOUCHID) return;  // the mouse has its own buttons
    auto it = std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& k) { return k.touch == f.touchId && k.id == f.fingerId; });
    if (f.type == SDL_FINGERDOWN) {
        if (it != fingers_.end()) return;
        fingers_.push_back({f.touchId, f.fingerId, f.x, f.y});
        // Each gesture starts from where the fingers are now.
        leftDrag_ = Vec2();
        return;
    }
    // A finger whose press was not recorded has no earlier position to measure from.
    if (it == fingers_.end()) return;
    const float dx = f.x - it->x, dy = f.y - it->y;
    it->x = f.x;
    it->y = f.y;
    // Lifting any finger clears the tilt drag, so a finger left over from a two-finger turn starts
    // again from level.
    if (f.type == SDL_FINGERUP) {
        fingers_.erase(it);
        leftDrag_ = Vec2();
        return;
    }
    if (fingers_.size() >= 2) {
        // Two fingers turn the phone: their average motion, as the right button's drag.
        const float n = float(fingers_.size());
        // Events come per finger, so each adds its share: two fingers both moving 0.1 of the
        // window add 0.05 + 0.05 = 0.1.
        if (!RealGyroscope()) {
            dragTurn_.x += dy / n * kGyroRadiansPerWindow;
            dragTurn_.y += dx / n * kGyroRadiansPerWindow;
        }
    } else {
        leftDrag_.x += dx;
        leftDrag_.y -= dy;
    }
}

void DesktopSensors::OnEvent(const SDL_Event& e, int windowW, int windowH) {
    switch (e.type) {
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            if (fingerStandIns_) OnFinger(e.tfinger);
            break;
        case SDL_SENSORUPDATE: {
            const float* d = e.sensor.data;
            // Events carry the instance id, not the device index that SDL_SensorOpen takes.
            if (accel_ && e.sensor.which == SDL_SensorGetInstanceID(accel_)) {
                // SDL reports the reaction to gravity (+9.81 up through a screen lying face up); the
                // game reads gravity itself, (0, 0, -9.81) flat on its back.
                input_.SetAcceleration(Vec3(-d[0], -d[1], -d[2]));
            } else if (gyro_ && e.sensor.which == SDL_SensorGetInstanceID(gyro_)) {
                input_.SetGyroRotationRate(Vec3(d[0], d[1], d[2]));
            }
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (RealAccelerometer() || e.key.repeat) break;
            const bool down = e.type == SDL_KEYDOWN;
            switch (e.key.keysym.sym) {
                case SDLK_LEFT: left_ = down; break;
                case SDLK_RIGHT: right_ = down; break;
                case SDLK_UP: up_ = down; break;
                case SDLK_DOWN: down_ = down; break;
                default: break;
            }
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            if (e.button.button == SDL_BUTTON_RIGHT) rightHeld_ = e.type == SDL_MOUSEBUTTONDOWN;
            if (e.button.button == SDL_BUTTON_LEFT) {
                leftHeld_ = e.type == SDL_MOUSEBUTTONDOWN;
                leftDrag_ = Vec2();
            }
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || windowW <= 0 || windowH <= 0) break;
            if (leftHeld_) {
                leftDrag_.x += float(e.motion.xrel) / float(windowW);
                leftDrag_.y -= float(e.motion.yrel) / float(windowH);
            }
            if (RealGyroscope() || !rightHeld_) break;
            // Dragging right turns the device about its long axis, dragging up tips its top away.
            dragTurn_.x += float(e.motion.yrel) / float(windowH) * kGyroRadiansPerWindow;
            dragTurn_.y += float(e.motion.xrel) / float(windowW) * kGyroRadiansPerWindow;
            break;
        default: break;
    }
}

void DesktopSensors::EndEvents(float dt) {
    if (!RealAccelerometer()) {
        // Opposite keys cancel out, and with nothing held the target is level, so the tilt eases
        // back.
        Vec2 target((right_ ? kMaxTiltDegrees : 0.0f) - (left_ ? kMaxTiltDegrees : 0.0f),
                    (up_ ? kMaxTiltDegrees : 0.0f) - (down_ ? kMaxTiltDegrees : 0.0f));
        const bool keys = left_ || right_ || up_ || down_;
        const bool oneFinger = fingers_.size() == 1;
        // Keys win over a drag. Half of kDragForFullTilt gives half the maximum tilt; longer drags
        // are capped at the maximum.
        if (!keys && (leftHeld_ || oneFinger)) {
            // Dragging right lowers the right side, dragging up lowers the top edge.
            target = Vec2(std::clamp(leftDrag_.x / kDragForFullTilt, -1.0f, 1.0f) * kMaxTiltDegrees,
                          std::clamp(leftDrag_.y / kDragForFullTilt, -1.0f, 1.0f) * kMaxTiltDegrees);
        }
        Vec2 before = tiltDegrees_;
        const float step = kTiltDegreesPerSecond * dt;
        tiltDegrees_ = Vec2(Toward(tiltDegrees_.x, target.x, step), Toward(tiltDegrees_.y, target.y, step));
        // The first pass feeds even a level tilt, so that Input has gravity from the start; later
        // only changes are sent.
        if (!tiltFed_ || !(before == tiltDegrees_)) FeedTilt();
    }
    // A frame without time keeps its drag for the next one, which also avoids dividing by zero.
    if (!RealGyroscope() && dt > 0) {
        const bool moving = dragTurn_.x != 0 || dragTurn_.y != 0;
        // Radians gathered over the frame become a rate: 0.1 rad in 0.02 s is 5 rad/s. One zero
        // follows the last movement, or Input would be left with the old rate.
        if (moving || gyroFedNonZero_) input_.SetGyroRotationRate(Vec3(dragTurn_.x / dt, dragTurn_.y / dt, 0));
        gyroFedNonZero_ = moving;
        dragTurn_ = Vec2();
    }
}

void DesktopSensors::FeedTilt() {
    const float sx = std::sin(tiltDegrees_.x * kDeg2Rad);
    const float sy = std::sin(tiltDegrees_.y * kDeg2Rad);
    // The z part brings the vector to unit length: 30 degrees right gives (0.5, 0, -0.866) before
    // scaling. Two steep tilts can push the sum of squares past 1, so the root is taken of no less
    // than 0.
    const float sz = std::sqrt(std::max(0.0f, 1.0f - sx * sx - sy * sy));
    input_.SetAcceleration(Vec3(sx, sy, -sz) * kStandardGravity);
    tiltFed_ = true;
}

}  // namespace eng
