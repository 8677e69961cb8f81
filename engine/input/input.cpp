/*
 * Turns queued input events into one steady state per frame. The Input-phase hook runs the
 * feeders, clears the last frame's edges and ended touches, applies the waiting events and then
 * derives the pointer from the touches. The order matters: feeders must fill the queue before it
 * is applied, and the pointer needs the touch phases already settled. An event that would hide an
 * edge not yet seen for a frame is put back for the next one.
 */
#include "engine/input/input.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace eng {

Input::Input(Engine& engine) : engine_(engine) {
    engine_.AddHook(Phase::Input, [this] {
        for (size_t i = 0; i < feeders_.size(); ++i) feeders_[i]();
        BeginFrame();
        ApplyQueue();
        DerivePointer();
        // This runs after ApplyQueue, so the newest rate covers the whole step: a rate of 2 over a
        // step of 0.02 adds 0.04 to the angle.
        gyroAttitude_ += gyroRate_ * engine_.DeltaTime();
    }, true);
}

Input::~Input() = default;

Vec3 Input::Acceleration() const {
    // The getter is const, but it stamps the mutable frame number that LastTiltRead reports.
    lastTiltRead_ = engine_.FrameCount();
    return accel_;
}

Vec3 Input::GyroRotationRate() const {
    lastGyroRead_ = engine_.FrameCount();
    return gyroRate_;
}

Vec3 Input::GyroAttitude() const {
    // Reading the attitude counts as a gyroscope read too, so LastGyroRead covers code that never
    // asks for the rate.
    lastGyroRead_ = engine_.FrameCount();
    return gyroAttitude_;
}

Vec2 Input::PointerWorldPosition() const { return engine_.screen.ScreenToWorld(pointerPos_); }

bool Input::GetPointerButton(int button) const {
    if (button == kSecondaryButton) return secondary_.held;
    // A negative pointerFinger_ means that no finger drives the pointer.
    if (button != kPrimaryButton || pointerFinger_ < 0) return false;
    // An ended touch is still in the list during its last frame, so its phase decides: the button
    // already reads as not held in the frame where its up edge shows.
    for (const Touch& t : touches_)
        if (t.fingerId == pointerFinger_) return t.phase != TouchPhase::Ended;
    return false;
}

bool Input::GetPointerButtonDown(int button) const {
    if (button == kSecondaryButton) return secondary_.down;
    return button == kPrimaryButton && pointerDown_;
}

bool Input::GetPointerButtonUp(int button) const {
    if (button == kSecondaryButton) return secondary_.up;
    return button == kPrimaryButton && pointerUp_;
}

namespace {
// Guards the indexing of keys_. The feed methods use it as well, which is why Apply can index
// keys_ with a queued id without checking again.
bool ValidKey(Key k) { return k > Key::None && k < Key::kCount; }
}  // namespace

bool Input::GetKey(Key key) const { return ValidKey(key) && keys_[int(key)].held; }
bool Input::GetKeyDown(Key key) const { return ValidKey(key) && keys_[int(key)].down; }
bool Input::GetKeyUp(Key key) const { return ValidKey(key) && keys_[int(key)].up; }

bool Input::AnyKeyDown() const {
    if (pointerDown_ || secondary_.down) return true;
    return std::any_of(std::begin(keys_), std::end(keys_), [](const Button& b) { return b.down; });
}

void Input::FeedTouchDown(int fingerId, Vec2 p) { queue_.push_back({EventKind::Down, fingerId, Vec3(p)}); }
void Input::FeedTouchMove(int fingerId, Vec2 p) { queue_.push_back({EventKind::Move, fingerId, Vec3(p)}); }
void Input::FeedTouchUp(int fingerId, Vec2 p) { queue_.push_back({EventKind::Up, fingerId, Vec3(p)}); }

void Input::FeedTap(int fingerId, Vec2 p) {
    FeedTouchDown(fingerId, p);
    FeedTouchUp(fingerId, p);
}

void Input::FeedKeyDown(Key key) {
    if (ValidKey(key)) queue_.push_back({EventKind::KeyDown, int(key), {}});
}

void Input::FeedKeyUp(Key key) {
    if (ValidKey(key)) queue_.push_back({EventKind::KeyUp, int(key), {}});
}

// The id carries the pressed state here, not an identity; ApplyQueue and Apply both allow for
// that.
void Input::FeedSecondaryButton(bool down) { queue_.push_back({EventKind::Secondary, down ? 1 : 0, {}}); }
void Input::FeedPointerPosition(Vec2 p) { queue_.push_back({EventKind::Hover, 0, Vec3(p)}); }
void Input::SetAcceleration(Vec3 a) { queue_.push_back({EventKind::Accel, 0, a}); }
void Input::SetGyroRotationRate(Vec3 r) { queue_.push_back({EventKind::Gyro, 0, r}); }

// The result points into touches_, so it must not be kept across a push_back or erase on that
// list.
Touch* Input::FindTouch(int fingerId) {
    for (Touch& t : touches_)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

void Input::BeginFrame() {
    // Ended touches go at the start of the following frame, which gives readers one full frame to
    // see them. This also frees the finger id for a new press.
    touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                  [](const Touch& t) { return t.phase == TouchPhase::Ended; }),
                   touches_.end());
    // Apply adds to deltaPosition, so it has to start from zero each frame.
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    for (Button& b : keys_) b.down = b.up = false;
    secondary_.down = secondary_.up = false;
    pointerDown_ = pointerUp_ = false;
    // The pointer is released only once its touch has left the list, so DerivePointer can still
    // report the up edge in the frame before.
    if (pointerFinger_ >= 0 && !FindTouch(pointerFinger_)) pointerFinger_ = -1;
}

