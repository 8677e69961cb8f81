/*
 * Turns a list of ints into one line of printable text and back. Encode lays out a tag byte and
 * the elements, then passes the bytes to Base64Encode; Decode reverses this, checking the text,
 * then the length, then the tag, before it builds any element. A failed check logs the key and
 * yields nullopt, so a caller never gets part of an array.
 */
#include "game_flow/int_array_codec.h"

#include <cstdint>

#include "engine/core/engine.h"

namespace int_array {

namespace {

constexpr uint8_t kInt32ArrayTag = 1;
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string Base64Encode(const std::vector<uint8_t>& bytes) {
    std::string out;
    // Rounds up to whole groups of three: 5 bytes give (5 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        uint32_t n = uint32_t(bytes[i]) << 16;
        size_t left = bytes.size() - i;
        if (left > 1) n |= uint32_t(bytes[i + 1]) << 8;
        if (left > 2) n |= uint32_t(bytes[i + 2]);
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += left > 1 ? kAlphabet[(n >> 6) & 63] : '=';
        out += left > 2 ? kAlphabet[n & 63] : '=';
    }
    return out;
}

int Base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// Strict RFC 4648 decoding: whole groups of four, padding only at the end.
bool Base64Decode(const std::string& text, std::vector<uint8_t>& out) {
    // Empty text passes this test and decodes to no bytes; Decode turns that away itself.
    if (text.size() % 4 != 0) return false;
    out.clear();
    for (size_t i = 0; i < text.size(); i += 4) {
        int v[4];
        int pad = 0;
        for (int k = 0; k < 4; ++k) {
            char c = text[i + k];
            if (c == '=') {
                // A group needs two real characters to carry even one byte, so '=' may stand only
                // in the last two places of the final group.
                if (i + 4 != text.size() || k < 2) return false;
                v[k] = 0;
                ++pad;
            } else {
                if (pad > 0) return false;  // data after padding
                v[k] = Base64Value(c);
                if (v[k] < 0) return false;
            }
        }
        uint32_t n = uint32_t(v[0]) << 18 | uint32_t(v[1]) << 12 | uint32_t(v[2]) << 6 | uint32_t(v[3]);
        // The bits under the padding are zero in every encoder's output; text with others set was
        // not written by us, and would decode the same as the zero form.
        if ((pad == 1 && (n & 0xFF) != 0) || (pad == 2 && (n & 0xFFFF) != 0)) return false;
        out.push_back(uint8_t(n >> 16));
        if (pad < 2) out.push_back(uint8_t(n >> 8));
        if (pad < 1) out.push_back(uint8_t(n));
    }
    return true;
}

}  // namespace

// An empty list still gets its tag and becomes "AQ==", so it stays distinct from empty text. The
// list {1} is bytes 1, 1, 0, 0, 0 and becomes "AQEAAAA=".
std::string Encode(const std::vector<int>& values) {
    std::vector<uint8_t> bytes;
    bytes.reserve(1 + 4 * values.size());
    bytes.push_back(kInt32ArrayTag);
    for (int v : values) {
        // Built arithmetically, so the order is little-endian whatever the machine's is.
        uint32_t u = uint32_t(v);
        for (int k = 0; k < 4; ++k) bytes.push_back(uint8_t(u >> (8 * k)));
    }
    return Base64Encode(bytes);
}

std::optional<std::vector<int>> Decode(const std::string& text, const std::string& key) {
    std::vector<uint8_t> bytes;
    if (!Base64Decode(text, bytes)) {
        eng::LogError("Corrupt preference file for " + key + " (not Base64)");
        return std::nullopt;
    }
    // A valid form has 1 + 4n bytes: 5 hold one element, while 6 leave a remainder of 1 and are
    // refused. Passing this also makes reading bytes[0] below valid.
    if (bytes.empty() || (bytes.size() - 1) % 4 != 0) {
        eng::LogError("Corrupt preference file for " + key);
        return std::nullopt;
    }
    if (bytes[0] != kInt32ArrayTag) {
        eng::LogError(key + " is not a " + "Int32" + " array");
        return std::nullopt;
    }
    std::vector<int> out;
    for (size_t i = 1; i + 3 < bytes.size(); i += 4) {
        uint32_t u = uint32_t(bytes[i]) | uint32_t(bytes[i + 1]) << 8 | uint32_t(bytes[i + 2]) << 16 |
                     uint32_t(bytes[i + 3]) << 24;
        // Going through int32_t brings negatives back: four 0xFF bytes give -1.
        out.push_back(int(int32_t(u)));
    }
    return out;
}

}  // namespace int_array
