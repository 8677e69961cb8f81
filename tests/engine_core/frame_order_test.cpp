/*
 * Pins down the order of component callbacks and engine phases within a frame. A recording
 * component and hooks on the tested phases append to one shared log, which is compared whole after
 * creation and after each of two steps. The second frame differs from the first because the
 * component has started by then.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"

using namespace eng;

namespace {

struct Recorder : Component {
    Recorder(std::vector<std::string>* out, std::string id) : out(out), id(std::move(id)) {}
    std::vector<std::string>* out;
    std::string id;
    void Awake() override { out->push_back(id + ":awake"); }
    void OnEnable() override { out->push_back(id + ":enable"); }
    void Start() override { out->push_back(id + ":start"); }
    void Update() override { out->push_back(id + ":update"); }
    void FixedUpdate() override { out->push_back(id + ":fixed"); }
    void OnDestroy() override { out->push_back(id + ":destroy"); }
};

EngineConfig Quiet() {
    EngineConfig c;
    c.echoLog = false;
    return c;
}

}  // namespace

TEST(Lifecycle, CallbacksRunInTheDocumentedOrder) {
    std::vector<std::string> log;  // outlives the engine, whose teardown still calls OnDestroy
    Engine e(Quiet());
    e.AddHook(Phase::Input, [&] { log.push_back("input"); });
    e.AddPhysicsHook([&](float) { log.push_back("physics"); });
    e.AddHook(Phase::Pointer, [&] { log.push_back("pointer"); });
    e.AddHook(Phase::Tweens, [&] { log.push_back("tweens"); });
    e.AddHook(Phase::Render, [&] { log.push_back("render"); });
    Object* o = e.CreateObject("A");
    o->Attach(std::make_unique<Recorder>(&log, "a"));
    EXPECT_EQ(log, (std::vector<std::string>{"a:awake", "a:enable"}));
    // Clearing between stages leaves each comparison with the entries of one frame.
    log.clear();
    // One physics entry is expected for a step of 0.02 s, so another step length may need another
    // list.
    e.Step(0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"input", "physics", "pointer", "a:start", "a:update", "tweens", "render"}));
    // FixedUpdate follows the physics step, but only for started components (a had not started yet).
    log.clear();
    e.Step(0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"input", "physics", "a:fixed", "pointer", "a:update", "tweens", "render"}));
}
