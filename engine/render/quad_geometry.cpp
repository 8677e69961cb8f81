#include "engine/render/quad_geometry.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

constexpr float kEps = 1e-6f;
constexpr int kMaxSplits = 64;  // per axis; a texture tiled more often than this is cut short

Affine LocalMatrix(const Object* o) {
    const Vec3& p = o->localPosition;
    const Vec2& s = o->localScale;
    if (o->localRotation == 0.0f) return {s.x, 0, 0, s.y, p.x, p.y};
    return Affine::TRS({p.x, p.y}, o->localRotation, s);
}

// The pieces of [0, 1] along one axis: quad parameter range and texture range.
struct Seg {
    float u0, u1, t0, t1;
};

void AxisSegments(float o, float s, std::vector<Seg>& out) {
    out.clear();
    if (o == 0.0f && s == 1.0f) {
        out.push_back({0, 1, 0, 1});
        return;
    }
    if (std::fabs(s) < kEps) {
        float t = o - std::floor(o);
        out.push_back({0, 1, t, t});
        return;
    }
    float ta = o, tb = o + s;
    float lo = std::min(ta, tb), hi = std::max(ta, tb);
    float k = std::floor(lo);
    for (int i = 0; i < kMaxSplits && k < hi; ++i, k += 1.0f) {
        float a = std::max(lo, k), b = std::min(hi, k + 1.0f);
        if (b - a > kEps) {
            // Back from texture position to the quad's parameter (s may be negative).
            float ua = (a - o) / s, ub = (b - o) / s;
            float at = std::clamp(a - k, 0.0f, 1.0f), bt = std::clamp(b - k, 0.0f, 1.0f);
            if (ua > ub) {
                std::swap(ua, ub);
                std::swap(at, bt);
            }
            out.push_back({ua, ub, at, bt});
        }
    }
}

