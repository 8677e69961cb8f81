// Parsing JSON that may come from a hostile or broken file: bounded nesting, every failure (syntax,
// a number too large for a double) turned into one line of text instead of an exception escaping.
// Header-only, so that the settings store uses it without linking the content module.
#pragma once
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace eng {

// Shipped content nests 10 deep (root.json); anything near this is a broken or hostile file. Code
// that walks a document recursively (the loader, dump) stays far from the stack's end below it.
constexpr int kMaxJsonDepth = 128;

// The deepest nesting of arrays and objects in text, counting up to limit + 1 only.
inline int JsonDepth(std::string_view text, int limit = kMaxJsonDepth) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char ch : text) {
        if (inString) {
            if (escaped) escaped = false;
            else if (ch == '\\') escaped = true;
            else if (ch == '"') inString = false;
            continue;
        }
        if (ch == '"') inString = true;
        else if (ch == '[' || ch == '{') {
            if (++depth > deepest && (deepest = depth) > limit) return deepest;
        } else if ((ch == ']' || ch == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

// nlohmann's messages start with "[json.exception.parse_error.101] "; the rest says where.
inline std::string JsonMessage(const std::string& what) {
    auto close = what.find("] ");
    return what.rfind("[json.exception", 0) == 0 && close != std::string::npos ? what.substr(close + 2) : what;
}

// Parses text into out; on failure returns false and sets error to what is wrong, without the
// file's name (the caller adds it).
inline bool ParseJsonText(std::string_view text, nlohmann::json& out, std::string& error) {
    if (JsonDepth(text) > kMaxJsonDepth) {
        error = "nested deeper than " + std::to_string(kMaxJsonDepth) + " arrays and objects";
        return false;
    }
    try {
        out = nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        error = JsonMessage(e.what());
        return false;
    }
    return true;
}

}  // namespace eng
