#include "engine/render/sprite_draw.h"

#include <algorithm>

#include "engine/render/draw_list.h"
#include "engine/render/quad_geometry.h"

namespace eng {

namespace {

void Submit(DrawList& list, const Poly& p, SDL_Texture* tex, SDL_Color c) {
    DrawVertex v[kMaxPolyVertices];
    for (int i = 0; i < p.n; ++i) v[i] = {list.worldToPixel.Apply(p.v[i].pos), p.v[i].uv};
    list.AddPolygon(tex, v, p.n, c);
}

}  // namespace

void DrawSprite(DrawList& list, const SpriteDraw& d) {
    if (!d.sprite) return;
    float flash = std::clamp(d.flashAmount, 0.0f, 1.0f);
    if (d.color.a <= 0.0f) return;
    Vec2 size = d.sprite->Size();
    Rect local = d.local.w != 0 || d.local.h != 0 ? d.local : Rect{-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
    Affine m = d.world;
    if (d.flipX || d.flipY) m = m * Affine{d.flipX ? -1.0f : 1.0f, 0, 0, d.flipY ? -1.0f : 1.0f, 0, 0};

    if (d.cull) {
        Poly whole = PieceToPoly({local.x, local.y, local.xMax(), local.yMax(), {0, 0}, {1, 1}}, m);
        if (!Overlaps(whole, list.worldView)) return;
    }
    if (d.mask == SpriteMaskInteraction::VisibleInsideMask && list.maskQuads.empty()) return;

    SDL_Texture* tex = flash < 1.0f ? d.sprite->Texture(list.Sdl(), list.Owner()) : nullptr;
    SDL_Texture* sil = flash > 0.0f ? d.sprite->Silhouette(list.Sdl(), list.Owner()) : nullptr;
    SDL_Color base = ToSdl(d.color);
    SDL_Color flashC = ToSdl({d.flashColor.r, d.flashColor.g, d.flashColor.b, d.color.a * d.flashColor.a * flash});

    thread_local std::vector<TexturePiece> pieces;
    thread_local std::vector<Poly> clipped;
    pieces.clear();
    SplitByTexture(local, d.offset, d.scale, pieces);
    bool masked = d.mask != SpriteMaskInteraction::None && !list.maskQuads.empty();
    for (const TexturePiece& piece : pieces) {
        Poly p = PieceToPoly(piece, m);
        clipped.clear();
        if (masked) ClipToMasks(p, list.maskQuads, d.mask == SpriteMaskInteraction::VisibleInsideMask, clipped);
        else clipped.push_back(p);
        for (const Poly& q : clipped) {
            if (tex) Submit(list, q, tex, base);
            if (sil) Submit(list, q, sil, flashC);
        }
    }
}

}  // namespace eng
