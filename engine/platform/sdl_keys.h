// The engine's key for an SDL key code.
#pragma once
#include <SDL.h>

#include "engine/input/key.h"

namespace eng {

// Key::None for keys the engine does not name.
Key KeyFromSdl(SDL_Keycode code);

}  // namespace eng
