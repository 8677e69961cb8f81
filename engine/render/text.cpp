/*
 * Lays text out in screen pixels and draws the resulting texture as a single quad through
 * DrawSprite. Measuring and drawing share block_, and each lays it out again first, so neither
 * depends on the other having run. Measured sizes are divided by the canvas scale to get back to
 * canvas units.
 */
#include "engine/render/text.h"

#include <algorithm>
#include <cmath>

#include "engine/render/canvas.h"
#include "engine/render/draw_list.h"
#include "engine/render/rect_transform.h"
#include "engine/render/sprite_draw.h"
#include "engine/render/text_placement.h"

namespace eng {

float Text::LayoutForCanvas() {
    auto* rt = GetComponent<RectTransform>();
    Canvas* cv = rt ? rt->RootCanvas() : object()->GetComponentInParent<Canvas>();
    float scale = cv ? cv->ScaleFactor() : 1.0f;
    // 24 at scale 1.5 gives 36 pixels; a size that would round to 0 is kept at 1.
    int px = std::max(1, int(std::lround(fontSize * scale)));
    float wrapWidth = wrap && rt ? rt->Size().x * scale : 0.0f;
    block_.Layout(text, font, px, wrapWidth, alignment);
    return scale;
}

float Text::PreferredHeight() {
    float scale = LayoutForCanvas();
    return block_.Height() / scale;
}

float Text::PreferredWidth() {
    float scale = LayoutForCanvas();
    return block_.Width() / scale;
}

void Text::DrawUI(DrawList& list, const Rect& r, float scale, float groupAlpha) {
    Color c = color.WithAlpha(color.a * groupAlpha);
    if (c.a <= 0 || text.empty() || !font) return;
    int px = std::max(1, int(std::lround(fontSize * scale)));
    // r is already in pixels, so its width is not multiplied by scale here, unlike in
    // LayoutForCanvas.
    block_.Layout(text, font, px, wrap ? r.w : 0.0f, alignment);
    SDL_Texture* tex = block_.Texture(list.Sdl(), list.Owner());
    if (!tex) return;
    float w = float(block_.TextureWidth()), h = float(block_.TextureHeight());
    Vec2 corner = PlaceBlock(r, {w, h}, alignment);
    // Whole pixels keep the glyphs as sharp as they were rasterised.
    corner = {std::round(corner.x), std::round(corner.y)};
    SpriteDraw d;
    d.texture = tex;
    d.texFraction = block_.TextureFraction();
    d.texW = int(w);
    d.texH = int(h);
    d.world = {1, 0, 0, 1, corner.x, corner.y};
    // Starts at 0, 0 instead of being centred, so that the translation in world puts the block's
    // corner exactly on the rounded position.
    d.local = {0, 0, w, h};
    d.color = c;
    d.cull = false;
    DrawSprite(list, d);
}

ENG_REGISTER_COMPONENT(Text)

}  // namespace eng
