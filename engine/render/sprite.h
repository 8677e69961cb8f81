// Sprite: a picture in world units, from an SVG (rasterised at the renderer's pixel density) or a
// PNG (100 pixels per world unit). 100 SVG units make one world unit. The pivot is the centre.
//
// A sprite from a file is made on demand (engine/content/on_demand.h): loading checks the file and
// keeps its size; Prepare rasterises or decodes the pixels (any thread); the first draw on each SDL renderer
// uploads a texture (main thread) and frees the pixels; Drop frees texture and pixels until the next
// use. Drawing a sprite that is not prepared makes it at once. A white silhouette for flash effects
// is made only when one is needed. Sprites made in code keep their pixels.
// A compact sprite (OnDemand::compact: made ahead for a scene to come or the root scene, it may
// wait long to be shown) is prepared into packed pixels instead (PackedPixels) and gets its texture
// at its first draw, in a millisecond or two; the texture goes again once it has not been drawn
// for kIdleMs, the packed pixels stay. A picture that will not pack is uploaded ahead as before.
#pragma once
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/content/on_demand.h"
#include "engine/core/math.h"
#include "engine/render/render_types.h"

namespace eng {

class PackedPixels;

class Sprite : public OnDemand, public std::enable_shared_from_this<Sprite> {
public:
    // Loads .svg or .png. Throws AssetError naming the file when it is missing or unreadable.
    static std::shared_ptr<Sprite> LoadAsset(const std::string& fullPath);
    // A sprite from pixels made in code (takes ownership of the surface). pixelsPerUnit maps its
    // pixels to world units.
    static std::shared_ptr<Sprite> FromSurface(SDL_Surface* surface, float pixelsPerUnit, std::string name = "");
    // A w x h pixel sprite of one colour (tests, placeholders, particles).
    static std::shared_ptr<Sprite> SolidColor(int w, int h, Color c, float pixelsPerUnit = 100);

    ~Sprite() override;
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    const std::string& Name() const { return name_; }
    // Size in world units.
    Vec2 Size() const { return size_; }
    int PixelWidth() const { return pixelW_; }
    int PixelHeight() const { return pixelH_; }
    // Whether the pixels or a texture exist now.
    bool Ready() const override;
    // Whether a texture of it exists now, on a live renderer.
    bool HasTexture() const;
    size_t Bytes() const override { return size_t(pixelW_) * size_t(pixelH_) * 4; }

    void Prepare() override;
    // A big SVG is made a band of rows at a time, each short enough to sit between two frames.
    bool PrepareSlice() override;
    void Drop() override;
    // The most pixels one slice rasterises.
    static constexpr int kSlicePixels = 160 * 1024;
    // Uploads textures of sprites prepared since the last call, for up to budgetMs (main thread, once
    // a frame): the next scene's pictures reach the GPU while the one before plays, not in the
    // frame that shows them.
    static void UploadPrepared(SDL_Renderer* r, const std::shared_ptr<void>& owner, double budgetMs);
    // Lets go of the textures of compact sprites not drawn for kIdleMs before nowMs (SDL ticks;
    // main thread, once a frame).
    static void ReleaseIdle(uint64_t nowMs);
    static constexpr uint64_t kIdleMs = 3000;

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
    // The pixels, made now if need be; under lock_.
    SDL_Surface* Pixels() const;
    // New pixels from the file (any thread, no lock: path and size are fixed at load).
    SDL_Surface* Rasterise() const;
    // Hands finished pixels over (as Prepare does); frees them when no use wants them any more.
    void Deliver(SDL_Surface* made);
    void ForgetPartial();
    // A texture about to be made from packed pixels: ReleaseIdle looks after it (under lock_).
    void Watch() const;
    // A texture made from the packed pixels (under lock_), or null.
    SDL_Texture* FromPacked(SDL_Renderer* r) const;
    static constexpr int kBandRows = 64;
    bool ReadyLocked() const;
    bool FromFile() const { return !path_.empty(); }

    std::string name_;
    std::string path_;  // the file, for sprites from one
    bool svg_ = false;
    float density_ = 0;  // SVG pixels per world unit, fixed at load
    Vec2 size_;
    int pixelW_ = 0, pixelH_ = 0;
    mutable std::mutex lock_;
    mutable SDL_Surface* surface_ = nullptr;
    bool queued_ = false;  // waiting for UploadPrepared
    // The picture being made in bands (PrepareSlice; main thread), its rows done and the file.
    SDL_Surface* partial_ = nullptr;
    int partialRows_ = 0;
    std::string partialSource_;
    mutable std::vector<Tex> textures_;
    std::unique_ptr<PackedPixels> packed_;  // a compact sprite's pixels between its draws
    mutable uint64_t lastDrawn_ = 0;        // SDL ticks of the last draw of a texture
    mutable bool watched_ = false;          // in the list that ReleaseIdle looks through
};

}  // namespace eng
