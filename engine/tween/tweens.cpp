#include "engine/tween/tweens.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"

namespace eng {

namespace {
// Frame deltas are floats summed in double; a leg whose elapsed time is this close to its duration
// has ended (fifty 0.02f steps add up to a hair under one second).
constexpr double kTimeEpsilon = 1e-5;
}  // namespace

Tweens::Tweens(Engine& engine) : engine_(engine) {
    engine_.AddHook(Phase::Tweens, [this] { Advance(engine_.DeltaTime()); });
    engine_.AddDestroyHook([this](Object* o) { KillAll(o, false); });
}

Tweens::~Tweens() {
    // Handles may outlive the module; they must find their tweens ended and unable to call back.
    for (auto& s : tweens_) {
        s->module = nullptr;
        s->dead = true;
        s->waiters.clear();
    }
}

Tweens& Tweens::Of(Engine& engine) {
    if (Tweens* t = engine.Module<Tweens>()) return *t;
    return engine.AddModule<Tweens>();
}

tw::Tween Tweens::Add(Object* owner, std::unique_ptr<tw::TweenDriver> driver, float duration) {
    auto s = std::make_shared<tw::TweenState>();
    s->module = this;
    s->owner = owner;
    s->driver = std::move(driver);
    s->duration = duration > 0 ? duration : 0;  // also turns NaN into 0
    tweens_.push_back(s);
    if (owner) ++liveByOwner_[owner];
    return tw::Tween(s);
}

void Tweens::Advance(float dt) {
    WakeKilled();
    advancing_ = true;
    // Tweens added by callbacks during this pass start in the next one.
    const size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) {
        std::shared_ptr<tw::TweenState> s = tweens_[i];  // the list may grow while it runs
        if (!s->dead && !s->paused) Step(*s, dt);
    }
    advancing_ = false;
    WakeKilled();
    Compact();
}

void Tweens::Begin(tw::TweenState& s) {
    s.started = true;
    if (s.driver) s.driver->Begin(s.relative);
}

void Tweens::Write(tw::TweenState& s, float fraction) {
    const bool backwards = s.loopType == tw::LoopType::Yoyo && (s.leg % 2) != 0;
    const float f = backwards ? 1.0f - fraction : fraction;
    if (s.driver) s.driver->Apply(tw::EaseValue(s.ease, f));
}

void Tweens::Step(tw::TweenState& s, double dt) {
    if (!s.started) {
        s.delayElapsed += dt;
        if (s.delayElapsed + kTimeEpsilon < s.delay) return;
        dt = std::max(0.0, s.delayElapsed - s.delay);
        Begin(s);
        if (s.dead) return;
    }
    const double d = s.duration;
    if (d <= kTimeEpsilon) {
        // Zero length: each update is one whole leg.
        if (s.loops >= 0 && s.leg + 1 >= s.loops) {
            Finish(s);
            return;
        }
        Write(s, 1.0f);
        ++s.leg;
    } else {
        s.elapsed += dt;
        const double legsEnded = std::floor((s.elapsed + kTimeEpsilon) / d);
        if (legsEnded >= 1) {
            if (s.loops >= 0 && double(s.leg) + legsEnded >= double(s.loops)) {
                s.leg = s.loops - 1;
                Finish(s);
                return;
            }
            s.leg += int64_t(legsEnded);
            s.elapsed = std::max(0.0, s.elapsed - legsEnded * d);
        }
        Write(s, float(std::min(1.0, s.elapsed / d)));
    }
    if (s.dead || !s.onUpdate) return;
    s.onUpdate();
}

void Tweens::Finish(tw::TweenState& s) {
    // Ended before the last write, so that a setter or callback that kills tweens skips this one.
    Retire(s);
    s.completed = true;
    Write(s, 1.0f);
    if (s.onUpdate) s.onUpdate();
    // Moved out first: the callback may set a new one on this handle or drop the last handle.
    auto done = std::move(s.onComplete);
    s.onComplete = nullptr;
    if (done) done();
    auto waiters = std::move(s.waiters);
    s.waiters.clear();
    if (advancing_) {
        for (auto& w : waiters) engine_.routines().Wake(w);
    } else {
        pendingWakes_.insert(pendingWakes_.end(), waiters.begin(), waiters.end());
    }
}

void Tweens::Kill(tw::TweenState& s, bool complete) {
    if (s.dead) return;
    if (!complete) {
        Retire(s);
        pendingWakes_.insert(pendingWakes_.end(), s.waiters.begin(), s.waiters.end());
        s.waiters.clear();
        return;
    }
    if (!s.started) {
        Begin(s);
        if (s.dead) return;
    }
    // For ever looping tweens end on the forward leg's end value.
    s.leg = s.loops >= 0 ? s.loops - 1 : 0;
    Finish(s);
}

void Tweens::Retire(tw::TweenState& s) {
    s.dead = true;
    if (!s.owner) return;
    auto it = liveByOwner_.find(s.owner);
    if (it != liveByOwner_.end() && --it->second <= 0) liveByOwner_.erase(it);
}

void Tweens::WakeKilled() {
    while (!pendingWakes_.empty()) {
        auto list = std::move(pendingWakes_);
        pendingWakes_.clear();
        for (auto& w : list) engine_.routines().Wake(w);
    }
}

void Tweens::Compact() {
    // stable_partition keeps the dead records (remove_if would leave moved-from ones) and the order.
    auto live = [](const std::shared_ptr<tw::TweenState>& s) { return !s->dead; };
    auto first = std::stable_partition(tweens_.begin(), tweens_.end(), live);
    for (auto it = first; it != tweens_.end(); ++it) {
        // Lingering handles should not keep the callbacks' captures alive.
        (*it)->driver.reset();
        (*it)->onUpdate = nullptr;
        (*it)->onComplete = nullptr;
    }
    tweens_.erase(first, tweens_.end());
}

void Tweens::KillAll(const Object* owner, bool complete) {
    if (!owner || !liveByOwner_.count(owner)) return;
    // Completion callbacks may add tweens (also for this owner); those are not part of this call.
    const size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) {
        std::shared_ptr<tw::TweenState> s = tweens_[i];
        if (s->owner == owner && !s->dead) Kill(*s, complete);
    }
}

void Tweens::PauseAll(const Object* owner) {
    if (!owner) return;
    for (auto& s : tweens_)
        if (s->owner == owner && !s->dead) s->paused = true;
}

void Tweens::ResumeAll(const Object* owner) {
    if (!owner) return;
    for (auto& s : tweens_)
        if (s->owner == owner && !s->dead) s->paused = false;
}

bool Tweens::IsTweening(const Object* owner, bool playingOnly) const {
    if (!owner || !liveByOwner_.count(owner)) return false;
    if (!playingOnly) return true;
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [&](auto& s) { return s->owner == owner && !s->dead && !s->paused; });
}

size_t Tweens::Count() const {
    return size_t(std::count_if(tweens_.begin(), tweens_.end(), [](auto& s) { return !s->dead; }));
}

}  // namespace eng
