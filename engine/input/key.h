// Keys the game and its development tools read, and their names in scripts and settings.
#pragma once
#include <string_view>

namespace eng {

// Keyboard keys we care about. Letters and digits are here for tools and tests; the game itself
// reads Space, Return and Escape, and the desktop platform uses the arrows and F11.
enum class Key {
    None,
    Space, Return, Escape, Backspace, Tab,
    Left, Right, Up, Down,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    kCount
};

// The key for a name such as "space", "return" (or "enter"), "escape", "left", "f11", "a", "7";
// case does not matter. Key::None for an unknown name.
Key KeyFromName(std::string_view name);
// The lower-case script name of a key ("space", "f11", "a", "7"); "" for None.
std::string_view KeyName(Key key);

}  // namespace eng
