// The tween module: owns and advances every tween of an engine.
//
//   engine.AddModule<eng::Tweens>();
// registers a tweens-phase hook that advances all tweens by the frame's game time, and a destroy
// hook that kills (without completing) the tweens of each destroyed object. The builder functions
// in eng::tw add the module themselves if it is missing. Including this header gives the whole
// tween library.
#pragma once
#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/tween/ease.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"
#include "engine/tween/value_tweens.h"

namespace eng {

class Engine;

class Tweens {
public:
    explicit Tweens(Engine& engine);
    ~Tweens();
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    // The engine's module, added on first use.
    static Tweens& Of(Engine& engine);

    // Starts a tween over a driver; it first moves in the next tweens phase.
    tw::Tween Add(Object* owner, std::unique_ptr<tw::TweenDriver> driver, float duration);
    // Advances every tween by dt seconds (the tweens phase calls this with the frame's delta).
    void Advance(float dt);

    void KillAll(const Object* owner, bool complete = false);
    void PauseAll(const Object* owner);
    void ResumeAll(const Object* owner);
    bool IsTweening(const Object* owner, bool playingOnly = false) const;
    // Active tweens, paused included.
    size_t Count() const;

    // Used by the handle.
    void Kill(tw::TweenState& s, bool complete);

private:
    void Step(tw::TweenState& s, double dt);
    void Begin(tw::TweenState& s);
    void Write(tw::TweenState& s, float fraction);
    void Finish(tw::TweenState& s);
    void Retire(tw::TweenState& s);
    void WakeKilled();
    void Compact();

    Engine& engine_;
    std::vector<std::shared_ptr<tw::TweenState>> tweens_;
    std::unordered_map<const Object*, int> liveByOwner_;
    std::vector<std::shared_ptr<RoutineTask>> pendingWakes_;
    bool advancing_ = false;
};

}  // namespace eng
