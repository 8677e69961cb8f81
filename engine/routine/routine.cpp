/*
 * Runs coroutine sequences as scheduler tasks. Starting or awaiting one goes through Launch, which
 * records a task and resumes it straight to its first suspension. The awaitables write into that
 * task what it waits for, and ResumeDue and ResumeEndOfFrame later pick tasks by those fields.
 * Ending naturally leads to Finish, which resumes waiters immediately, while Stop parks them until
 * the next frame. Both only mark a task done; Compact removes it from the list once a phase is
 * over.
 */
#include "engine/routine/routine.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/engine.h"

namespace eng {

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrows the exception in flight so that its type can be matched. It goes no further:
        // the coroutine then reaches its final suspension, and Resume finishes it like one that
        // returned.
        throw;
    } catch (const std::exception& e) {
        if (HasEngine()) engine().LogError(std::string("a timed sequence failed: ") + e.what());
    } catch (...) {
        if (HasEngine()) engine().LogError("a timed sequence failed");
    }
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy();
}

bool Routine::await_suspend(Handle awaiting) {
    RoutineTask* parent = awaiting.promise().task;
    auto child = engine().routines().Launch(parent ? parent->owner : nullptr, Release(), false);
    // Launch has already run the child to its first wait. If it ended there, returning false
    // continues the awaiting sequence at once, since no one would be left to wake it.
    if (child->done || !parent) return false;
    child->waiters.push_back(parent->shared_from_this());
    parent->child = child;
    parent->wait = WaitKind::Task;
    return true;
}

void RoutineHandle::Stop() {
    if (t_ && !t_->done) engine().routines().Stop(t_);
}

void RoutineHandle::await_suspend(Routine::Handle awaiting) {
    RoutineTask* parent = awaiting.promise().task;
    if (!parent) return;
    // Unlike awaiting a Routine, this sets no child link, so stopping the waiter leaves the
    // awaited sequence running.
    t_->waiters.push_back(parent->shared_from_this());
    parent->wait = WaitKind::Task;
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
    RoutineTask* t = h.promise().task;
    t->wait = WaitKind::Seconds;
    t->wakeTime = engine().ScaledTime() + seconds;
}

void WaitUntil::await_suspend(Routine::Handle h) const {
    RoutineTask* t = h.promise().task;
    t->wait = WaitKind::Seconds;
    t->wakeTime = time;
}

void NextFrame::await_suspend(Routine::Handle h) const {
    RoutineTask* t = h.promise().task;
    t->wait = WaitKind::Frame;
    // A sequence waiting in frame 10 gets wakeFrame 11, so looping on this runs one step per
    // frame.
    t->wakeFrame = engine().FrameCount() + 1;
}

void EndOfFrame::await_suspend(Routine::Handle h) const {
    h.promise().task->wait = WaitKind::EndOfFrame;
}

Routines::~Routines() { Clear(); }

RoutineHandle Routines::Start(Component* owner, Routine r, bool isInvoke) {
    if (!r.Valid()) return {};
    return RoutineHandle(Launch(owner, r.Release(), isInvoke));
}

std::shared_ptr<RoutineTask> Routines::Launch(Component* owner, Routine::Handle h, bool isInvoke) {
    auto t = std::make_shared<RoutineTask>();
    t->owner = owner;
    t->isInvoke = isInvoke;
    t->order = nextOrder_++;
    const Routine::promise_type& p = h.promise();
    if (p.bound.gen != 0 && !RefAlive(p.bound)) {
        // A member sequence of a component that is already gone: it never runs.
        h.destroy();
        t->done = true;
        return t;
    }
    t->h = h;
    t->bound = p.boundPtr;
    h.promise().task = t.get();
    // Listed before its first run, so sequences it starts in turn come after it and tasks_ stays
    // in start order.
    tasks_.push_back(t);
    Resume(t);
    return t;
}

void Routines::Resume(const std::shared_ptr<RoutineTask>& t) {
    if (t->done || !t->h) return;
    // Cleared before resuming, because the next awaitable reached sets it again during resume().
    t->wait = WaitKind::None;
    t->running = true;
    t->h.resume();
    t->running = false;
    // The frame is suspended again here, so a Stop that arrived while it ran can now be carried
    // out.
    if (t->h.done()) Finish(t);
    else if (t->killRequested) Stop(t);
}

