// UTF-8 checks and the escaping of text that came from files before it is shown in the log.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace eng {

// The length of the well-formed UTF-8 sequence starting at s[i] (1 for ASCII), or 0 when the bytes
// there are not one (overlong forms, surrogates and values past U+10FFFF included).
inline size_t Utf8SequenceAt(std::string_view s, size_t i) {
    static constexpr uint32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
    auto c = static_cast<unsigned char>(s[i]);
    size_t more = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : 4;
    if (more == 4 || s.size() - i <= more) return 0;
    uint32_t cp = more == 0 ? c : c & (0x3Fu >> more);
    for (size_t k = 1; k <= more; ++k) {
        auto cc = static_cast<unsigned char>(s[i + k]);
        if ((cc >> 6) != 0x2) return 0;
        cp = cp << 6 | (cc & 0x3Fu);
    }
    if (cp < kLeast[more] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return more + 1;
}

inline bool IsUtf8(std::string_view s) {
    for (size_t i = 0, n; i < s.size(); i += n)
        if ((n = Utf8SequenceAt(s, i)) == 0) return false;
    return true;
}

// The text as one printable line: control bytes and bytes that are not UTF-8 become \xNN, so that
// a hostile file cannot break a log line in two or send a terminal its escape codes.
inline std::string EscapedLine(std::string_view s) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        size_t n = Utf8SequenceAt(s, i);
        auto c = static_cast<unsigned char>(s[i]);
        if (n == 0 || c < 0x20 || c == 0x7F) {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
            ++i;
        } else {
            out.append(s.substr(i, n));
            i += n;
        }
    }
    return out;
}

}  // namespace eng
