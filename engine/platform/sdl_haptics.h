// The desktop's (and a phone's) vibration through SDL: the first haptic device that can rumble, if
// there is one. Plugs it into the engine's Haptics module (added when missing); with no device the
// pulses are only logged.
#pragma once
#include <memory>

namespace eng {

class Engine;

class SdlHaptics {
public:
    // Opens SDL's haptic subsystem and the first device that rumbles, and logs which one.
    explicit SdlHaptics(Engine& engine);
    ~SdlHaptics();
    SdlHaptics(const SdlHaptics&) = delete;
    SdlHaptics& operator=(const SdlHaptics&) = delete;

private:
    Engine& engine_;
    void* device_ = nullptr;  // SDL_Haptic*
    bool up_ = false;
};

}  // namespace eng
