// The tables of lines for tests: the shipped ones (content/text/<lang>.json) and a pseudo-language
// "xx" made here from English, every line 40 % longer and accented, so that a line written to the
// edge of its box in English shows up before a translation pushes it over. Never shipped.
#pragma once
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace line_tables {

using Table = std::map<std::string, std::string>;

// The languages every line must fit in.
inline const std::vector<std::string>& Languages() {
    static const std::vector<std::string> l{"en", "de", "xx"};
    return l;
}

inline Table ReadShipped(const std::string& lang) {
    Table t;
    std::ifstream in(std::string(DD_CONTENT_DIR) + "/text/" + lang + ".json");
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_object())
        for (auto& [k, v] : j.items())
            if (v.is_string()) t[k] = v.get<std::string>();
    return t;
}

// One line in the pseudo-language: letters accented, placeholders ("{cage}") kept, and 40 % more
// of it (accented words again) before its closing stop and quote.
inline std::string Pseudo(const std::string& line) {
    static const std::map<char, const char*> accent = {
        {'a', "á"}, {'e', "é"}, {'i', "í"}, {'o', "ö"}, {'u', "ü"}, {'n', "ñ"}, {'c', "ç"}, {'y', "ý"},
        {'A', "Å"}, {'E', "É"}, {'I', "Í"}, {'O', "Ö"}, {'U', "Ü"}, {'N', "Ñ"}, {'C', "Ç"}, {'s', "ß"}};
    auto accented = [&](const std::string& s) {
        std::string out;
        int depth = 0;
        for (char c : s) {
            depth += c == '{' ? 1 : c == '}' ? -1 : 0;
            auto it = accent.find(c);
            out += depth == 0 && it != accent.end() ? std::string(it->second) : std::string(1, c);
        }
        return out;
    };
    size_t end = line.size();
    while (end > 0 && std::string(".!?\"' ").find(line[end - 1]) != std::string::npos) --end;
    std::string body = line.substr(0, end), tail = line.substr(end);
    std::string plain;  // the words to say again: no placeholders, no breaks
    for (size_t i = 0, depth = 0; i < body.size(); ++i) {
        char c = body[i];
        if (c == '{') ++depth;
        else if (c == '}') depth = depth ? depth - 1 : 0;
        else if (depth == 0 && c != '"') plain += c == '\n' ? ' ' : c;
    }
    size_t more = (line.size() * 4 + 9) / 10;
    std::string extra;
    while (extra.size() < more && !plain.empty()) extra += (extra.empty() ? "" : " ") + plain;
    extra = extra.substr(0, more);
    while (!extra.empty() && extra.back() == ' ') extra.pop_back();
    return accented(body) + (body.empty() || extra.empty() ? "" : " ") + accented(extra) + tail;
}

inline Table Of(const std::string& lang) {
    if (lang != "xx") return ReadShipped(lang);
    Table t = ReadShipped("en");
    for (auto& [k, v] : t) v = Pseudo(v);
    return t;
}

// The language ReadJson-style readers resolve "@key" strings in (tests switch it per pass).
inline std::string& Current() {
    static std::string lang = "en";
    return lang;
}

inline const Table& CurrentTable() {
    static std::map<std::string, Table> cache;
    auto it = cache.find(Current());
    if (it == cache.end()) it = cache.emplace(Current(), Of(Current())).first;
    return it->second;
}

// Every "@key" string in v replaced by its line ("@@" by "@"); a key the table lacks stays as written.
inline void Resolve(nlohmann::json& v, const Table& t) {
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        if (s.size() > 1 && s[0] == '@') {
            if (s[1] == '@') v = s.substr(1);
            else if (auto it = t.find(s.substr(1)); it != t.end()) v = it->second;
        }
    } else if (v.is_array() || v.is_object()) {
        for (auto& x : v) Resolve(x, t);
    }
}

// Whether shown is line with each of its placeholders ("{cage}") filled by something.
inline bool FilledFrom(const std::string& line, const std::string& shown) {
    std::vector<std::string> parts{""};
    for (size_t i = 0; i < line.size(); ++i) {
        size_t close = line[i] == '{' ? line.find('}', i) : std::string::npos;
        if (close == std::string::npos) {
            parts.back() += line[i];
        } else {
            parts.emplace_back();
            i = close;
        }
    }
    if (parts.size() == 1) return shown == line;
    if (shown.compare(0, parts.front().size(), parts.front()) != 0) return false;
    size_t at = parts.front().size();
    for (size_t p = 1; p < parts.size(); ++p) {
        const bool last = p + 1 == parts.size();
        size_t found = last ? (shown.size() >= parts[p].size() ? shown.size() - parts[p].size() : std::string::npos)
                            : shown.find(parts[p], at + 1);
        if (found == std::string::npos || found <= at || shown.compare(found, parts[p].size(), parts[p]) != 0) return false;
        at = found + parts[p].size();
    }
    return at == shown.size();
}

}  // namespace line_tables
