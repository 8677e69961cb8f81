/*
 * Turns a chain of cubic Bezier segments into a curve that can be walked by distance. The
 * constructor samples the segments through SegmentPoint and keeps the running chord length in
 * lengths_; At searches that table for a distance and converts the sample position it finds back
 * into a segment and its parameter.
 */
#include "engine/tween/bezier_path.h"

#include <algorithm>

namespace eng::tw {

namespace {
// Samples per segment for the length table; the game's short curves look even at this density.
constexpr int kSamples = 32;
}  // namespace

BezierPath::BezierPath(std::vector<Vec3> points) : points_(std::move(points)) {
    // A wrong count leaves lengths_ empty, so Length is 0 and At gives the first point. ValidCount
    // also rejects 0, for which size() - 1 would wrap around.
    if (!ValidCount(points_.size())) return;
    const size_t segments = (points_.size() - 1) / 3;
    lengths_.reserve(segments * kSamples + 1);
    lengths_.push_back(0.0f);
    Vec3 prev = points_[0];
    for (size_t s = 0; s < segments; ++s)
        for (int i = 1; i <= kSamples; ++i) {
            Vec3 p = SegmentPoint(s, float(i) / kSamples);
            lengths_.push_back(lengths_.back() + Vec3::Distance(prev, p));
            prev = p;
        }
}

Vec3 BezierPath::SegmentPoint(size_t segment, float u) const {
    const Vec3& p0 = points_[segment * 3];
    const Vec3& c1 = points_[segment * 3 + 1];
    const Vec3& c2 = points_[segment * 3 + 2];
    const Vec3& p1 = points_[segment * 3 + 3];
    const float v = 1.0f - u;
    const float a = v * v * v, b = 3 * v * v * u, c = 3 * v * u * u, d = u * u * u;
    return {a * p0.x + b * c1.x + c * c2.x + d * p1.x, a * p0.y + b * c1.y + c * c2.y + d * p1.y,
            a * p0.z + b * c1.z + c * c2.z + d * p1.z};
}

Vec3 BezierPath::At(float fraction) const {
    if (points_.empty()) return {};
    if (lengths_.empty() || fraction <= 0.0f) return points_.front();
    if (fraction >= 1.0f) return points_.back();
    const size_t samples = lengths_.size() - 1;
    const float total = lengths_.back();
    float pos;  // in samples
    if (total <= 0.0f) {
        pos = fraction * float(samples);  // a path folded into one point
    } else {
        const float target = fraction * total;
        auto it = std::upper_bound(lengths_.begin(), lengths_.end(), target);
        size_t i = size_t(std::max<std::ptrdiff_t>(1, it - lengths_.begin())) - 1;
        // A target equal to the total finds the final entry, which has no successor to form a span
        // with.
        i = std::min(i, samples - 1);
        const float span = lengths_[i + 1] - lengths_[i];
        pos = float(i) + (span > 0 ? (target - lengths_[i]) / span : 0.0f);
    }
    // With two segments, pos 40.5 gives segment 1 at u = 8.5 / 32; pos 64 is held in segment 1 at
    // u = 1.
    size_t segment = std::min(size_t(pos) / kSamples, samples / kSamples - 1);
    return SegmentPoint(segment, (pos - float(segment * kSamples)) / kSamples);
}

}  // namespace eng::tw
