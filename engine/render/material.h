// Material: named colour and number properties and a main-texture offset and scale.
//
// Every renderer holds its own copy, so changing one sprite's material never changes another's.
// The sprite shading understands "_FlashColor" and "_FlashAmount": an amount of 1 draws the sprite
// entirely in the flash colour, amounts between blend; "_Color" tints like the renderer's colour.
// Content can share a starting material as a .json file:
//   { "Colors": { "_FlashColor": [1, 0, 0] }, "Floats": { "_FlashAmount": 0 },
//     "Offset": [0, 0], "Scale": [1, 1] }
#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace eng {

class Material {
public:
    // Loads a material file. Throws AssetError naming the file and the bad member.
    static std::shared_ptr<Material> LoadAsset(const std::string& fullPath);

    void SetFloat(std::string_view name, float v) { floats_[std::string(name)] = v; }
    // 0 for a property that was never set.
    float GetFloat(std::string_view name) const;
    void SetColor(std::string_view name, Color c) { colors_[std::string(name)] = c; }
    // White for a property that was never set.
    Color GetColor(std::string_view name) const;
    bool HasFloat(std::string_view name) const { return floats_.find(name) != floats_.end(); }
    bool HasColor(std::string_view name) const { return colors_.find(name) != colors_.end(); }

    // The main texture's offset and scale, in texture lengths (a wrapping texture: an offset of
    // 1 shows the same picture as 0).
    Vec2 mainTextureOffset{0, 0};
    Vec2 mainTextureScale{1, 1};

    // Shorthands the draw code reads every frame.
    float FlashAmount() const { return GetFloat("_FlashAmount"); }
    Color FlashColor() const { return GetColor("_FlashColor"); }
    Color Tint() const { return GetColor("_Color"); }

private:
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Color, std::less<>> colors_;
};

// A renderer's own material: a copy of its shared starting material, made on first use, so that
// changing it never touches other renderers.
class OwnMaterial {
public:
    Material& Get(const std::shared_ptr<Material>& shared) {
        if (!ready_) {
            if (shared) own_ = *shared;
            ready_ = true;
        }
        return own_;
    }
    void Reset(const std::shared_ptr<Material>& shared) {
        own_ = shared ? *shared : Material{};
        ready_ = true;
    }
    // What drawing should read: the own copy once there is one, else the shared one (may be null).
    const Material* Peek(const std::shared_ptr<Material>& shared) const { return ready_ ? &own_ : shared.get(); }

private:
    Material own_;
    bool ready_ = false;
};

}  // namespace eng