void Input::ApplyQueue() {
    std::vector<Event> pending;
    // Events left over from the last frame are older than those in queue_, so they go first.
    pending.swap(deferred_);
    pending.insert(pending.end(), queue_.begin(), queue_.end());
    queue_.clear();
    // Once one event of a finger or key waits for the next frame, the later ones wait too, so that
    // their order is kept.
    std::vector<int> heldFingers, heldButtons;
    auto contains = [](const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); };
    for (const Event& e : pending) {
        bool finger = e.kind == EventKind::Down || e.kind == EventKind::Move || e.kind == EventKind::Up;
        bool button = e.kind == EventKind::KeyDown || e.kind == EventKind::KeyUp || e.kind == EventKind::Secondary;
        // The secondary button's id is 1 or 0 for press or release, so both map to -1 to share one
        // hold. Valid keys are above Key::None and do not share that entry as long as their values
        // are not negative.
        int buttonId = e.kind == EventKind::Secondary ? -1 : e.id;
        // The held checks come before Apply, so a later event cannot overtake a waiting one. Two
        // taps of one finger fed together take four frames: the first up waits for frame 2, the
        // second down for frame 3 because the touch has only just ended, and the second up for
        // frame 4.
        if ((finger && contains(heldFingers, e.id)) || (button && contains(heldButtons, buttonId)) || !Apply(e)) {
            deferred_.push_back(e);
            if (finger) heldFingers.push_back(e.id);
            if (button) heldButtons.push_back(buttonId);
        }
    }
}

// Returns false, leaving the button untouched, when the opposite edge already shows this frame.
// Repeated presses and releases of a button that is not held return true, so they are dropped and
// not deferred.
bool Input::ApplyButton(Button& b, bool press) {
    if (press) {
        if (b.held) return true;  // a repeat
        if (b.up) return false;   // released this frame: the new press shows next frame
        b.held = b.down = true;
    } else {
        if (!b.held) return true;
        if (b.down) return false;  // pressed this frame: the release shows next frame
        b.held = false;
        b.up = true;
    }
    return true;
}

bool Input::Apply(const Event& e) {
    Vec2 p = e.value.xy();
    Touch* t = nullptr;
    switch (e.kind) {
        case EventKind::Down:
            t = FindTouch(e.id);
            if (!t) {
                touches_.push_back({e.id, p, {}, TouchPhase::Began});
                return true;
            }
            if (t->phase == TouchPhase::Ended) return false;
            [[fallthrough]];  // a second down of a finger already down is a move
        case EventKind::Move:
            if (!t) t = FindTouch(e.id);
            if (!t) return true;  // a move of no finger
            if (t->phase == TouchPhase::Ended) return false;
            // Several moves can arrive in one frame, so they add up: from x 10 to 13 and then to
            // 20 gives 3 + 7 = 10.
            t->deltaPosition += p - t->position;
            t->position = p;
            // Only a stationary touch turns into Moved. One that began this frame stays Began even
            // if it also moves, so the press is not lost.
            if (t->phase == TouchPhase::Stationary && !(t->deltaPosition == Vec2{})) t->phase = TouchPhase::Moved;
            return true;
        case EventKind::Up:
            t = FindTouch(e.id);
            // A release with no live touch counts as applied; deferring it would make it wait for
            // no purpose.
            if (!t || t->phase == TouchPhase::Ended) return true;
            // The touch has to read Began for a whole frame first. BeginFrame then makes it
            // Stationary and the deferred release goes through.
            if (t->phase == TouchPhase::Began) return false;
            t->deltaPosition += p - t->position;
            t->position = p;
            t->phase = TouchPhase::Ended;
            return true;
        case EventKind::KeyDown: return ApplyButton(keys_[e.id], true);
        case EventKind::KeyUp: return ApplyButton(keys_[e.id], false);
        case EventKind::Secondary: return ApplyButton(secondary_, e.id != 0);
        case EventKind::Hover:
            // A hover position must not pull the pointer away from the finger that drives it.
            if (pointerFinger_ < 0) pointerPos_ = p;
            return true;
        case EventKind::Accel: accel_ = e.value; return true;
        case EventKind::Gyro: gyroRate_ = e.value; return true;
    }
    return true;
}

// Once a finger has the pointer, other fingers are ignored until its touch is gone. Only a touch
// in its Began frame can take over, so a finger that went down while another held the pointer does
// not inherit it later.
void Input::DerivePointer() {
    if (pointerFinger_ >= 0) {
        if (Touch* t = FindTouch(pointerFinger_)) {
            pointerPos_ = t->position;
            pointerUp_ = t->phase == TouchPhase::Ended;
        }
        return;
    }
    for (const Touch& t : touches_)
        if (t.phase == TouchPhase::Began) {
            pointerFinger_ = t.fingerId;
            pointerDown_ = true;
            pointerPos_ = t.position;
            return;
        }
}

}  // namespace eng
