// Timed sequences as C++20 coroutines.
//
// A function returning `Routine` is a sequence. Calling it creates the sequence but runs nothing; a
// dropped unstarted Routine frees its frame and has no effect. `Component::StartRoutine` makes the
// component its owner and runs it at once up to its first wait; it stops when the owner's object is
// destroyed or when stopped by hand. Inside a sequence:
//   co_await WaitSeconds(s);   // until game time has advanced by s (resumed in the routines phase)
//   co_await NextFrame();      // the next frame's routines phase
//   co_await EndOfFrame();     // this frame's end-of-frame phase
//   co_await OtherRoutine();   // run another sequence under the same owner and wait for it
//   co_await handle;           // wait until an already started sequence has finished
// Resume order within a phase is the order in which sequences were started.
// A member coroutine of a component is tied to that component: it stops when either its owner (the
// component that started it) or that component is destroyed, and a sequence that awaited it resumes in
// the next frame. Stopping a sequence stops the sequence it awaits, down the whole chain.
// Never write a coroutine lambda with captures: the lambda object dies before the frame does. Use
// member functions or free functions taking their arguments by value.
#pragma once
#include <coroutine>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/ref.h"

namespace eng {

class Component;
class Routines;
struct RoutineTask;

class Routine {
public:
    struct promise_type {
        RoutineTask* task = nullptr;
        RefKey bound;  // the component whose member this coroutine is, if any
        const Component* boundPtr = nullptr;
        promise_type() = default;
        // C++ hands a member coroutine's promise the object it was called on first; only a
        // component binds (the overloads of Bind pick that, without a check that would need the
        // class complete while its own member is being compiled).
        template <class Self, class... A>
        explicit promise_type(Self& self, A&...) {
            Bind(&self);
        }
        void Bind(const Component* c) {
            boundPtr = c;
            bound = RefKeyOf(c);
        }
        void Bind(const void*) {}
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool Valid() const { return bool(h_); }
    Handle Release() { Handle h = h_; h_ = {}; return h; }

    // Awaiting a Routine starts it under the awaiting sequence's owner and waits for its end.
    bool await_ready() const noexcept { return !h_; }
    bool await_suspend(Handle awaiting);
    void await_resume() const noexcept {}

private:
    Handle h_;
};

enum class WaitKind { None, Seconds, Frame, EndOfFrame, Task, Forever };

// Scheduler entry of a started sequence. Shared with handles so that they can ask about it later.
struct RoutineTask : std::enable_shared_from_this<RoutineTask> {
    Routine::Handle h;
    Component* owner = nullptr;
    const Component* bound = nullptr;  // see promise_type::bound
    std::shared_ptr<RoutineTask> child;  // the sequence this one awaits, started by awaiting it
    uint64_t order = 0;
    WaitKind wait = WaitKind::None;
    double wakeTime = 0;
    int64_t wakeFrame = 0;
    bool done = false;
    bool running = false;
    bool killRequested = false;
    bool isInvoke = false;
    std::vector<std::shared_ptr<RoutineTask>> waiters;
};

// A started sequence, as returned by StartRoutine. Empty handles are finished ones.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineTask> t) : t_(std::move(t)) {}
    bool Running() const { return t_ && !t_->done; }
    void Stop();
    bool operator==(const RoutineHandle& o) const { return t_ == o.t_; }

    bool await_ready() const noexcept { return !Running(); }
    void await_suspend(Routine::Handle awaiting);
    void await_resume() const noexcept {}

private:
    std::shared_ptr<RoutineTask> t_;
};

struct WaitSeconds {
    double seconds;
    explicit WaitSeconds(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Until the waits' clock (Engine::ScaledTime, the game time while play runs at full speed) reaches t.
struct WaitUntil {
    double time;
    explicit WaitUntil(double t) : time(t) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// The scheduler, one per engine. The frame loop calls ResumeDue and ResumeEndOfFrame.
class Routines {
public:
    ~Routines();
    RoutineHandle Start(Component* owner, Routine r, bool isInvoke = false);
    // Stops every sequence of this owner (with invokes: only those; without: all but those).
    void StopOwnedBy(const Component* owner);
    void StopOwnedBy(const Component* owner, bool invokes);
    // The component is going: stops what it owns and every member sequence of it, whoever started it.
    void StopFor(const Component* c);
    void Stop(const std::shared_ptr<RoutineTask>& t);
    // Resumes a sequence parked on WaitKind::Task by an awaitable of another module (a tween that has
    // ended, ...). Does nothing if the sequence was stopped meanwhile or is not parked.
    void Wake(const std::shared_ptr<RoutineTask>& t);
    void ResumeDue(double now, int64_t frame);
    void ResumeEndOfFrame();
    void Clear();
    size_t Count() const;

private:
    friend class Routine;
    friend class RoutineHandle;
    std::shared_ptr<RoutineTask> Launch(Component* owner, Routine::Handle h, bool isInvoke);
    void Resume(const std::shared_ptr<RoutineTask>& t);
    void Finish(const std::shared_ptr<RoutineTask>& t);
    // The waiters of a stopped sequence go on in the next frame: what they waited for is over.
    void ReleaseWaiters(RoutineTask& t);
    void Compact();
    std::vector<std::shared_ptr<RoutineTask>> tasks_;
    uint64_t nextOrder_ = 1;
    bool dirty_ = false;
};

}  // namespace eng
