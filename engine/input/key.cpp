/*
 * Translates between key names and Key values through one lazily built table that serves both
 * directions. KeyFromName lower-cases its input, settles two aliases and then searches the table,
 * while KeyName indexes it directly.
 */
#include "engine/input/key.h"

#include <array>
#include <cctype>
#include <string>

namespace eng {

namespace {

// Index = Key value; built once so names and enum cannot drift apart.
const std::array<std::string, size_t(Key::kCount)>& Names() {
    static const std::array<std::string, size_t(Key::kCount)> names = [] {
        std::array<std::string, size_t(Key::kCount)> n;
        // The order here and in the loops below must follow the enum: these ten names fill slots 0
        // to 9, so "f11" lands in slot 20, the value of Key::F11.
        const char* fixed[] = {"", "space", "return", "escape", "backspace", "tab", "left", "right", "up", "down"};
        size_t i = 0;
        for (const char* s : fixed) n[i++] = s;
        for (int f = 1; f <= 12; ++f) n[i++] = std::string("f").append(std::to_string(f));
        for (char c = 'a'; c <= 'z'; ++c) n[i++] = std::string(1, c);
        for (char c = '0'; c <= '9'; ++c) n[i++] = std::string(1, c);
        return n;
    }();
    return names;
}

}  // namespace

Key KeyFromName(std::string_view name) {
    std::string lower;
    // The cast matters for bytes above 127: as negative chars they would be outside what tolower
    // accepts.
    for (char c : name) lower += char(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "enter") return Key::Return;
    if (lower == "esc") return Key::Escape;
    const auto& names = Names();
    for (size_t i = 1; i < names.size(); ++i)
        if (names[i] == lower) return Key(i);
    return Key::None;
}

std::string_view KeyName(Key key) {
    size_t i = size_t(key);
    return i < size_t(Key::kCount) ? std::string_view(Names()[i]) : std::string_view();
}

}  // namespace eng
