// Haptics: short vibrations on the game's hits. A pulse has a name (for the log and the tests) and a
// length; the platform plugs in the device that makes it felt (SDL's rumble on a desktop or phone
// that has one, the browser's vibration on the web), and a run without one only logs it. Every pulse
// that is let through logs "haptic: NAME 30 ms"; none while switched off.
#pragma once
#include <functional>
#include <string_view>

namespace eng {

class Engine;

class Haptics {
public:
    static constexpr int kPulseMs = 30;

    explicit Haptics(Engine& engine) : engine_(engine) {}

    // The engine's haptics module, or null when none was added (a bare engine test).
    static Haptics* Of(Engine& engine);
    // A pulse through the current engine's module, if it has one: the one line the game's hits add.
    static void Hit(std::string_view name, int ms = kPulseMs);

    void Pulse(std::string_view name, int ms = kPulseMs);
    void SetEnabled(bool on) { enabled_ = on; }
    bool Enabled() const { return enabled_; }
    // What makes a pulse felt: called with its length in ms. Unset: the pulse is only logged.
    void SetDevice(std::function<void(int)> device) { device_ = std::move(device); }
    bool HasDevice() const { return bool(device_); }
    int PulseCount() const { return pulses_; }

private:
    Engine& engine_;
    std::function<void(int)> device_;
    bool enabled_ = true;
    int pulses_ = 0;
};

}  // namespace eng
