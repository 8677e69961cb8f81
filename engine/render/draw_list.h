// DrawList: what the draw code of every renderable writes into for one camera (or the canvas
// overlay). Collects triangles of one texture and hands them to SDL_RenderGeometry in as few
// calls as the draw order allows. Internal to the render module (it includes SDL).
#pragma once
#include <SDL.h>

#include <array>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/render_types.h"

namespace eng {

class SpriteMask;

// A vertex in target pixels (y down) with texture coordinates in [0, 1].
struct DrawVertex {
    Vec2 pos;
    Vec2 uv;
};

class DrawList {
public:
    DrawList(SDL_Renderer* sdl, std::shared_ptr<void> owner) : sdl_(sdl), owner_(std::move(owner)) {}

    SDL_Renderer* Sdl() const { return sdl_; }
    const std::shared_ptr<void>& Owner() const { return owner_; }

    // The view being drawn: world units to target pixels (y down), the visible world rectangle,
    // and target pixels per world unit.
    Affine worldToPixel;
    Rect worldView;
    float pixelsPerUnit = 1;
    // The world corners (counter-clockwise) of the masks in force for this camera.
    std::vector<std::array<Vec2, 4>> maskQuads;

    // A quad (corners in order around it) of one colour.
    void AddQuad(SDL_Texture* tex, const DrawVertex v[4], SDL_Color c);
    // A convex polygon (n >= 3 corners in order), fanned into triangles.
    void AddPolygon(SDL_Texture* tex, const DrawVertex* v, int n, SDL_Color c);
    // Raw triangles with per-vertex colours (lines, particles without a texture).
    void AddTriangles(SDL_Texture* tex, const SDL_Vertex* v, int n, const int* idx, int nIdx);
    // Draws what is pending.
    void Flush();

    int batches = 0;
    int vertices = 0;

private:
    void Switch(SDL_Texture* tex);
    SDL_Renderer* sdl_;
    std::shared_ptr<void> owner_;
    SDL_Texture* texture_ = nullptr;
    std::vector<SDL_Vertex> verts_;
    std::vector<int> indices_;
};

// SDL colour from ours, channels clamped.
inline SDL_Color ToSdl(Color c) {
    auto ch = [](float v) { return Uint8(v <= 0 ? 0 : v >= 1 ? 255 : int(v * 255.0f + 0.5f)); };
    return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

}  // namespace eng