void Routines::Finish(const std::shared_ptr<RoutineTask>& t) {
    t->done = true;
    // The final suspension keeps the finished frame alive, so it must be destroyed by hand.
    if (t->h) t->h.destroy();
    t->h = {};
    t->child.reset();
    dirty_ = true;
    auto waiters = std::move(t->waiters);
    t->waiters.clear();
    for (auto& w : waiters) {
        if (w->child == t) w->child.reset();
        if (!w->done && !w->killRequested && w->wait == WaitKind::Task) Resume(w);
    }
}

void Routines::Stop(const std::shared_ptr<RoutineTask>& t) {
    if (t->done) return;
    // A running coroutine's frame must not be destroyed, so the request is left for Resume to
    // honour.
    if (t->running) {
        t->killRequested = true;
        return;
    }
    // Set before the child is stopped: this task is among the child's waiters, and ReleaseWaiters
    // skips those that are done.
    t->done = true;
    // The awaited sequence goes with its waiter; then the frames are freed, inner one first.
    if (auto child = std::move(t->child)) Stop(child);
    if (t->h) t->h.destroy();
    t->h = {};
    dirty_ = true;
    ReleaseWaiters(*t);
}

void Routines::ReleaseWaiters(RoutineTask& t) {
    auto waiters = std::move(t.waiters);
    t.waiters.clear();
    for (auto& w : waiters) {
        if (w->done || w->killRequested || w->wait != WaitKind::Task) continue;
        if (w->child.get() == &t) w->child.reset();
        w->wait = WaitKind::Frame;
        w->wakeFrame = engine().FrameCount() + 1;
    }
}

void Routines::Wake(const std::shared_ptr<RoutineTask>& t) {
    if (t && !t->done && !t->killRequested && !t->running && t->wait == WaitKind::Task) Resume(t);
}

void Routines::StopOwnedBy(const Component* owner) {
    // Indexing and a copied pointer stay valid even if tasks_ grows while a frame is being
    // destroyed.
    for (size_t i = 0; i < tasks_.size(); ++i) {
        auto t = tasks_[i];
        if (t->owner == owner && !t->done) Stop(t);
    }
}

void Routines::StopFor(const Component* c) {
    for (size_t i = 0; i < tasks_.size(); ++i) {
        auto t = tasks_[i];
        if ((t->owner == c || t->bound == c) && !t->done) Stop(t);
    }
}

void Routines::StopOwnedBy(const Component* owner, bool invokes) {
    for (size_t i = 0; i < tasks_.size(); ++i) {
        auto t = tasks_[i];
        if (t->owner == owner && !t->done && t->isInvoke == invokes) Stop(t);
    }
}

void Routines::ResumeDue(double now, int64_t frame) {
    // Collected first, since resuming may append to tasks_ and invalidate the iteration.
    std::vector<std::shared_ptr<RoutineTask>> due;
    for (auto& t : tasks_) {
        if (t->done || t->killRequested) continue;
        // The tolerance absorbs rounding in summed times: a wakeTime of 2.0 is due at
        // 1.9999999995.
        if ((t->wait == WaitKind::Seconds && now + 1e-9 >= t->wakeTime) ||
            (t->wait == WaitKind::Frame && frame >= t->wakeFrame))
            due.push_back(t);
    }
    // Checked again because a sequence resumed earlier in this loop may have stopped a later one.
    for (auto& t : due)
        if (!t->done && !t->killRequested && (t->wait == WaitKind::Seconds || t->wait == WaitKind::Frame)) Resume(t);
    Compact();
}

void Routines::ResumeEndOfFrame() {
    std::vector<std::shared_ptr<RoutineTask>> due;
    for (auto& t : tasks_)
        if (!t->done && !t->killRequested && t->wait == WaitKind::EndOfFrame) due.push_back(t);
    for (auto& t : due)
        if (!t->done && !t->killRequested && t->wait == WaitKind::EndOfFrame) Resume(t);
    Compact();
}

size_t Routines::Count() const {
    return size_t(std::count_if(tasks_.begin(), tasks_.end(), [](auto& t) { return !t->done; }));
}

void Routines::Compact() {
    if (!dirty_) return;
    dirty_ = false;
    tasks_.erase(std::remove_if(tasks_.begin(), tasks_.end(), [](auto& t) { return t->done; }), tasks_.end());
}

void Routines::Clear() {
    auto tasks = std::move(tasks_);
    tasks_.clear();
    for (auto& t : tasks) {
        t->done = true;
        // Waiters and child point at each other through shared pointers; dropping both breaks the
        // cycle, and no waiter is resumed.
        t->waiters.clear();
        t->child.reset();
        if (t->h) t->h.destroy();
        t->h = {};
    }
}

}  // namespace eng
