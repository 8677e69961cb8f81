// Splits collider outlines into pieces Box2D accepts: convex, at most 8 vertices, with area.
#pragma once
#include <vector>

#include "engine/core/math.h"

namespace eng {

constexpr int kMaxPolygonVertices = 8;  // Box2D's b2_maxPolygonVertices

// Twice the signed area (positive for counter-clockwise).
float SignedArea2(const std::vector<Vec2>& poly);

// A simple polygon (any winding, convex or not) as convex pieces; a convex outline of up to 8
// vertices comes back whole, anything else as triangles. Degenerate outlines (near-zero area, or
// fewer than 3 distinct points) give no pieces, so Box2D never sees them: it would replace them
// with a 2 x 2 box.
std::vector<std::vector<Vec2>> ConvexPieces(std::vector<Vec2> poly);

}  // namespace eng
