// Where a block of text goes inside a rectangle, by alignment. Internal to the render module.
#pragma once
#include "engine/render/render_types.h"

namespace eng {

// Horizontal and vertical fractions of an alignment: 0 left/lower, 0.5 centre, 1 right/upper.
inline Vec2 AlignmentFractions(TextAlignment a) {
    int i = int(a);
    return {float(i % 3) * 0.5f, 1.0f - float(i / 3) * 0.5f};
}

// The lower left corner of a block of `size` aligned inside r (y up).
inline Vec2 PlaceBlock(const Rect& r, Vec2 size, TextAlignment a) {
    Vec2 f = AlignmentFractions(a);
    return {r.x + (r.w - size.x) * f.x, r.y + (r.h - size.y) * f.y};
}

}  // namespace eng
