// SpriteRenderer: draws a Sprite at its object's transform (pivot at the sprite's centre).
//
// Colour (with alpha) tints it; FlipX/FlipY mirror it; its own Material adds the flash colour and
// a scrolling main texture (offset and scale, wrapping); MaskInteraction shows it only inside or
// only outside the active SpriteMasks. A sprite whose transform has no rotation is drawn as an
// axis-aligned quad, which the software renderer blits fast.
#pragma once
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/renderable.h"
#include "engine/render/sprite.h"

namespace eng {

enum class SpriteMaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

class SpriteRenderer : public Renderable {
public:
    std::shared_ptr<eng::Sprite> sprite;
    Color color{1, 1, 1, 1};
    bool flipX = false;
    bool flipY = false;
    SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;
    // The material this renderer's own copy starts from (content "Material"); may be null.
    std::shared_ptr<eng::Material> sharedMaterial;

    template <class T>
    static void DeclareFields(Fields<T>& f) {
        Renderable::DeclareFields(f);
        f("Sprite", &T::sprite)("Color", &T::color)("FlipX", &T::flipX)("FlipY", &T::flipY)(
            "MaskInteraction", &T::maskInteraction)("Material", &T::sharedMaterial);
    }

    // This renderer's own material (a copy of sharedMaterial made on first use).
    eng::Material& material();
    // Replaces the own material with a copy of m.
    void SetMaterial(const std::shared_ptr<eng::Material>& m);
    void SetFloat(std::string_view name, float v) { material().SetFloat(name, v); }
    float GetFloat(std::string_view name) { return material().GetFloat(name); }
    void SetColor(std::string_view name, Color c) { material().SetColor(name, c); }
    Color GetColor(std::string_view name) { return material().GetColor(name); }

    float Alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }
    // The axis-aligned world rectangle around the drawn sprite (empty without a sprite).
    Rect WorldBounds() const;

    void Draw(DrawList& list) override;

private:
    OwnMaterial material_;
};

// The sprite renderer on o, or null (also for a null o): for objects named by content fields.
SpriteRenderer* SpriteOf(const Object* o);

// Shows sprites[index] on r: the one way a picture is picked from a content list by a count. An index
// outside the list, or a null r, leaves the picture as it is (a short list in content is no crash).
// Returns whether it showed one.
template <class Index>
bool ShowSprite(SpriteRenderer* r, const std::vector<std::shared_ptr<Sprite>>& sprites, Index index) {
    if constexpr (std::is_signed_v<Index>) {
        if (index < 0) return false;
    }
    if (!r || static_cast<size_t>(index) >= sprites.size()) return false;
    r->sprite = sprites[static_cast<size_t>(index)];
    return true;
}

}  // namespace eng

ENG_ENUM_NAMES(eng::SpriteMaskInteraction, "None", "VisibleInsideMask", "VisibleOutsideMask")
