// Parsing JSON that may come from a hostile or broken file: bounded nesting, every failure (syntax,
// a number too large for a double) turned into one line of text instead of an exception escaping.
// Header-only, so that the settings store uses it without linking the content module.
#pragma once
#include <nlohmann/json.hpp>

#include <algorithm>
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

// The DOM builder, keeping where the parser gave up: nlohmann's exception for a number too large
// for a double says which number but not where it is.
class PositionedDomParser : public nlohmann::detail::json_sax_dom_parser<nlohmann::json> {
public:
    explicit PositionedDomParser(nlohmann::json& root) : json_sax_dom_parser(root, false) {}
    template <class Exception>
    bool parse_error(std::size_t offset, const std::string& token, const Exception& e) {
        failedAt = offset;
        failedToken = token;
        message = JsonMessage(e.what());
        return false;
    }
    std::size_t failedAt = 0;  // just past the token (and one character more, when there is one)
    std::string failedToken, message;
};

// Parses text into out; on failure returns false and sets error to what is wrong, and where,
// without the file's name (the caller adds it).
inline bool ParseJsonText(std::string_view text, nlohmann::json& out, std::string& error) {
    if (JsonDepth(text) > kMaxJsonDepth) {
        error = "nested deeper than " + std::to_string(kMaxJsonDepth) + " arrays and objects";
        return false;
    }
    // The parser takes a NUL byte for the end of the text, so a document followed by one and by
    // anything at all would read as whole. JSON holds none outside escapes: refuse it where it is.
    if (size_t nul = text.find('\0'); nul != std::string_view::npos) {
        std::string_view before = text.substr(0, nul);
        size_t line = 1 + size_t(std::count(before.begin(), before.end(), '\n'));
        size_t lineStart = before.rfind('\n');
        size_t column = before.size() - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1;
        error = "a NUL byte at line " + std::to_string(line) + ", column " + std::to_string(column);
        return false;
    }
    out = nlohmann::json();
    PositionedDomParser sax(out);
    if (nlohmann::json::sax_parse(text.begin(), text.end(), &sax)) return true;
    error = sax.message;
    if (error.find(" at line ") == std::string::npos) {
        // Where the token begins, as an editor counts (from 1).
        size_t at = text.rfind(sax.failedToken, std::min(sax.failedAt, text.size()));
        std::string_view before = text.substr(0, at == std::string_view::npos ? std::min(sax.failedAt, text.size()) : at);
        size_t line = 1 + size_t(std::count(before.begin(), before.end(), '\n'));
        size_t lineStart = before.rfind('\n');
        size_t column = before.size() - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1;
        error += " at line " + std::to_string(line) + ", column " + std::to_string(column);
    }
    out = nlohmann::json();
    return false;
}

}  // namespace eng
