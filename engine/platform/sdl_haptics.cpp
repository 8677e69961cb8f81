/*
 * Connects the engine's Haptics module to the first SDL device that can rumble. The constructor
 * finds and opens it, then hands the module a callback that holds the device's handle; the
 * destructor takes that callback back before it closes the device. In a browser build neither of
 * them touches SDL.
 */
#include "engine/platform/sdl_haptics.h"

#include <SDL.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/input/haptics.h"

namespace eng {

namespace {
constexpr float kStrength = 0.6f;  // a tap, not a buzz
}

SdlHaptics::SdlHaptics(Engine& engine) : engine_(engine) {
    Haptics* haptics = Haptics::Of(engine);
    if (!haptics) haptics = &engine.AddModule<Haptics>();
#if !defined(__EMSCRIPTEN__)
    up_ = SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0;
    for (int i = 0; up_ && i < SDL_NumHaptics() && !device_; ++i) {
        SDL_Haptic* h = SDL_HapticOpen(i);
        if (!h) continue;
        if (SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0) {
            device_ = h;
            engine.Log(std::string("haptics: ") + (SDL_HapticName(i) ? SDL_HapticName(i) : "a device"));
        } else {
            SDL_HapticClose(h);
        }
    }
    // The subsystem stays up even when no device was found, which is why the destructor quits it
    // by up_ and not by device_.
    if (!device_) return;
    haptics->SetDevice([h = static_cast<SDL_Haptic*>(device_)](int ms) { SDL_HapticRumblePlay(h, kStrength, Uint32(ms)); });
#else
    (void)kStrength;  // the browser's vibration is the web backend's own
#endif
}

SdlHaptics::~SdlHaptics() {
#if !defined(__EMSCRIPTEN__)
    if (device_) {
        // The module may outlive us: it must not call a closed device.
        if (HasEngine() && &engine() == &engine_)
            if (Haptics* h = Haptics::Of(engine_)) h->SetDevice(nullptr);
        SDL_HapticClose(static_cast<SDL_Haptic*>(device_));
    }
    if (up_) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
#else
    (void)engine_;
#endif
}

}  // namespace eng
