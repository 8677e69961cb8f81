#include "engine/render/sprite_draw.h"

#include <algorithm>
#include <cmath>

#include "engine/render/draw_list.h"
#include "engine/render/quad_geometry.h"

namespace eng {

namespace {

void Submit(DrawList& list, const Poly& p, SDL_Texture* tex, SDL_Color c, Vec2 texFraction) {
    DrawVertex v[kMaxPolyVertices];
    for (int i = 0; i < p.n; ++i)
        v[i] = {list.worldToPixel.Apply(p.v[i].pos), {p.v[i].uv.x * texFraction.x, p.v[i].uv.y * texFraction.y}};
    list.AddPolygon(tex, v, p.n, c);
}

// SDL's software renderer rasterises a quad's off-screen area too, so a sprite zoomed to many
// screens costs tens of milliseconds. When the quad's bounds cover far more than the view, this
// cuts the local rectangle down to the texels the view can see (plus one around), on whole texels
// so SDL's integer texture coordinates stay exact and the quad keeps its corner order. Returns
// false when the quad is left as it is; otherwise local and the SDL texture corners (u0, v0 at
// local's lower left, u1, v1 at its upper right) describe what remains (empty: nothing shows).
bool CropToView(Rect& local, const Affine& m, const Rect& bounds, const Rect& view, int texW, int texH, Vec2& uv0,
                Vec2& uv1) {
    constexpr float kOversize = 4;  // bounds area over view area from which cropping pays
    if (texW <= 0 || texH <= 0 || local.w <= 0 || local.h <= 0) return false;
    if (bounds.w * bounds.h <= kOversize * view.w * view.h) return false;
    Affine inv = m.Inverse();
    Vec2 c[4] = {inv.Apply({view.x, view.y}), inv.Apply({view.xMax(), view.y}), inv.Apply({view.xMax(), view.yMax()}),
                 inv.Apply({view.x, view.yMax()})};
    float lx0 = c[0].x, lx1 = lx0, ly0 = c[0].y, ly1 = ly0;
    for (Vec2 p : c) {
        lx0 = std::min(lx0, p.x);
        lx1 = std::max(lx1, p.x);
        ly0 = std::min(ly0, p.y);
        ly1 = std::max(ly1, p.y);
    }
    float tx = local.w / float(texW), ty = local.h / float(texH);
    auto texel = [](float at, float size, int count, bool up) {
        float k = up ? std::ceil(at / size) + 1 : std::floor(at / size) - 1;
        return int(std::clamp(k, 0.0f, float(count)));
    };
    int c0 = texel(lx0 - local.x, tx, texW, false), c1 = texel(lx1 - local.x, tx, texW, true);
    int r0 = texel(ly0 - local.y, ty, texH, false), r1 = texel(ly1 - local.y, ty, texH, true);
    if (c0 >= c1 || r0 >= r1) {
        local.w = local.h = 0;
        return true;
    }
    local = {local.x + c0 * tx, local.y + r0 * ty, (c1 - c0) * tx, (r1 - r0) * ty};
    // Rows count up from the bottom; SDL's v runs down.
    uv0 = {float(c0) / float(texW), 1.0f - float(r0) / float(texH)};
    uv1 = {float(c1) / float(texW), 1.0f - float(r1) / float(texH)};
    return true;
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
        float x0 = v[0].pos.x, x1 = x0, y0 = v[0].pos.y, y1 = y0;
        for (const DrawVertex& c : v) {
            x0 = std::min(x0, c.pos.x);
            x1 = std::max(x1, c.pos.x);
            y0 = std::min(y0, c.pos.y);
            y1 = std::max(y1, c.pos.y);
        }
        const Rect& w = list.worldView;
        if (d.cull && (x1 < w.x || x0 > w.xMax() || y1 < w.y || y0 > w.yMax())) return;
        if (d.mask == SpriteMaskInteraction::VisibleInsideMask) return;  // no mask: nothing inside
        Vec2 uv0, uv1;
        if (CropToView(local, m, {x0, y0, x1 - x0, y1 - y0}, w, texW, texH, uv0, uv1)) {
            if (local.w == 0) return;
            v[0] = {m.Apply({local.x, local.y}), uv0};
            v[1] = {m.Apply({local.xMax(), local.y}), {uv1.x, uv0.y}};
            v[2] = {m.Apply({local.xMax(), local.yMax()}), uv1};
            v[3] = {m.Apply({local.x, local.yMax()}), {uv0.x, uv1.y}};
        }
        for (DrawVertex& c : v) {
            c.pos = list.worldToPixel.Apply(c.pos);
            c.uv = {c.uv.x * d.texFraction.x, c.uv.y * d.texFraction.y};
        }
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
            if (tex) Submit(list, q, tex, base, d.texFraction);
            if (sil) Submit(list, q, sil, flashC, d.texFraction);
        }
    }
}

}  // namespace eng
