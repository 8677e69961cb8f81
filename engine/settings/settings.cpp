#include "engine/settings/settings.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/engine.h"

#if defined(__unix__) || defined(__APPLE__)
#include <unistd.h>
#endif

namespace eng {

namespace {
namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr const char* kInt = "int";
constexpr const char* kFloat = "float";
constexpr const char* kString = "string";
constexpr int kMaxCorruptCopies = 1000;

// The double whose shortest text is the float's, so that 0.1f is written as 0.1.
double Widened(float f) {
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, f);
    return std::strtod(std::string(buf, res.ptr).c_str(), nullptr);
}

bool FitsInt(const Json& v) {
    if (v.is_number_unsigned()) return v.get<uint64_t>() <= uint64_t(INT_MAX);
    return v.is_number_integer() && v.get<int64_t>() >= INT_MIN && v.get<int64_t>() <= INT_MAX;
}

// Writes text to path and makes it durable before returning; false on any failure.
bool WriteDurably(const std::string& path, const std::string& text) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size() && std::fflush(f) == 0;
#if defined(__unix__) || defined(__APPLE__)
    ok = ok && fsync(fileno(f)) == 0;
#endif
    return std::fclose(f) == 0 && ok;
}
}  // namespace

Settings::Settings(Engine& engine, std::string path) : engine_(engine), path_(std::move(path)) { Read(); }

Settings::~Settings() {
    if (dirty_) Flush();
}

void Settings::Read() {
    if (path_.empty()) return;
    std::error_code ec;
    fs::file_status st = fs::status(path_, ec);
    if (st.type() == fs::file_type::not_found) return;
    std::ifstream in(path_, std::ios::binary);
    if (ec || !in || st.type() != fs::file_type::regular) return SetAside("cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    in.close();
    Json doc;
    try {
        doc = Json::parse(text.str());
    } catch (const Json::exception& e) {
        return SetAside(std::string("is not valid JSON (") + e.what() + ")");
    }
    if (!doc.is_object()) return SetAside("is not a JSON object");

    std::map<std::string, int> ints;
    std::map<std::string, float> floats;
    std::map<std::string, std::string> strings;
    Json extra = Json::object();
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const std::string& member = it.key();
        if (member != kInt && member != kFloat && member != kString) {
            extra[member] = *it;
            continue;
        }
        if (!it->is_object()) return SetAside("has a \"" + member + "\" member that is not an object");
        for (auto kv = it->begin(); kv != it->end(); ++kv) {
            const Json& v = *kv;
            bool fits = member == kInt ? FitsInt(v) : member == kFloat ? v.is_number() : v.is_string();
            if (!fits) return SetAside("has a value of the wrong type under \"" + member + "\": " + kv.key());
            if (member == kInt) ints[kv.key()] = v.get<int>();
            else if (member == kFloat) floats[kv.key()] = v.get<float>();
            else strings[kv.key()] = v.get<std::string>();
        }
    }
    ints_ = std::move(ints);
    floats_ = std::move(floats);
    strings_ = std::move(strings);
    extra_ = extra.empty() ? "" : extra.dump();
}

void Settings::SetAside(const std::string& reason) {
    std::string target = path_ + ".corrupt";
    std::error_code ec;
    for (int n = 1; fs::exists(fs::symlink_status(target, ec)) && n <= kMaxCorruptCopies; ++n)
        target = path_ + ".corrupt." + std::to_string(n);
    fs::rename(path_, target, ec);
    if (ec)
        engine_.LogError("settings: " + path_ + " " + reason + "; could not keep it aside as " + target + " (" +
                         ec.message() + "); starting with no settings");
    else
        engine_.LogError("settings: " + path_ + " " + reason + "; kept it as " + target +
                         " and starting with no settings");
}

int Settings::GetInt(const std::string& key, int defaultValue) const {
    auto it = ints_.find(key);
    return it == ints_.end() ? defaultValue : it->second;
}

float Settings::GetFloat(const std::string& key, float defaultValue) const {
    auto it = floats_.find(key);
    return it == floats_.end() ? defaultValue : it->second;
}

std::string Settings::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = strings_.find(key);
    return it == strings_.end() ? defaultValue : it->second;
}

void Settings::Forget(const std::string& key) {
    dirty_ |= ints_.erase(key) + floats_.erase(key) + strings_.erase(key) > 0;
}

void Settings::SetInt(const std::string& key, int value) {
    auto it = ints_.find(key);
    if (it != ints_.end() && it->second == value) return;
    Forget(key);
    ints_[key] = value;
    dirty_ = true;
}

void Settings::SetFloat(const std::string& key, float value) {
    if (!std::isfinite(value)) {
        engine_.LogError("settings: refused a non-finite float for " + key);
        return;
    }
    auto it = floats_.find(key);
    if (it != floats_.end() && it->second == value) return;
    Forget(key);
    floats_[key] = value;
    dirty_ = true;
}

void Settings::SetString(const std::string& key, const std::string& value) {
    auto it = strings_.find(key);
    if (it != strings_.end() && it->second == value) return;
    Forget(key);
    strings_[key] = value;
    dirty_ = true;
}

bool Settings::HasKey(const std::string& key) const {
    return ints_.count(key) || floats_.count(key) || strings_.count(key);
}

void Settings::DeleteKey(const std::string& key) { Forget(key); }

void Settings::DeleteAll() {
    dirty_ |= !ints_.empty() || !floats_.empty() || !strings_.empty();
    ints_.clear();
    floats_.clear();
    strings_.clear();
}

bool Settings::Flush() {
    if (path_.empty()) {
        dirty_ = false;
        return true;
    }
    Json doc = extra_.empty() ? Json::object() : Json::parse(extra_);
    doc[kInt] = Json::object();
    doc[kFloat] = Json::object();
    doc[kString] = Json::object();
    for (auto& [k, v] : ints_) doc[kInt][k] = v;
    for (auto& [k, v] : floats_) doc[kFloat][k] = Widened(v);
    for (auto& [k, v] : strings_) doc[kString][k] = v;
    // Keys come from game code; text that is not UTF-8 is written replaced rather than failing.
    std::string text = doc.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";

    std::error_code ec;
    fs::path parent = fs::path(path_).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
    std::string tmp = path_ + ".tmp";
    if (ec || !WriteDurably(tmp, text)) {
        fs::remove(tmp, ec);
        engine_.LogError("settings: could not write " + tmp + "; " + path_ + " keeps its old contents");
        return false;
    }
    fs::rename(tmp, path_, ec);
    if (ec) {
        engine_.LogError("settings: could not replace " + path_ + " (" + ec.message() + ")");
        fs::remove(tmp, ec);
        return false;
    }
    dirty_ = false;
    return true;
}

}  // namespace eng