float Cross(Vec2 a, Vec2 b, Vec2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

// How far off a line a point may be and still count as on it: float noise of the coordinates
// (a quarter turn's cos is not quite zero), far below a pixel.
float OnLineTolerance(Vec2 a, Vec2 b) {
    constexpr float kRelative = 4e-6f;
    float scale = std::max({1.0f, std::fabs(a.x), std::fabs(a.y), std::fabs(b.x), std::fabs(b.y)});
    return kRelative * scale;
}

// Drops corners that repeat their neighbour or lie on the line through their neighbours, and the
// whole polygon when no area is left. Clipping along an edge a polygon already lies on makes such
// corners, and SDL draws fans with degenerate triangles badly (it lost half a quad).
void Tidy(Poly& p) {
    bool changed = true;
    while (changed && p.n >= 3) {
        changed = false;
        for (int i = 0; i < p.n && p.n >= 3; ++i) {
            Vec2 prev = p.v[(i + p.n - 1) % p.n].pos, cur = p.v[i].pos, next = p.v[(i + 1) % p.n].pos;
            float tol = OnLineTolerance(prev, next);
            float len = Vec2::Distance(prev, next);
            if (Vec2::Distance(prev, cur) <= tol || std::fabs(Cross(prev, next, cur)) <= tol * len) {
                for (int k = i; k + 1 < p.n; ++k) p.v[k] = p.v[k + 1];
                --p.n;
                changed = true;
                --i;
            }
        }
    }
    if (p.n < 3) p.n = 0;
}

// Keeps the part on the left of a->b (keepLeft) or on the right. Corners on the line (within
// float noise) belong to both sides and make no crossing of their own.
Poly ClipHalf(const Poly& in, Vec2 a, Vec2 b, bool keepLeft) {
    Poly out;
    if (in.n == 0) return out;
    float onLine = OnLineTolerance(a, b) * Vec2::Distance(a, b);  // in Cross's units
    auto side = [&](float d) { return d > onLine ? 1 : d < -onLine ? -1 : 0; };
    for (int i = 0; i < in.n; ++i) {
        const PolyVertex& p = in.v[i];
        const PolyVertex& q = in.v[(i + 1) % in.n];
        float dp = Cross(a, b, p.pos), dq = Cross(a, b, q.pos);
        if (!keepLeft) {
            dp = -dp;
            dq = -dq;
        }
        int sp = side(dp), sq = side(dq);
        if (sp >= 0 && out.n < kMaxPolyVertices) out.v[out.n++] = p;
        if (sp * sq < 0 && out.n < kMaxPolyVertices) {
            float t = dp / (dp - dq);
            out.v[out.n++] = {Vec2::Lerp(p.pos, q.pos, t), Vec2::Lerp(p.uv, q.uv, t)};
        }
    }
    Tidy(out);
    return out;
}

Rect Bounds(const Poly& p) {
    float x0 = p.v[0].pos.x, x1 = x0, y0 = p.v[0].pos.y, y1 = y0;
    for (int i = 1; i < p.n; ++i) {
        x0 = std::min(x0, p.v[i].pos.x);
        x1 = std::max(x1, p.v[i].pos.x);
        y0 = std::min(y0, p.v[i].pos.y);
        y1 = std::max(y1, p.v[i].pos.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool BoundsMeet(const Rect& a, const Rect& b) {
    return a.x <= b.xMax() && b.x <= a.xMax() && a.y <= b.yMax() && b.y <= a.yMax();
}

Rect QuadBounds(const std::array<Vec2, 4>& q) {
    Poly p;
    for (int i = 0; i < 4; ++i) p.v[i].pos = q[i];
    p.n = 4;
    return Bounds(p);
}

}  // namespace

Affine FastWorldMatrix(const Object* o) {
    Affine m = LocalMatrix(o);
    for (const Object* p = o->Parent(); p; p = p->Parent()) m = LocalMatrix(p) * m;
    return m;
}

float WorldZ(const Object* o) {
    // From the root down, so that a child's z is exactly its parent's plus its own (the renderer
    // works siblings out from their parent's once).
    const Object* p = o->Parent();
    return (p ? WorldZ(p) : 0.0f) + o->localPosition.z;
}

void SplitByTexture(const Rect& local, Vec2 offset, Vec2 scale, std::vector<TexturePiece>& out) {
    thread_local std::vector<Seg> xs, ys;
    AxisSegments(offset.x, scale.x, xs);
    AxisSegments(offset.y, scale.y, ys);
    for (const Seg& sy : ys)
        for (const Seg& sx : xs)
            out.push_back({local.x + sx.u0 * local.w, local.y + sy.u0 * local.h, local.x + sx.u1 * local.w,
                           local.y + sy.u1 * local.h, {sx.t0, sy.t0}, {sx.t1, sy.t1}});
}

Poly PieceToPoly(const TexturePiece& p, const Affine& m) {
    Poly out;
    out.n = 4;
    // uv v up -> SDL's v down.
    out.v[0] = {m.Apply({p.x0, p.y0}), {p.uv0.x, 1.0f - p.uv0.y}};
    out.v[1] = {m.Apply({p.x1, p.y0}), {p.uv1.x, 1.0f - p.uv0.y}};
    out.v[2] = {m.Apply({p.x1, p.y1}), {p.uv1.x, 1.0f - p.uv1.y}};
    out.v[3] = {m.Apply({p.x0, p.y1}), {p.uv0.x, 1.0f - p.uv1.y}};
    return out;
}

void ClipToMasks(const Poly& in, const std::vector<std::array<Vec2, 4>>& masks, bool inside, std::vector<Poly>& out) {
    if (in.n < 3) return;
    Rect b = Bounds(in);
    if (inside) {
        for (const auto& q : masks) {
            if (!BoundsMeet(b, QuadBounds(q))) continue;
            Poly p = in;
            for (int e = 0; e < 4 && p.n; ++e) p = ClipHalf(p, q[e], q[(e + 1) % 4], true);
            if (p.n) out.push_back(p);
        }
        return;
    }
    // Outside: subtract each mask in turn from every piece kept so far. The lists live on, so a
    // masked sprite allocates nothing per frame.
    thread_local std::vector<Poly> pieces, next;
    pieces.assign(1, in);
    for (const auto& q : masks) {
        Rect qb = QuadBounds(q);
        next.clear();
        for (const Poly& piece : pieces) {
            if (!BoundsMeet(Bounds(piece), qb)) {
                next.push_back(piece);
                continue;
            }
            Poly rest = piece;
            for (int e = 0; e < 4 && rest.n; ++e) {
                Poly outside = ClipHalf(rest, q[e], q[(e + 1) % 4], false);
                if (outside.n) next.push_back(outside);
                rest = ClipHalf(rest, q[e], q[(e + 1) % 4], true);
            }
        }
        pieces.swap(next);
    }
    out.insert(out.end(), pieces.begin(), pieces.end());
}

bool Overlaps(const Poly& p, const Rect& r) { return p.n >= 3 && BoundsMeet(Bounds(p), r); }

}  // namespace eng
