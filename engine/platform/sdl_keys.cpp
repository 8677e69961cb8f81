/*
 * Maps SDL key codes to the engine's keys, runs of neighbouring codes by offset and the rest one
 * by one.
 */
#include "engine/platform/sdl_keys.h"

namespace eng {

Key KeyFromSdl(SDL_Keycode code) {
    // The offsets need Key to list its letters, digits and function keys in unbroken order: SDLK_c
    // is SDLK_a + 2, so it becomes Key::A + 2.
    if (code >= SDLK_a && code <= SDLK_z) return Key(int(Key::A) + (code - SDLK_a));
    if (code >= SDLK_0 && code <= SDLK_9) return Key(int(Key::Num0) + (code - SDLK_0));
    if (code >= SDLK_F1 && code <= SDLK_F12) return Key(int(Key::F1) + (code - SDLK_F1));
    switch (code) {
        case SDLK_SPACE: return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Return;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return Key::Escape;  // Android's back button
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_TAB: return Key::Tab;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        default: return Key::None;
    }
}

}  // namespace eng
