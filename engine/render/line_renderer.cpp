/*
 * Edits the points of a polyline and turns them into a strip of triangles. Draw puts two vertices
 * at each point, one on either side of the line, and joins each pair to the one before it, so the
 * whole line reaches the list in a single untextured call. The strip is rebuilt on every draw, so
 * edits to points, widths or colours show without any further step.
 */
#include "engine/render/line_renderer.h"

#include <cmath>

#include "engine/render/draw_list.h"
#include "engine/render/quad_geometry.h"

namespace eng {

namespace {

// Distance from p to the segment a-b.
float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a;
    float len2 = Vec2::Dot(ab, ab);
    // Clamping measures to the nearer end when p lies beyond the segment. If a and b coincide, as
    // in a closed loop, t is 0 and the result is the distance to that point.
    float t = len2 > 0 ? Clamp01(Vec2::Dot(p - a, ab) / len2) : 0.0f;
    return Vec2::Distance(p, a + ab * t);
}

// Marks the point farthest from the chord first-last if it is beyond tol, then treats both halves
// the same way; otherwise everything between is left unmarked. The caller marks the two ends. With
// tol 0.1, (0,0), (1,0.5), (2,1), (3,0) keeps (2,1) and drops (1,0.5), which lies on the chord to
// it.
void Rdp(const std::vector<Vec3>& pts, size_t first, size_t last, float tol, std::vector<bool>& keep) {
    if (last <= first + 1) return;
    float worst = -1;
    size_t at = first;
    for (size_t i = first + 1; i < last; ++i) {
        float d = SegmentDistance(pts[i].xy(), pts[first].xy(), pts[last].xy());
        if (d > worst) {
            worst = d;
            at = i;
        }
    }
    if (worst > tol) {
        keep[at] = true;
        Rdp(pts, first, at, tol, keep);
        Rdp(pts, at, last, tol, keep);
    }
}

}  // namespace

void LineRenderer::SetPosition(int i, Vec3 p) {
    // An index out of range is ignored; the list does not grow.
    if (i >= 0 && size_t(i) < points.size()) points[size_t(i)] = p;
}

Vec3 LineRenderer::GetPosition(int i) const {
    return i >= 0 && size_t(i) < points.size() ? points[size_t(i)] : Vec3{};
}

void LineRenderer::Simplify(float tolerance) {
    if (points.size() < 3) return;
    std::vector<bool> keep(points.size(), false);
    keep.front() = keep.back() = true;
    Rdp(points, 0, points.size() - 1, tolerance, keep);
    std::vector<Vec3> out;
    for (size_t i = 0; i < points.size(); ++i)
        if (keep[i]) out.push_back(points[i]);
    points.swap(out);
}

Material& LineRenderer::material() { return material_.Get(sharedMaterial); }

void LineRenderer::SetMaterial(const std::shared_ptr<eng::Material>& m) {
    sharedMaterial = m;
    material_.Reset(m);
}

void LineRenderer::Draw(DrawList& list) {
    size_t n = points.size();
    if (n < 2) return;
    const eng::Material* mat = material_.Peek(sharedMaterial);
    Color tint = mat ? mat->Tint() : Color{1, 1, 1, 1};
    Affine m = useWorldSpace ? Affine{} : FastWorldMatrix(object());
    std::vector<Vec2> w(n);
    for (size_t i = 0; i < n; ++i) w[i] = m.Apply(points[i].xy());
    // Total length, so width and colour blend along the line rather than by point count.
    std::vector<float> along(n, 0.0f);
    for (size_t i = 1; i < n; ++i) along[i] = along[i - 1] + Vec2::Distance(w[i - 1], w[i]);
    // When all points coincide the length is 0, and 1 avoids dividing by it.
    float total = along.back() > 0 ? along.back() : 1.0f;

    std::vector<SDL_Vertex> verts;
    std::vector<int> idx;
    for (size_t i = 0; i < n; ++i) {
        // The normal at a joint is the mean of its segments' normals (a simple mitre, not too sharp).
        Vec2 dir;
        if (i > 0) dir += (w[i] - w[i - 1]).Normalized();
        if (i + 1 < n) dir += (w[i + 1] - w[i]).Normalized();
        dir = dir.Normalized();
        // The directions cancel where the line doubles straight back, so a fixed one stands in to
        // keep the width from collapsing.
        if (dir == Vec2{}) dir = {1, 0};
        Vec2 normal{-dir.y, dir.x};
        float t = along[i] / total;
        float half = Lerp(startWidth, endWidth, t) * 0.5f;
        Color c = Color::Lerp(startColor, endColor, t);
        SDL_Color sc = ToSdl({c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a});
        // The order matters: point i owns vertices 2i and 2i + 1, which the indices below rely on.
        for (float side : {1.0f, -1.0f}) {
            Vec2 p = list.worldToPixel.Apply(w[i] + normal * (half * side));
            verts.push_back({{p.x, p.y}, sc, {0, 0}});
        }
        if (i > 0) {
            int b = int(i - 1) * 2;
            // For i = 1, b is 0 and the triangles are 0-1-2 and 1-3-2, the two halves of the first
            // segment.
            for (int k : {b, b + 1, b + 2, b + 1, b + 3, b + 2}) idx.push_back(k);
        }
    }
    list.AddTriangles(nullptr, verts.data(), int(verts.size()), idx.data(), int(idx.size()));
}

ENG_REGISTER_COMPONENT(LineRenderer)

}  // namespace eng
