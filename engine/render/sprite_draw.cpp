#include "engine/render/sprite_draw.h"

#include <algorithm>
#include <cmath>

#include "engine/render/draw_list.h"
#include "engine/render/quad_geometry.h"

namespace eng {

namespace {

void Submit(DrawList& list, const Poly& p, SDL_Texture* tex, SDL_Color c) {
    DrawVertex v[kMaxPolyVertices];
    for (int i = 0; i < p.n; ++i) v[i] = {list.worldToPixel.Apply(p.v[i].pos), p.v[i].uv};
    list.AddPolygon(tex, v, p.n, c);
}

// Sprites are rasterised at the screen's density, so an unrotated one usually covers as many
// pixels as its texture has, give or take rounding. Making that exact lets the software renderer
// copy the pixels instead of scaling them (much faster, and crisper).
void SnapToTextureSize(DrawVertex v[4], int texW, int texH) {
    constexpr float kSnap = 0.5f;
    if (v[0].pos.y != v[1].pos.y || v[1].pos.x != v[2].pos.x || v[2].pos.y != v[3].pos.y || v[3].pos.x != v[0].pos.x)
        return;  // rotated
    float w = v[1].pos.x - v[0].pos.x, h = v[3].pos.y - v[0].pos.y;
    if (std::fabs(std::fabs(w) - float(texW)) < kSnap) {
        float x1 = v[0].pos.x + (w < 0 ? -float(texW) : float(texW));
        v[1].pos.x = v[2].pos.x = x1;
    }
    if (std::fabs(std::fabs(h) - float(texH)) < kSnap) {
        float y1 = v[0].pos.y + (h < 0 ? -float(texH) : float(texH));
        v[2].pos.y = v[3].pos.y = y1;
    }
}

}  // namespace

void DrawSprite(DrawList& list, const SpriteDraw& d) {
    if (!d.sprite && !d.texture) return;
    float flash = std::clamp(d.flashAmount, 0.0f, 1.0f);
    if (d.color.a <= 0.0f) return;
    Vec2 size = d.sprite ? d.sprite->Size() : Vec2{d.local.w, d.local.h};
    int texW = d.sprite ? d.sprite->PixelWidth() : d.texW, texH = d.sprite ? d.sprite->PixelHeight() : d.texH;
    Rect local = d.local.w != 0 || d.local.h != 0 ? d.local : Rect{-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
    Affine m = d.world;
    if (d.flipX || d.flipY) m = m * Affine{d.flipX ? -1.0f : 1.0f, 0, 0, d.flipY ? -1.0f : 1.0f, 0, 0};

    bool plain = flash == 0.0f && d.offset == Vec2{0, 0} && d.scale == Vec2{1, 1} &&
                 (d.mask == SpriteMaskInteraction::None || list.maskQuads.empty());
    if (plain) {
        // The common case, kept short: one quad straight into the list.
        DrawVertex v[4] = {{m.Apply({local.x, local.y}), {0, 1}},
                           {m.Apply({local.xMax(), local.y}), {1, 1}},
                           {m.Apply({local.xMax(), local.yMax()}), {1, 0}},
                           {m.Apply({local.x, local.yMax()}), {0, 0}}};
        if (d.cull) {
            float x0 = v[0].pos.x, x1 = x0, y0 = v[0].pos.y, y1 = y0;
            for (const DrawVertex& c : v) {
                x0 = std::min(x0, c.pos.x);
                x1 = std::max(x1, c.pos.x);
                y0 = std::min(y0, c.pos.y);
                y1 = std::max(y1, c.pos.y);
            }
            const Rect& w = list.worldView;
            if (x1 < w.x || x0 > w.xMax() || y1 < w.y || y0 > w.yMax()) return;
        }
        if (d.mask == SpriteMaskInteraction::VisibleInsideMask) return;  // no mask: nothing inside
        for (DrawVertex& c : v) c.pos = list.worldToPixel.Apply(c.pos);
        SnapToTextureSize(v, texW, texH);
        list.AddQuad(d.sprite ? d.sprite->Texture(list.Sdl(), list.Owner()) : d.texture, v, ToSdl(d.color));
        return;
    }

    if (d.cull) {
        Poly whole = PieceToPoly({local.x, local.y, local.xMax(), local.yMax(), {0, 0}, {1, 1}}, m);
        if (!Overlaps(whole, list.worldView)) return;
    }
    if (d.mask == SpriteMaskInteraction::VisibleInsideMask && list.maskQuads.empty()) return;

    SDL_Texture* tex = flash < 1.0f || !d.sprite ? (d.sprite ? d.sprite->Texture(list.Sdl(), list.Owner()) : d.texture)
                                                 : nullptr;
    SDL_Texture* sil = flash > 0.0f && d.sprite ? d.sprite->Silhouette(list.Sdl(), list.Owner()) : nullptr;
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
