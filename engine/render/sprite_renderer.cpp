/*
 * Turns the component's fields, its object's transform and its material into one SpriteDraw, which
 * DrawSprite cuts, masks and adds to the list. Draw builds it afresh from the current fields, so a
 * changed colour or flip shows at the next draw. Without a sprite nothing is drawn and the bounds
 * are empty.
 */
#include "engine/render/sprite_renderer.h"

#include <algorithm>

#include "engine/render/draw_list.h"
#include "engine/render/quad_geometry.h"
#include "engine/render/sprite_draw.h"

namespace eng {

Material& SpriteRenderer::material() { return material_.Get(sharedMaterial); }

void SpriteRenderer::SetMaterial(const std::shared_ptr<eng::Material>& m) {
    sharedMaterial = m;
    material_.Reset(m);
}

// Takes the extremes of all four transformed corners, since under rotation any of them may be
// outermost: a 2 x 2 sprite turned 45 degrees gives about 2.83 x 2.83. Flips can be ignored, as
// mirroring about the centre keeps the same rectangle.
Rect SpriteRenderer::WorldBounds() const {
    if (!sprite) return {};
    Affine m = FastWorldMatrix(object());
    Vec2 h = sprite->Size() * 0.5f;
    Vec2 c[4] = {m.Apply({-h.x, -h.y}), m.Apply({h.x, -h.y}), m.Apply({h.x, h.y}), m.Apply({-h.x, h.y})};
    float x0 = c[0].x, x1 = x0, y0 = c[0].y, y1 = y0;
    for (auto& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

void SpriteRenderer::Draw(DrawList& list) {
    if (!sprite) return;
    const eng::Material* mat = material_.Peek(sharedMaterial);
    SpriteDraw d;
    d.sprite = sprite.get();
    d.world = FastWorldMatrix(object());
    d.flipX = flipX;
    d.flipY = flipY;
    d.color = color;
    if (mat) {
        Color t = mat->Tint();
        d.color = {color.r * t.r, color.g * t.g, color.b * t.b, color.a * t.a};
        d.offset = mat->mainTextureOffset;
        d.scale = mat->mainTextureScale;
        d.flashAmount = mat->FlashAmount();
        d.flashColor = mat->FlashColor();
    }
    d.mask = maskInteraction;
    DrawSprite(list, d);
}

ENG_REGISTER_COMPONENT(SpriteRenderer)

SpriteRenderer* SpriteOf(const Object* o) { return o ? o->GetComponent<SpriteRenderer>() : nullptr; }

}  // namespace eng
