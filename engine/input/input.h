// The Input module: pointer, touches, keys, accelerometer and gyroscope, read by game code like a
// frame snapshot, and fed by the platform, by input scripts and by tests through one path.
//
// Everything fed goes into a queue that is applied in the frame's Input phase, so game code sees one
// consistent state for the whole frame. A "went down" or "went up" edge holds for exactly one frame:
// when a press and its release arrive in the same frame, the press shows this frame and the release
// the next (a touch then reads Began this frame and Ended the next). The pointer follows the first
// finger (on desktop the mouse is the first touch), so there is one input path on every device.
//
// Usage: engine.AddModule<eng::Input>(); then engine.Module<eng::Input>()->GetPointerButtonDown(0).
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/key.h"

namespace eng {

class Engine;

enum class TouchPhase { Began, Moved, Stationary, Ended };

// One finger on the screen as seen in this frame. Positions in screen pixels (origin bottom left).
struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition;  // movement since the previous frame, pixels
    TouchPhase phase = TouchPhase::Began;
};

constexpr int kPrimaryButton = 0;
constexpr int kSecondaryButton = 1;
constexpr float kStandardGravity = 9.81f;

class Input {
public:
    explicit Input(Engine& engine);
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // --- reading (state of the current frame) ---

    // Pointer position in screen pixels (origin bottom left, y up); stays where it was last seen.
    Vec2 PointerPosition() const { return pointerPos_; }
    // The pointer in world units, through the main camera's mapping (engine.screen).
    Vec2 PointerWorldPosition() const;
    // Button 0 is the primary (first finger, left mouse), 1 the secondary (right mouse).
    bool GetPointerButton(int button) const;
    bool GetPointerButtonDown(int button) const;
    bool GetPointerButtonUp(int button) const;

    // Touches of this frame in the order their fingers went down; an ended touch stays listed for
    // the one frame in which it reads Ended.
    int TouchCount() const { return int(touches_.size()); }
    const Touch& GetTouch(int index) const { return touches_.at(size_t(index)); }
    const std::vector<Touch>& Touches() const { return touches_; }

    bool GetKey(Key key) const;
    bool GetKeyDown(Key key) const;
    bool GetKeyUp(Key key) const;
    // Any key or pointer button went down this frame.
    bool AnyKeyDown() const;

    // Device acceleration in m/s^2 including gravity, portrait device axes (x right, y up the
    // screen, z out of the screen). Flat on its back at rest: (0, 0, -9.81).
    Vec3 Acceleration() const;
    // Gyroscope rotation rate about the device axes, rad/s. The unbiased reading is the same value:
    // our feeds are already bias-free.
    Vec3 GyroRotationRate() const;
    Vec3 GyroRotationRateUnbiased() const { return GyroRotationRate(); }
    // The rotation rate integrated over game time since start (radians about each axis); a cheap
    // attitude for code that wants an angle rather than a rate.
    Vec3 GyroAttitude() const;
    // Whether some code asked for the gyroscope; the platform may open the sensor on demand.
    // Readings are reported either way.
    bool GyroEnabled() const { return gyroEnabled_; }
    void SetGyroEnabled(bool on) { gyroEnabled_ = on; }
    // The frame in which game code last read the tilt or the gyroscope (-1: never), so that the
    // desktop can say what stands in for the phone while a scene uses it.
    int64_t LastTiltRead() const { return lastTiltRead_; }
    int64_t LastGyroRead() const { return lastGyroRead_; }
    // Set by a platform whose tilt or gyroscope comes from keys and the mouse (a desktop without
    // the sensors), not from a device.
    bool SensorsEmulated() const { return sensorsEmulated_; }
    void SetSensorsEmulated(bool on) { sensorsEmulated_ = on; }
    // Whether the stand-ins are finger drags (a browser, where the player may have no keys and
    // no mouse) rather than the desktop's keys and mouse buttons.
    bool TouchStandIns() const { return touchStandIns_; }
    void SetTouchStandIns(bool on) { touchStandIns_ = on; }

    // --- feeding (applied in the next Input phase, in the order fed) ---

    void FeedTouchDown(int fingerId, Vec2 screenPos);
    void FeedTouchMove(int fingerId, Vec2 screenPos);
    void FeedTouchUp(int fingerId, Vec2 screenPos);
    // Down and up in one go: the touch reads Began this frame and Ended the next.
    void FeedTap(int fingerId, Vec2 screenPos);
    void FeedKeyDown(Key key);
    void FeedKeyUp(Key key);
    // The secondary (right) mouse button; it moves no touch.
    void FeedSecondaryButton(bool down);
    // Where the pointer hovers while no finger is down (mouse motion without a button).
    void FeedPointerPosition(Vec2 screenPos);
    void SetAcceleration(Vec3 metresPerSecondSquared);
    void SetGyroRotationRate(Vec3 radiansPerSecond);

    // Sources that feed each frame (the platform's event pump, input scripts) register here; they run
    // at the start of the Input phase, so what they feed is seen in the same frame.
    void AddFeeder(std::function<void()> feeder) { feeders_.push_back(std::move(feeder)); }

private:
    enum class EventKind { Down, Move, Up, KeyDown, KeyUp, Secondary, Hover, Accel, Gyro };
    struct Event {
        EventKind kind;
        int id = 0;  // finger id, key, or secondary button state
        Vec3 value;
    };
    // A key-like button with one-frame edges.
    struct Button {
        bool held = false, down = false, up = false;
    };

    void BeginFrame();
    void ApplyQueue();
    // Applies one event; false when it must wait for the next frame.
    bool Apply(const Event& e);
    bool ApplyButton(Button& b, bool press);
    void DerivePointer();
    Touch* FindTouch(int fingerId);

    Engine& engine_;
    std::vector<std::function<void()>> feeders_;
    std::vector<Event> queue_;     // fed since the last Input phase
    std::vector<Event> deferred_;  // waiting for the next frame (second edge of a finger or key)
    std::vector<Touch> touches_;
    Button keys_[int(Key::kCount)];
    Button secondary_;
    int pointerFinger_ = -1;
    bool pointerDown_ = false, pointerUp_ = false;
    Vec2 pointerPos_;
    Vec3 accel_{0, 0, -kStandardGravity};
    Vec3 gyroRate_;
    Vec3 gyroAttitude_;
    bool gyroEnabled_ = false;
    bool sensorsEmulated_ = false;
    bool touchStandIns_ = false;
    mutable int64_t lastTiltRead_ = -1;
    mutable int64_t lastGyroRead_ = -1;
};

}  // namespace eng
