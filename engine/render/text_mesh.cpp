/*
 * Draws a label as a sprite quad in the world. Layout converts world units to pixels with the
 * current pixel density, and Size and Draw divide by that density to get back to world units. Both
 * lay out first, because the block's size and texture depend on it.
 */
#include "engine/render/text_mesh.h"

#include <algorithm>
#include <cmath>

#include "engine/render/draw_list.h"
#include "engine/render/quad_geometry.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_draw.h"
#include "engine/render/text_placement.h"

namespace eng {

void TextMesh::Layout() {
    float density = CurrentPixelDensity();
    // Half a unit at 100 pixels per unit asks for 50 pixels; sizes that round to zero are raised
    // to 1.
    int px = std::max(1, int(std::lround(characterSize * density)));
    block_.Layout(text, font, px, wrapWidth > 0 ? wrapWidth * density : 0.0f, alignment);
}

Vec2 TextMesh::Size() {
    Layout();
    float density = CurrentPixelDensity();
    return {block_.Width() / density, block_.Height() / density};
}

void TextMesh::Draw(DrawList& list) {
    if (text.empty() || !font || color.a <= 0) return;
    Layout();
    SDL_Texture* tex = block_.Texture(list.Sdl(), list.Owner());
    if (!tex) return;
    float density = CurrentPixelDensity();
    Vec2 size{block_.TextureWidth() / density, block_.TextureHeight() / density};
    // The alignment says which point of the block sits on the object: MiddleCenter its centre,
    // UpperLeft its upper left corner...
    Vec2 f = AlignmentFractions(alignment);
    SpriteDraw d;
    d.texture = tex;
    d.texFraction = block_.TextureFraction();
    d.texW = block_.TextureWidth();
    d.texH = block_.TextureHeight();
    d.world = FastWorldMatrix(object());
    // A centred 4 x 1 block starts at (-2, -0.5) from the object.
    d.local = {-size.x * f.x, -size.y * f.y, size.x, size.y};
    d.color = color;
    DrawSprite(list, d);
}

ENG_REGISTER_COMPONENT(TextMesh)

}  // namespace eng
