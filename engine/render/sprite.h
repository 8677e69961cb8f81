// Sprite: a picture in world units, from an SVG (rasterised at the renderer's pixel density) or a
// PNG (100 pixels per world unit). 100 SVG units make one world unit. The pivot is the centre.
//
// The pixels stay in memory as a surface; a texture is made lazily for each SDL renderer that
// draws the sprite (and a white silhouette for flash effects, only when one is needed).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/render_types.h"

namespace eng {

class Sprite {
public:
    // Loads .svg or .png. Throws AssetError naming the file when it is missing or unreadable.
    static std::shared_ptr<Sprite> LoadAsset(const std::string& fullPath);
    // A sprite from pixels made in code (takes ownership of the surface). pixelsPerUnit maps its
    // pixels to world units.
    static std::shared_ptr<Sprite> FromSurface(SDL_Surface* surface, float pixelsPerUnit, std::string name = "");
    // A w x h pixel sprite of one colour (tests, placeholders, particles).
    static std::shared_ptr<Sprite> SolidColor(int w, int h, Color c, float pixelsPerUnit = 100);

    ~Sprite();
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    const std::string& Name() const { return name_; }
    // Size in world units.
    Vec2 Size() const { return size_; }
    int PixelWidth() const;
    int PixelHeight() const;
    // The picture's pixels (ARGB8888).
    SDL_Surface* Surface() const { return surface_; }

    // The texture for this SDL renderer, created on first use. owner identifies the renderer's
    // lifetime: once it expires the texture is known to be gone with its renderer.
    SDL_Texture* Texture(SDL_Renderer* r, const std::shared_ptr<void>& owner) const;
    // The same shape in plain white (alpha kept), for drawing the sprite in one flat colour.
    SDL_Texture* Silhouette(SDL_Renderer* r, const std::shared_ptr<void>& owner) const;

private:
    Sprite() = default;
    struct Tex {
        std::weak_ptr<void> owner;
        SDL_Renderer* renderer = nullptr;
        SDL_Texture* texture = nullptr;
        bool silhouette = false;
    };
    SDL_Texture* Find(SDL_Renderer* r, const std::shared_ptr<void>& owner, bool silhouette) const;

    std::string name_;
    SDL_Surface* surface_ = nullptr;
    Vec2 size_;
    mutable std::vector<Tex> textures_;
};

}  // namespace eng
