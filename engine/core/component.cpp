/*
 * Turns a component on and off and runs its delayed and repeating calls as routines it owns.
 * Invoke and InvokeRepeating wrap the function in a coroutine and keep its handle, which
 * IsInvoking asks and CancelInvoke discards. Delays count in the engine's scaled time.
 */
#include "engine/core/component.h"

#include "engine/core/engine.h"

namespace eng {

Component::~Component() {
    if (object_) object_->engine().FreeRef(refKey_);
}

RefKey RefKeyOf(const Component* c) { return c->refKey_; }

void Component::SetEnabled(bool e) {
    if (e == enabled_) return;
    enabled_ = e;
    if (!object_ || !awoken_ || !object_->ActiveInHierarchy()) return;
    if (e) {
        OnEnable();
        if (!started_) engine().pendingStart_.push_back(this);
    } else {
        OnDisable();
    }
}

RoutineHandle Component::StartRoutine(Routine r) {
    return engine().routines().Start(this, std::move(r));
}

void Component::StopAllRoutines() {
    engine().routines().StopOwnedBy(this, false);
}

namespace {
Routine InvokeLater(std::function<void()> fn, double at) {
    co_await WaitUntil(at);
    fn();
}
Routine InvokeEvery(std::function<void()> fn, double at, double interval) {
    for (int64_t k = 0;; ++k) {
        // Computed from k rather than added up, so rounding does not gather: at 2 with interval
        // 0.5 gives 2, 2.5, 3.
        co_await WaitUntil(at + double(k) * interval);
        fn();
        // Without an interval the awaited time does not advance, so the loop might otherwise never
        // leave this frame.
        if (interval <= 0) co_await NextFrame();
    }
}
}  // namespace

void Component::Invoke(std::function<void()> fn, float delay) {
    invokes_.push_back(engine().routines().Start(this, InvokeLater(std::move(fn), engine().ScaledTime() + delay), true));
}

void Component::InvokeRepeating(std::function<void()> fn, float delay, float interval) {
    invokes_.push_back(
        engine().routines().Start(this, InvokeEvery(std::move(fn), engine().ScaledTime() + delay, interval), true));
}

void Component::CancelInvoke() {
    engine().routines().StopOwnedBy(this, true);
    invokes_.clear();
}

bool Component::IsInvoking() const {
    for (auto& h : invokes_)
        if (h.Running()) return true;
    return false;
}

}  // namespace eng
