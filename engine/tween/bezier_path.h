// A chain of cubic Bezier segments walked at constant speed: the curve behind path tweens.
#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/math.h"

namespace eng::tw {

class BezierPath {
public:
    // Points {p0, c1, c2, p1, c1, c2, p2, ...}; see ValidCount.
    explicit BezierPath(std::vector<Vec3> points);
    // 1 + 3k points with k >= 1.
    static bool ValidCount(size_t n) { return n >= 4 && (n - 1) % 3 == 0; }
    // The point at this fraction of the path's length (clamped to the ends, which are exact).
    Vec3 At(float fraction) const;
    float Length() const { return lengths_.empty() ? 0.0f : lengths_.back(); }
    // The point at parameter u in [0, 1] of one segment.
    Vec3 SegmentPoint(size_t segment, float u) const;

private:
    std::vector<Vec3> points_;
    std::vector<float> lengths_;  // length from the start to each sample, kSamples per segment
};

}  // namespace eng::tw
