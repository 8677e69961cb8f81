/*
 * Routes a hit to the current engine's module, which counts and logs the pulse before driving any
 * device.
 */
#include "engine/input/haptics.h"

#include <string>

#include "engine/core/engine.h"

namespace eng {

Haptics* Haptics::Of(Engine& engine) { return engine.Module<Haptics>(); }

void Haptics::Hit(std::string_view name, int ms) {
    // Without a current engine, a hit does nothing.
    if (!HasEngine()) return;
    if (Haptics* h = Of(engine())) h->Pulse(name, ms);
}

void Haptics::Pulse(std::string_view name, int ms) {
    // A dropped pulse, such as one of 0 ms, leaves the count unchanged.
    if (!enabled_ || ms <= 0) return;
    ++pulses_;
    engine_.Log("haptic: " + std::string(name) + " " + std::to_string(ms) + " ms");
    if (device_) device_(ms);
}

}  // namespace eng
