// MotionSampler: the velocity of a finger, or of whatever it drags, measured over time rather than
// per frame, so that a flick reads the same at 60 Hz and at 144 Hz.
//
//   eng::MotionSampler s;                // the default window: one sixtieth of a second
//   s.Add(engine.Time(), position);      // once per frame while dragging
//   if (s.Velocity().y <= -24) ...       // world units per second
//
// The velocity is taken between the newest sample and the newest one at least one window older
// (the oldest kept when there is none yet). Samples older than a few windows are dropped.
#pragma once
#include <vector>

#include "engine/core/math.h"

namespace eng {

class MotionSampler {
public:
    explicit MotionSampler(double window = 1.0 / 60.0) : window_(window) {}

    void Clear() { samples_.clear(); }
    // A sample at the same time as the newest replaces it.
    void Add(double time, Vec2 pos) {
        if (!samples_.empty() && samples_.back().time == time) samples_.back().pos = pos;
        else samples_.push_back({time, pos});
        size_t old = 0;
        while (old < samples_.size() && samples_[old].time < time - kKeep * window_) ++old;
        samples_.erase(samples_.begin(), samples_.begin() + long(old));
    }
    // Units per second; zero with fewer than two samples.
    Vec2 Velocity() const {
        if (samples_.size() < 2) return {};
        const Sample& last = samples_.back();
        const Sample* from = &samples_.front();
        // A hair of slack, so that a window of exactly one frame finds the previous frame.
        for (const Sample& s : samples_)
            if (s.time <= last.time - window_ + 1e-6) from = &s;
        double dt = last.time - from->time;
        return dt > 0 ? (last.pos - from->pos) * float(1 / dt) : Vec2{};
    }

private:
    static constexpr double kKeep = 6;
    struct Sample {
        double time;
        Vec2 pos;
    };
    double window_;
    std::vector<Sample> samples_;
};

}  // namespace eng
