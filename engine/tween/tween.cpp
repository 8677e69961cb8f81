/*
 * Chainable setters write straight into the shared record, and the module picks the values up on
 * its next step. Kill alone goes through the module, which also keeps the owner counts and wakes
 * waiting sequences.
 */
#include "engine/tween/tween.h"

#include "engine/tween/tweens.h"

namespace eng::tw {

Tween& Tween::SetEase(Ease ease) {
    if (s_) s_->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // Step stops looking at the delay after Begin; a negative or NaN value becomes 0.
    if (s_ && !s_->started) s_->delay = seconds > 0 ? seconds : 0;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (s_) {
        // Keeps the count at 1 or more, or exactly -1: 0 gives 1, -5 gives -1.
        s_->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        s_->loopType = type;
    }
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (s_ && !s_->started) s_->relative = relative;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    if (s_ && !s_->dead) s_->onComplete = std::move(fn);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (s_ && !s_->dead) s_->onUpdate = std::move(fn);
    return *this;
}

void Tween::Kill(bool complete) {
    if (s_ && !s_->dead && s_->module) s_->module->Kill(*s_, complete);
}

void Tween::Pause() {
    if (s_ && !s_->dead) s_->paused = true;
}

void Tween::Play() {
    if (s_ && !s_->dead) s_->paused = false;
}

bool Tween::IsActive() const { return s_ && !s_->dead; }
bool Tween::IsPlaying() const { return IsActive() && !s_->paused; }
bool Tween::IsComplete() const { return s_ && s_->completed; }

bool Tween::await_suspend(Routine::Handle awaiting) {
    RoutineTask* task = awaiting.promise().task;
    // False resumes the awaiting sequence at once instead of suspending it.
    if (!task || !IsActive()) return false;
    task->wait = WaitKind::Task;
    s_->waiters.push_back(task->shared_from_this());
    return true;
}

}  // namespace eng::tw
