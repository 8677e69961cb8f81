// Animator: frame animations defined in content, driving the SpriteRenderer on its object.
//
// States have frames (sprites), a frame rate and a loop flag; a state that does not loop and has
// Next set moves on to it once its last frame has shown for a frame's time. Transitions switch
// from a state (or from any state, From "") to another when a bool parameter has a value. The
// first state, or DefaultState, plays on start. Content:
//   { "type": "Animator", "DefaultState": "Walk", "Bools": [{"Name": "Dead"}],
//     "States": [ {"Name": "Walk", "Frames": ["art/roach/walk1.svg", "art/roach/walk2.svg"], "FrameRate": 8},
//                 {"Name": "Dead", "Frames": ["art/roach/dead.svg"], "Loop": false} ],
//     "Transitions": [ {"From": "Walk", "To": "Dead", "Bool": "Dead"} ] }
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/sprite.h"

namespace eng {

class SpriteRenderer;

struct AnimatorState {
    std::string Name;
    std::vector<std::shared_ptr<Sprite>> Frames;
    float FrameRate = 12;
    bool Loop = true;
    std::string Next;  // for a state that does not loop: where to go when it is done
    template <class T>
    static void DeclareFields(Fields<T>& f) {
        f("Name", &T::Name)("Frames", &T::Frames)("FrameRate", &T::FrameRate, Range{0.01, 1000})("Loop", &T::Loop)("Next", &T::Next);
    }
};

struct AnimatorTransition {
    std::string From;  // "" or "Any": from every state
    std::string To;
    std::string Bool;
    bool Value = true;
    template <class T>
    static void DeclareFields(Fields<T>& f) {
        f("From", &T::From)("To", &T::To)("Bool", &T::Bool)("Value", &T::Value);
    }
};

struct AnimatorBool {
    std::string Name;
    bool Value = false;
    template <class T>
    static void DeclareFields(Fields<T>& f) {
        f("Name", &T::Name)("Value", &T::Value);
    }
};

class Animator : public Component {
public:
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::vector<AnimatorBool> bools;
    std::string defaultState;
    float speed = 1;

    template <class T>
    static void DeclareFields(Fields<T>& f) {
        f("States", &T::states)("Transitions", &T::transitions)("Bools", &T::bools)(
            "DefaultState", &T::defaultState)("Speed", &T::speed);
    }

    // Parameters. Setting an undeclared bool declares it; reading one gives false.
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    // The current state's name ("" before the first state or without states). Only layer 0.
    const std::string& CurrentStateName(int layer = 0) const;
    bool IsInState(std::string_view name) const { return CurrentStateName() == name; }
    // Jumps to a state by name at its first frame; false for an unknown name.
    bool Play(std::string_view state);
    // Seconds spent in the current state, and its frame index.
    float StateTime() const { return stateTime_; }
    int FrameIndex() const { return frame_; }
    // Advances by dt seconds (Update does this with the frame time).
    void Advance(float dt);

    void Awake() override;
    void Update() override;

private:
    void Begin();
    void Check() const;
    int FindState(std::string_view name) const;
    void Enter(int state);
    void ApplyFrame();
    bool TakeTransition();

    int current_ = -1;
    int frame_ = 0;
    float stateTime_ = 0;
    bool checked_ = false;
    SpriteRenderer* target_ = nullptr;
};

}  // namespace eng
