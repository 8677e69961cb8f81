/*
 * Cleans a collider outline and cuts it into convex pieces. ConvexPieces drops points that are too
 * close, makes the winding counter-clockwise and removes collinear corners; the result is returned
 * whole if it is convex and small enough, and otherwise goes through ear clipping. The order
 * matters, because the later tests read a left turn as a convex corner.
 */
#include "engine/physics/convex_pieces.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Box2D welds vertices closer than half its linear slop (0.005); stay clear of that.
constexpr float kWeldDistance = 0.004f;
// Compared with cross products, so it bounds twice an area.
constexpr float kMinArea2 = 1e-6f;

// Positive when b lies left of the line from o to a; the magnitude is twice the area of the
// triangle.
float Cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Each point is measured against the last one kept, so a run of tiny steps cannot slip through.
// The ring is then closed by dropping trailing points too near the first.
void RemoveNearDuplicates(std::vector<Vec2>& poly) {
    std::vector<Vec2> out;
    for (Vec2 p : poly)
        if (out.empty() || Vec2::Distance(out.back(), p) > kWeldDistance) out.push_back(p);
    while (out.size() > 1 && Vec2::Distance(out.front(), out.back()) <= kWeldDistance) out.pop_back();
    poly.swap(out);
}

bool IsConvex(const std::vector<Vec2>& ccw) {
    size_t n = ccw.size();
    for (size_t i = 0; i < n; ++i)
        if (Cross(ccw[i], ccw[(i + 1) % n], ccw[(i + 2) % n]) <= 0) return false;
    return true;
}

bool InsideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    // Points on the border count as inside, so an ear whose cut would touch another corner is
    // refused.
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

bool UsableTriangle(Vec2 a, Vec2 b, Vec2 c) {
    return Cross(a, b, c) > kMinArea2 && Vec2::Distance(a, b) > kWeldDistance && Vec2::Distance(b, c) > kWeldDistance &&
           Vec2::Distance(c, a) > kWeldDistance;
}

// Ear clipping of a counter-clockwise simple polygon.
std::vector<std::vector<Vec2>> Triangulate(std::vector<Vec2> poly) {
    std::vector<std::vector<Vec2>> out;
    // Each pass erases one corner, so the loop needs n - 3 passes and stays well below this bound.
    size_t guard = poly.size() * poly.size() + 8;
    while (poly.size() > 3 && guard-- > 0) {
        size_t n = poly.size();
        bool clipped = false;
        for (size_t i = 0; i < n && !clipped; ++i) {
            Vec2 a = poly[(i + n - 1) % n], b = poly[i], c = poly[(i + 1) % n];
            if (Cross(a, b, c) <= 0) continue;  // reflex or flat corner
            bool empty = true;
            for (size_t j = 0; j < n && empty; ++j) {
                if (j == i || j == (i + 1) % n || j == (i + n - 1) % n) continue;
                if (InsideTriangle(poly[j], a, b, c)) empty = false;
            }
            if (!empty) continue;
            // A sliver gives no piece, but its corner is still erased so that the loop advances.
            if (UsableTriangle(a, b, c)) out.push_back({a, b, c});
            poly.erase(poly.begin() + long(i));
            clipped = true;
        }
        if (!clipped) {
            // Self-intersecting or numerically flat: drop the flattest corner and go on.
            size_t flat = 0;
            float best = 1e30f;
            for (size_t i = 0; i < n; ++i) {
                float a = std::fabs(Cross(poly[(i + n - 1) % n], poly[i], poly[(i + 1) % n]));
                if (a < best) best = a, flat = i;
            }
            poly.erase(poly.begin() + long(flat));
        }
    }
    if (poly.size() == 3 && UsableTriangle(poly[0], poly[1], poly[2])) out.push_back(poly);
    return out;
}

}  // namespace

float SignedArea2(const std::vector<Vec2>& poly) {
    // Shoelace sum: the unit square from (0, 0) counter-clockwise adds 0 + 1 + 1 + 0 = 2.
    float a = 0;
    for (size_t i = 0, n = poly.size(); i < n; ++i) {
        Vec2 p = poly[i], q = poly[(i + 1) % n];
        a += p.x * q.y - q.x * p.y;
    }
    return a;
}

std::vector<std::vector<Vec2>> ConvexPieces(std::vector<Vec2> poly) {
    RemoveNearDuplicates(poly);
    if (poly.size() < 3) return {};
    float area2 = SignedArea2(poly);
    if (std::fabs(area2) < kMinArea2) return {};
    if (area2 < 0) std::reverse(poly.begin(), poly.end());
    // Collinear points would make the convexity test fail; drop them first.
    for (size_t i = 0; poly.size() > 3 && i < poly.size();) {
        size_t n = poly.size();
        // After an erase i stays put, because the next corner has moved into its slot.
        if (std::fabs(Cross(poly[(i + n - 1) % n], poly[i], poly[(i + 1) % n])) < kMinArea2) poly.erase(poly.begin() + long(i));
        else ++i;
    }
    if (poly.size() <= size_t(kMaxPolygonVertices) && IsConvex(poly)) return {poly};
    return Triangulate(poly);
}

}  // namespace eng
