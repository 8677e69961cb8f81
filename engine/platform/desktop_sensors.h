// Accelerometer and gyroscope for the SDL backends: the device's own sensors through SDL (or, in a
// browser, its motion events) when it has them, otherwise emulated so that tilt and gyroscope games
// stay playable at a desk: the arrow keys tilt the device (the accelerometer leans from
// (0, 0, -9.81) towards x and y), and so does a drag with the left button while no arrow key is held
// (a mouse alone can tilt); dragging with the right mouse button turns it (the gyroscope reports the
// drag's rate). With finger stand-ins on (a browser on a phone without the sensors), a finger's drag
// tilts like the left button and a drag with two fingers turns like the right one.
#pragma once
#include <SDL.h>

#include <string>
#include <vector>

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

    bool RealAccelerometer() const { return accel_ != nullptr || deviceAccel_; }
    bool RealGyroscope() const { return gyro_ != nullptr || deviceGyro_; }

    // Readings that come from outside SDL (a browser's motion events, already in the game's axes
    // and units): from the first one on, that sensor is real and no longer emulated.
    void FeedDeviceAcceleration(Vec3 a);
    void FeedDeviceRotationRate(Vec3 r);
    // Finger drags as stand-ins (SDL finger events of real fingers, not the mouse's).
    void SetFingerStandIns(bool on) { fingerStandIns_ = on; }

    static constexpr float kMaxTiltDegrees = 35.0f;
    static constexpr float kTiltDegreesPerSecond = 120.0f;
    // A drag across the whole window turns the emulated device by this much.
    static constexpr float kGyroRadiansPerWindow = 0.5f;
    // A left-button drag over this share of the window's width or height tilts fully.
    static constexpr float kDragForFullTilt = 0.35f;

private:
    void FeedTilt();
    void UpdateEmulated();
    void OnFinger(const SDL_TouchFingerEvent& f);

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
    bool deviceAccel_ = false, deviceGyro_ = false;
    bool fingerStandIns_ = false;
    struct Finger {
        SDL_TouchID touch;
        SDL_FingerID id;
        float x, y;  // window fractions, y down
    };
    std::vector<Finger> fingers_;  // real fingers down, first first
};

}  // namespace eng
