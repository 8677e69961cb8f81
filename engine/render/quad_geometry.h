// Geometry shared by the draw code: world matrices without needless trigonometry, splitting a
// quad so a wrapped texture's coordinates stay in [0, 1] (SDL refuses others), and clipping
// convex polygons against sprite masks. Internal to the render module.
#pragma once
#include <array>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/render_types.h"

namespace eng {

class SpriteMask;

// The object's world matrix; an unrotated level costs no sin/cos, so unrotated sprites stay
// exactly axis-aligned.
Affine FastWorldMatrix(const Object* o);
// World z: the sum of the local z values down the chain, the parent's world z plus the local z.
float WorldZ(const Object* o);

// A corner of a polygon: world position and texture coordinates (SDL's, v down).
struct PolyVertex {
    Vec2 pos;
    Vec2 uv;
};

// A convex polygon of up to kMaxPolyVertices corners. A quad clipped by four half-planes has at
// most eight.
inline constexpr int kMaxPolyVertices = 12;
struct Poly {
    std::array<PolyVertex, kMaxPolyVertices> v;
    int n = 0;
};

// One piece of a local rectangle with its own texture rectangle. uv0 is the texture coordinate
// at the piece's (x0, y0) corner, uv1 at (x1, y1), in our v-up convention.
struct TexturePiece {
    float x0, y0, x1, y1;
    Vec2 uv0, uv1;
};

// Splits the rectangle `local` showing a texture scaled and offset (t = uv * scale + offset,
// wrapping) into pieces whose coordinates each stay inside one copy of the texture.
void SplitByTexture(const Rect& local, Vec2 offset, Vec2 scale, std::vector<TexturePiece>& out);

// The piece's corners under m, counter-clockwise in local space, uv turned to SDL's (v down).
Poly PieceToPoly(const TexturePiece& p, const Affine& m);

// Clips against the mask quads: inside keeps the parts covered by any mask, otherwise the parts
// covered by none. Results are appended to out.
void ClipToMasks(const Poly& in, const std::vector<std::array<Vec2, 4>>& masks, bool inside, std::vector<Poly>& out);

// Whether the polygon's bounds meet the rectangle.
bool Overlaps(const Poly& p, const Rect& r);

}  // namespace eng
