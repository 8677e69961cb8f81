// One tween: a value driven from a start to an end over game time, and the handle that controls it.
//
// Tweens live in the `Tweens` module; game code holds a `Tween` handle, a cheap shared reference
// that stays valid (and harmless) after the tween has ended. Setters chain:
//   tw::Move(obj, {0, 2}, 0.5f).SetEase(tw::Ease::OutBack).SetDelay(0.2f).OnComplete([] { ... });
// Inside a timed sequence `co_await tween;` waits until the tween completes or is killed.
//
// Timing: every tween that exists when the frame's tweens phase begins advances by that frame's
// delta (a tween made during Update or a timed sequence moves in the same frame; one made by a tween
// callback starts in the next). The delay passes first; then the start value is read, and each
// update writes the value at the eased fraction elapsed / duration. The last update writes exactly
// the end value, then the completion callback runs, in the same phase.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/routine/routine.h"
#include "engine/tween/ease.h"

namespace eng {
class Object;
class Tweens;
}  // namespace eng

namespace eng::tw {

// How a looping tween starts each new leg: from its start again, or back the way it came.
enum class LoopType { Restart, Yoyo };

// What a tween drives. Begin reads the start value when the delay has passed (relative: the end is
// then taken as an offset from it); Apply writes the value for an eased fraction (may leave [0, 1]).
class TweenDriver {
public:
    virtual ~TweenDriver() = default;
    virtual void Begin(bool relative) = 0;
    virtual void Apply(float eased) = 0;
};

// The module's record of one tween. Only the module and the handle touch it.
struct TweenState {
    Tweens* module = nullptr;  // null once the module is gone
    Object* owner = nullptr;   // killed with this object; may be null for free tweens
    std::unique_ptr<TweenDriver> driver;
    float duration = 0;
    float delay = 0;
    Ease ease = Ease::Linear;
    int loops = 1;  // legs to play; -1 for ever
    LoopType loopType = LoopType::Restart;
    bool relative = false;
    std::function<void()> onComplete;
    std::function<void()> onUpdate;

    double delayElapsed = 0;
    double elapsed = 0;  // within the current leg
    int64_t leg = 0;
    bool started = false;
    bool paused = false;
    bool dead = false;      // completed or killed
    bool completed = false;
    std::vector<std::shared_ptr<RoutineTask>> waiters;  // sequences awaiting this tween
};

// Handle to a tween. A default-constructed handle refers to nothing; all calls on it do nothing.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenState> s) : s_(std::move(s)) {}

    // Chainable setup; meant to be called right after creation (delay and relative only take
    // effect before the tween has started).
    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // Number of legs to play (1 = once, -1 = for ever). Yoyo plays odd legs backwards.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // The end value is an offset from the start value read when the tween starts.
    Tween& SetRelative(bool relative = true);
    // Runs once, after the end value is written. Not run for a kill without completing.
    Tween& OnComplete(std::function<void()> fn);
    // Runs after each value written (not during the delay).
    Tween& OnUpdate(std::function<void()> fn);

    // Stops the tween. With complete, it first jumps to its final value and runs its completion
    // callback (a tween still in its delay starts at once for that).
    void Kill(bool complete = false);
    void Pause();
    void Play();
    // Not yet completed or killed (paused tweens are active).
    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    bool Valid() const { return bool(s_); }
    bool operator==(const Tween& o) const { return s_ == o.s_; }

    // co_await: a tween that completes in the tweens phase resumes the sequence at once, after its
    // completion callback; a kill (or a Kill(true) outside that phase) resumes it in the next
    // tweens phase, never inside the killing call. Ready at once for an ended or empty handle.
    bool await_ready() const noexcept { return !IsActive(); }
    bool await_suspend(Routine::Handle awaiting);
    void await_resume() const noexcept {}

private:
    std::shared_ptr<TweenState> s_;
};

}  // namespace eng::tw
