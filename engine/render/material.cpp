/*
 * Loads a material from JSON: named colours and floats, plus a texture offset and scale. The Read
 * helpers report a bad value by returning false, and LoadAsset turns that into an AssetError
 * naming the file and the member. Unknown members are errors too, so a misspelt key stops the load
 * instead of being silently ignored. The lookups give neutral values for names that were not set.
 */
#include "engine/render/material.h"

#include <nlohmann/json.hpp>

#include <cfloat>
#include <cmath>

#include "engine/content/asset_reader.h"
#include "engine/content/fields.h"
#include "engine/content/json_limits.h"

namespace eng {

namespace {

// A JSON number that a float holds (converting one beyond float range is undefined).
bool ReadFloat(const Json& j, float& out) {
    // The negated comparison also turns away NaN, for which every ordered comparison is false. On
    // failure out is left as it was.
    if (!j.is_number() || !(std::fabs(j.get<double>()) <= double(FLT_MAX))) return false;
    out = float(j.get<double>());
    return true;
}

// [r, g, b(, a)] in 0..1 or "#rrggbb(aa)"; false for anything else.
bool ReadColor(const Json& j, Color& out) {
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        // Alpha starts at 1, so a colour with three channels is opaque.
        float ch[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < j.size(); ++i) {
            if (!ReadFloat(j[i], ch[i])) return false;
        }
        out = {ch[0], ch[1], ch[2], ch[3]};
        return true;
    }
    if (!j.is_string()) return false;
    std::string s = j.get<std::string>();
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    float ch[4] = {1, 1, 1, 1};
    // Each step takes two digits after the #: "#ff8000" gives 255, 128 and 0, so 1, about 0.502
    // and 0, while alpha keeps its 1.
    for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
        char* end = nullptr;
        std::string byte = s.substr(1 + i * 2, 2);
        long v = std::strtol(byte.c_str(), &end, 16);
        if (*end) return false;
        ch[i] = float(v) / 255.0f;
    }
    out = {ch[0], ch[1], ch[2], ch[3]};
    return true;
}

bool ReadVec2(const Json& j, Vec2& out) {
    // A bad second number leaves out.x already written; LoadAsset throws in that case, so the
    // half-filled material is dropped.
    return j.is_array() && j.size() == 2 && ReadFloat(j[0], out.x) && ReadFloat(j[1], out.y);
}

}  // namespace

std::shared_ptr<Material> Material::LoadAsset(const std::string& fullPath) {
    std::string text;
    try {
        text = AssetReader::Read(fullPath);
    } catch (const AssetError&) {
        throw AssetError("cannot read material file " + fullPath);
    }
    Json j;
    std::string error;
    if (!ParseJsonText(text, j, error)) throw AssetError("material " + fullPath + ": invalid JSON: " + error);
    if (!j.is_object()) throw AssetError("material " + fullPath + ": not a JSON object");
    // Members absent from the file keep the defaults of a new Material, so an empty object is
    // valid.
    auto m = std::make_shared<Material>();
    // Builds the error without throwing it, which leaves the throw visible at each check.
    auto bad = [&](const std::string& what) { return AssetError("material " + fullPath + ": " + what); };
    for (auto& [key, value] : j.items()) {
        if (key == "Colors") {
            if (!value.is_object()) throw bad("Colors: expected an object of names and colours");
            for (auto& [name, c] : value.items()) {
                Color col;
                if (!ReadColor(c, col)) throw bad("Colors." + name + ": expected a colour [r, g, b(, a)] or \"#rrggbb\"");
                m->SetColor(name, col);
            }
        } else if (key == "Floats") {
            if (!value.is_object()) throw bad("Floats: expected an object of names and numbers");
            for (auto& [name, v] : value.items()) {
                float f = 0;
                if (!ReadFloat(v, f)) throw bad("Floats." + name + ": expected a number within float range");
                m->SetFloat(name, f);
            }
        } else if (key == "Offset") {
            if (!ReadVec2(value, m->mainTextureOffset)) throw bad("Offset: expected an array of 2 numbers");
        } else if (key == "Scale") {
            if (!ReadVec2(value, m->mainTextureScale)) throw bad("Scale: expected an array of 2 numbers");
        } else {
            throw bad("unknown member \"" + key + "\" (expected Colors, Floats, Offset or Scale)");
        }
    }
    return m;
}

float Material::GetFloat(std::string_view name) const {
    if (floats_.empty()) return 0;
    auto it = floats_.find(name);
    // A caller cannot tell a missing name from one that was set to 0.
    return it == floats_.end() ? 0.0f : it->second;
}

Color Material::GetColor(std::string_view name) const {
    if (colors_.empty()) return {1, 1, 1, 1};
    auto it = colors_.find(name);
    // White leaves a colour unchanged when it is multiplied in as a tint, so a missing name has no
    // visible effect there.
    return it == colors_.end() ? Color{1, 1, 1, 1} : it->second;
}

}  // namespace eng
