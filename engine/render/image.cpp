/*
 * Draws a UI image as a flat quad when it has no sprite, and otherwise hands the sprite to
 * DrawSprite, sized to the rectangle or fitted inside it. Group alpha is multiplied in first, and
 * an image with no opacity or no area draws nothing.
 */
#include "engine/render/image.h"

#include <algorithm>

#include "engine/render/draw_list.h"
#include "engine/render/sprite_draw.h"

namespace eng {

void Image::DrawUI(DrawList& list, const Rect& r, float, float groupAlpha) {
    Color c = color.WithAlpha(color.a * groupAlpha);
    if (c.a <= 0 || r.w <= 0 || r.h <= 0) return;
    if (!sprite) {
        DrawVertex v[4] = {{list.worldToPixel.Apply({r.x, r.y}), {0, 0}},
                           {list.worldToPixel.Apply({r.xMax(), r.y}), {0, 0}},
                           {list.worldToPixel.Apply({r.xMax(), r.yMax()}), {0, 0}},
                           {list.worldToPixel.Apply({r.x, r.yMax()}), {0, 0}}};
        list.AddQuad(nullptr, v, ToSdl(c));
        return;
    }
    Rect fit = r;
    if (preserveAspect) {
        Vec2 s = sprite->Size();
        // The smaller ratio wins so that both sides fit: a 1 by 1 sprite in a 200 by 100 rectangle
        // gets k = 100 and a margin of 50 left and right.
        float k = std::min(r.w / s.x, r.h / s.y);
        fit = {r.x + (r.w - s.x * k) * 0.5f, r.y + (r.h - s.y * k) * 0.5f, s.x * k, s.y * k};
    }
    SpriteDraw d;
    d.sprite = sprite.get();
    // The matrix only moves to the centre; the size is carried by the local rectangle, which is
    // centred on zero.
    d.world = {1, 0, 0, 1, fit.Center().x, fit.Center().y};
    d.local = {-fit.w * 0.5f, -fit.h * 0.5f, fit.w, fit.h};
    d.color = c;
    DrawSprite(list, d);
}

ENG_REGISTER_COMPONENT(Image)

}  // namespace eng
