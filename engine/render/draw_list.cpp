/*
 * Gathers triangles that share a texture so that they go to SDL in one call. The Add methods pass
 * through Switch, which flushes pending work when the texture changes; this keeps the draw order,
 * at the price of a batch for each change. The final batch waits until Flush is called.
 */
#include "engine/render/draw_list.h"

namespace eng {

void DrawList::Switch(SDL_Texture* tex) {
    if (tex != texture_) {
        Flush();
        texture_ = tex;
    }
}

void DrawList::AddQuad(SDL_Texture* tex, const DrawVertex v[4], SDL_Color c) { AddPolygon(tex, v, 4, c); }

void DrawList::AddPolygon(SDL_Texture* tex, const DrawVertex* v, int n, SDL_Color c) {
    if (n < 3) return;
    Switch(tex);
    // Indices count from the start of the batch, so new ones are shifted past the vertices already
    // there: after 4 vertices, a quad adds 4, 5, 7, 5, 6, 7.
    int base = int(verts_.size());
    for (int i = 0; i < n; ++i) verts_.push_back({{v[i].pos.x, v[i].pos.y}, c, {v[i].uv.x, v[i].uv.y}});
    if (n == 4) {
        // Split along 1-3: SDL's software renderer recognises this pair as a rectangle and blits
        // it (about five times faster than rasterising the triangles 0-1-2, 0-2-3).
        const int quad[6] = {0, 1, 3, 1, 2, 3};
        for (int i : quad) indices_.push_back(base + i);
        return;
    }
    // Five corners give 0-1-2, 0-2-3 and 0-3-4, which covers the shape only if it is convex.
    for (int i = 1; i + 1 < n; ++i) {
        indices_.push_back(base);
        indices_.push_back(base + i);
        indices_.push_back(base + i + 1);
    }
}

void DrawList::AddTriangles(SDL_Texture* tex, const SDL_Vertex* v, int n, const int* idx, int nIdx) {
    Switch(tex);
    int base = int(verts_.size());
    verts_.insert(verts_.end(), v, v + n);
    for (int i = 0; i < nIdx; ++i) indices_.push_back(base + idx[i]);
}

void DrawList::Flush() {
    if (!indices_.empty()) {
        SDL_RenderGeometry(sdl_, texture_, verts_.data(), int(verts_.size()), indices_.data(), int(indices_.size()));
        ++batches;
        vertices += int(verts_.size());
    }
    verts_.clear();
    indices_.clear();
}

}  // namespace eng
