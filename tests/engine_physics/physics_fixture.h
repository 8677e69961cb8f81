// A headless engine with Input and Physics2D, and helpers to build colliders and press the pointer
// at world points.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"

namespace physics_test {

using namespace eng;

// Steps a small engine at a fixed rate and offers shorthands for placing boxes and feeding one
// finger. The pointer helpers take world points and convert them to pixels before feeding. They
// only queue the event, so a Frame must follow before its effect can be checked.
constexpr float kFrame = 1.0f / 60.0f;

inline EngineConfig Quiet() {
    EngineConfig c;
    c.echoLog = false;
    return c;
}

struct PhysicsFixture : ::testing::Test {
    Engine engine{Quiet()};
    Input& input = engine.AddModule<Input>();
    Physics2D& physics = engine.AddModule<Physics2D>();

    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) engine.Step(kFrame);
    }
    // Adding 0.5 rounds to the nearest whole frame, so 0.5 s gives 30 frames even if the division
    // lands just below.
    void Seconds(float s) { Frame(int(s / kFrame + 0.5f)); }
    Vec2 Screen(Vec2 world) const { return engine.screen.WorldToScreen(world); }
    void Down(Vec2 w) { input.FeedTouchDown(0, Screen(w)); }
    void Move(Vec2 w) { input.FeedTouchMove(0, Screen(w)); }
    void Up(Vec2 w) { input.FeedTouchUp(0, Screen(w)); }

    Object* Box(const std::string& name, Vec3 pos, Vec2 size = {1, 1}, Object* parent = nullptr) {
        Object* o = engine.CreateObject(name, parent);
        o->localPosition = pos;
        o->AddComponent<BoxCollider2D>()->Size = size;
        return o;
    }
};

}  // namespace physics_test
