// Accelerometer and gyroscope for the desktop backend: the device's own sensors through SDL when it
// has them, otherwise emulated so that tilt and gyroscope games stay playable at a desk: the arrow
// keys tilt the device (the accelerometer leans from (0, 0, -9.81) towards x and y), and so does a
// drag with the left button while no arrow key is held (a mouse alone can tilt); dragging with the
// right mouse button turns it (the gyroscope reports the drag's rate).
#pragma once
#include <SDL.h>

#include <string>

#include "engine/core/math.h"

namespace eng {

class Input;

class DesktopSensors {
public:
    explicit DesktopSensors(Input& input) : input_(input) {}
    ~DesktopSensors();
    DesktopSensors(const DesktopSensors&) = delete;
    DesktopSensors& operator=(const DesktopSensors&) = delete;

    // Opens the real sensors there are (SDL_INIT_SENSOR must be up) and says in one line what is
    // real and what is emulated.
    std::string Open();
    // Takes sensor readings, arrow keys and right-button drags from the event stream. windowW and
    // windowH are the window's size in the units of mouse events.
    void OnEvent(const SDL_Event& e, int windowW, int windowH);
    // After a frame's events: moves the emulated tilt on by dt and reports the emulated rates.
    void EndEvents(float dt);

    bool RealAccelerometer() const { return accel_ != nullptr; }
    bool RealGyroscope() const { return gyro_ != nullptr; }

    static constexpr float kMaxTiltDegrees = 35.0f;
    static constexpr float kTiltDegreesPerSecond = 120.0f;
    // A drag across the whole window turns the emulated device by this much.
    static constexpr float kGyroRadiansPerWindow = 0.5f;
    // A left-button drag over this share of the window's width or height tilts fully.
    static constexpr float kDragForFullTilt = 0.35f;

private:
    void FeedTilt();

    Input& input_;
    SDL_Sensor* accel_ = nullptr;
    SDL_Sensor* gyro_ = nullptr;
    bool left_ = false, right_ = false, up_ = false, down_ = false;
    Vec2 tiltDegrees_;  // x: right side down, y: top edge down
    bool tiltFed_ = false;
    bool rightHeld_ = false;
    bool leftHeld_ = false;
    Vec2 leftDrag_;     // the left button's drag from where it went down, in window fractions (y up)
    Vec2 dragTurn_;     // radians turned by drags since the last EndEvents (x about device x, y about y)
    bool gyroFedNonZero_ = false;
};

}  // namespace eng
