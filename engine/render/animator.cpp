/*
 * Plays sprite animations as a state machine. An update takes at most one transition driven by the
 * named bools, adds the elapsed time to the current state and shows the frame now due on the
 * object's SpriteRenderer. Transitions, Next links and Play all change state through Enter, which
 * restarts time and frame. A negative current_ means no state has been entered.
 */
#include "engine/render/animator.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/render/sprite_renderer.h"

namespace eng {

namespace {

// Lives as long as the program, so CurrentStateName can return a reference to it.
const std::string kNoState;

bool FromAny(const std::string& from) { return from.empty() || from == "Any"; }

}  // namespace

void Animator::Awake() {
    target_ = GetComponent<SpriteRenderer>();
    if (!states.empty()) Begin();
}

void Animator::Begin() {
    // Content mistakes show once, with the object's name, instead of silently doing nothing.
    if (!checked_) Check();
    checked_ = true;
    // An empty or unknown default falls back to the first state.
    int start = defaultState.empty() ? 0 : FindState(defaultState);
    if (start < 0) start = 0;
    if (!states.empty()) Enter(start);
}

// Only logs; playback copes by skipping unknown targets and holding the first frame when FrameRate
// is not above 0.
void Animator::Check() const {
    const std::string who = "Animator on " + object()->name + ": ";
    for (const auto& t : transitions) {
        if (!FromAny(t.From) && FindState(t.From) < 0) engine().LogError(who + "transition from unknown state \"" + t.From + "\"");
        if (FindState(t.To) < 0) engine().LogError(who + "transition to unknown state \"" + t.To + "\"");
    }
    for (const auto& s : states) {
        if (!s.Next.empty() && FindState(s.Next) < 0)
            engine().LogError(who + "state \"" + s.Name + "\" moves on to unknown state \"" + s.Next + "\"");
        if (s.FrameRate <= 0) engine().LogError(who + "state \"" + s.Name + "\" needs a FrameRate above 0");
    }
    if (!defaultState.empty() && FindState(defaultState) < 0)
        engine().LogError(who + "unknown DefaultState \"" + defaultState + "\"");
}

void Animator::Update() { Advance(engine().DeltaTime()); }

int Animator::FindState(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].Name == name) return int(i);
    return -1;
}

void Animator::Enter(int state) {
    current_ = state;
    frame_ = 0;
    stateTime_ = 0;
    ApplyFrame();
}

void Animator::ApplyFrame() {
    if (current_ < 0) return;
    // Looks again in case the renderer was added after Awake.
    if (!target_) target_ = GetComponent<SpriteRenderer>();
    const AnimatorState& s = states[size_t(current_)];
    if (target_ && !s.Frames.empty()) target_->sprite = s.Frames[size_t(frame_)];
}

bool Animator::TakeTransition() {
    for (const auto& t : transitions) {
        // A transition from any state does not fire into the state already playing; otherwise it
        // would restart that state on every update while its bool holds.
        bool applies = FromAny(t.From) ? (current_ < 0 || states[size_t(current_)].Name != t.To)
                                       : (current_ >= 0 && states[size_t(current_)].Name == t.From);
        // List order is priority. A bool never set reads as false, so a transition waiting for
        // false can fire without any SetBool.
        if (!applies || GetBool(t.Bool) != t.Value) continue;
        int to = FindState(t.To);
        if (to < 0) continue;
        Enter(to);
        return true;
    }
    return false;
}

void Animator::Advance(float dt) {
    if (current_ < 0 && !states.empty()) Begin();  // states given in code after Awake
    if (current_ < 0) return;
    TakeTransition();
    // Taken after TakeTransition, which may have changed current_.
    const AnimatorState& s = states[size_t(current_)];
    stateTime_ += dt * speed;
    int count = int(s.Frames.size());
    if (count == 0 || s.FrameRate <= 0) return;
    // The small addition absorbs rounding in the summed time: 2.99999 counts as frame 3 instead of
    // showing frame 2 for longer.
    int index = int(std::floor(stateTime_ * s.FrameRate + 1e-4f));
    if (s.Loop) {
        index %= count;
    } else if (index >= count) {
        // Done once the last frame has had its time.
        if (!s.Next.empty()) {
            int next = FindState(s.Next);
            // A state whose Next is itself holds its last frame rather than restarting.
            if (next >= 0 && next != current_) {
                Enter(next);
                return;
            }
        }
        index = count - 1;
    }
    // The sprite is written only when the frame changes.
    if (index != frame_) {
        frame_ = index;
        ApplyFrame();
    }
}

void Animator::SetBool(std::string_view name, bool value) {
    for (auto& b : bools)
        if (b.Name == name) {
            b.Value = value;
            return;
        }
    bools.push_back({std::string(name), value});
}

bool Animator::GetBool(std::string_view name) const {
    for (const auto& b : bools)
        if (b.Name == name) return b.Value;
    return false;
}

const std::string& Animator::CurrentStateName(int layer) const {
    if (layer != 0 || current_ < 0) return kNoState;
    return states[size_t(current_)].Name;
}

// Restarts the state even if it is already playing; an unknown name changes nothing. Transitions
// still apply at the next update and may leave the state at once.
bool Animator::Play(std::string_view state) {
    int i = FindState(state);
    if (i < 0) return false;
    Enter(i);
    return true;
}

ENG_REGISTER_COMPONENT(Animator)

}  // namespace eng
