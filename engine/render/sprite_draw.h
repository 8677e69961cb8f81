// Drawing one sprite quad with everything a SpriteRenderer or Image can ask for: tint, flips,
// flash colour, a wrapped texture offset and scale, masks. Internal to the render module.
#pragma once
#include "engine/core/math.h"
#include "engine/render/render_types.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"

namespace eng {

class DrawList;

struct SpriteDraw {
    const Sprite* sprite = nullptr;
    // Instead of a sprite: a ready texture of this many pixels (text). Needs `local`.
    SDL_Texture* texture = nullptr;
    int texW = 0, texH = 0;
    Vec2 texFraction{1, 1};  // the share of the texture those pixels fill, from its upper left
    Affine world;           // the sprite's local space (world units, pivot at the centre) to world
    Rect local{0, 0, 0, 0}; // the rectangle to fill; empty: the sprite's own size about its centre
    bool flipX = false, flipY = false;
    Color color{1, 1, 1, 1};
    Vec2 offset{0, 0}, scale{1, 1};
    float flashAmount = 0;
    Color flashColor{1, 1, 1, 1};
    SpriteMaskInteraction mask = SpriteMaskInteraction::None;
    bool cull = true;  // skip when outside the list's world view
};

void DrawSprite(DrawList& list, const SpriteDraw& d);

}  // namespace eng
