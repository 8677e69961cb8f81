// A headless engine with the tween module, stepped at a fixed 1/60 s.
#pragma once
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/tween/tweens.h"

namespace tween_test {

constexpr float kFrame = 1.0f / 60.0f;

inline eng::EngineConfig Quiet() {
    eng::EngineConfig c;
    c.echoLog = false;
    return c;
}

class TweenTest : public ::testing::Test {
protected:
    TweenTest() : engine(Quiet()) { engine.AddModule<eng::Tweens>(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(kFrame);
    }
    eng::Tweens& tweens() { return *engine.Module<eng::Tweens>(); }
    eng::Engine engine;
};

}  // namespace tween_test
