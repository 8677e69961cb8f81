/*
 * Checks object lifetime, activation, transforms, random numbers and log lines on a small engine.
 * Components count their callbacks, and the tests step the engine by hand and compare the counts
 * between steps. Destroy is deferred: an object stays usable until the end of the frame, so a
 * result that must outlive its component is written to a variable owned by the test.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"

using namespace eng;

namespace {

EngineConfig Quiet() {
    EngineConfig c;
    c.echoLog = false;
    return c;
}

struct Counter : Component {
    int awake = 0, enable = 0, disable = 0, start = 0, update = 0, destroy = 0;
    // Points at a counter outside the component, which can still be read after the component has
    // been freed.
    int* destroyedFlag = nullptr;
    void Awake() override { ++awake; }
    void OnEnable() override { ++enable; }
    void OnDisable() override { ++disable; }
    void Start() override { ++start; }
    void Update() override { ++update; }
    void OnDestroy() override {
        ++destroy;
        if (destroyedFlag) ++*destroyedFlag;
    }
};

// Destroys another object from its Update and records whether it was still there.
struct Destroyer : Component {
    Object* victim = nullptr;
    bool sawVictimAfterDestroy = false;
    void Update() override {
        if (!victim) return;
        victim->Destroy();
        // Find with an empty path returns the object itself, so this shows that the victim still
        // answers calls and keeps its name.
        sawVictimAfterDestroy = victim->Find("") == victim && victim->name == "Old";
        // The pointer dangles after this frame, so it is dropped before the next Update.
        victim = nullptr;
    }
};

}  // namespace

TEST(Objects, DestructionWaitsForTheEndOfTheFrame) {
    Engine e(Quiet());
    Object* old = e.CreateObject("Old");
    Object* child = e.CreateObject("Child", old);
    int destroyed = 0;
    auto* c = child->AddComponent<Counter>();
    c->destroyedFlag = &destroyed;
    auto* d = e.CreateObject("Sequencer")->AddComponent<Destroyer>();
    d->victim = old;
    // Something created in the same frame sees the old object alongside itself.
    bool bothExistedInRender = false;
    // The tween phase follows Update, so this looks after Destroy was called in the first frame.
    e.AddHook(Phase::Tweens, [&] {
        if (e.FrameCount() == 1) bothExistedInRender = e.FindRoot("Old") != nullptr;
    });
    e.Step(1 / 60.f);
    EXPECT_TRUE(d->sawVictimAfterDestroy);
    EXPECT_TRUE(bothExistedInRender);
    EXPECT_EQ(destroyed, 1);  // OnDestroy of the whole subtree ran at the end of the frame
    EXPECT_EQ(e.FindRoot("Old"), nullptr);
    EXPECT_EQ(e.ObjectCount(), 1u);
}

TEST(Objects, ActivationDrivesTheLifecycle) {
    Engine e(Quiet());
    Object* parent = e.CreateObject("P");
    parent->SetActive(false);
    Object* o = e.CreateObject("O", parent);
    auto* c = o->AddComponent<Counter>();
    EXPECT_EQ(c->awake, 0) << "no Awake while inactive in the hierarchy";
    e.Step(0.1f);
    EXPECT_EQ(c->update, 0);
    parent->SetActive(true);
    EXPECT_EQ(c->awake, 1);
    EXPECT_EQ(c->enable, 1);
    e.Step(0.1f);
    EXPECT_EQ(c->start, 1);
    EXPECT_EQ(c->update, 1);
    parent->SetActive(false);
    EXPECT_EQ(c->disable, 1);
    e.Step(0.1f);
    EXPECT_EQ(c->update, 1);
    // Disabled while its object is inactive, so the activation that follows must not call
    // OnEnable; SetEnabled(true) does, and Start is not repeated.
    c->SetEnabled(false);
    parent->SetActive(true);
    EXPECT_EQ(c->enable, 1) << "a disabled component is not re-enabled by activation";
    c->SetEnabled(true);
    EXPECT_EQ(c->enable, 2);
    e.Step(0.1f);
    EXPECT_EQ(c->start, 1);
    EXPECT_EQ(c->update, 2);
}

TEST(Objects, WorldTransformFollowsTheParentChain) {
    Engine e(Quiet());
    Object* p = e.CreateObject("P");
    p->localPosition = {1, 2, 3};
    p->localRotation = 90;
    p->localScale = {2, 2};
    Object* c = e.CreateObject("C", p);
    c->localPosition = {1, 0, -1};
    // Scale, then rotation, then offset: (1, 0) doubles to (2, 0), turns by 90 degrees to (0, 2)
    // and moves by (1, 2) to (1, 4). Depth only adds: 3 - 1 = 2.
    Vec3 w = c->Position();
    EXPECT_NEAR(w.x, 1, 1e-5);
    EXPECT_NEAR(w.y, 4, 1e-5);
    EXPECT_NEAR(w.z, 2, 1e-5);
    EXPECT_NEAR(c->Rotation(), 90, 1e-5);
    c->SetPosition(Vec3{0, 0, 0});
    EXPECT_NEAR(c->Position().x, 0, 1e-5);
    EXPECT_NEAR(c->Position().y, 0, 1e-5);
    EXPECT_NEAR(c->Position().z, 0, 1e-5);
    // Re-parenting keeps the world pose by default.
    Object* q = e.CreateObject("Q");
    q->localPosition = {-5, 0, 0};
    // Q has no rotation or scale of its own, so the child must take on the 90 degrees and the
    // scale of 2 itself.
    c->SetParent(q);
    EXPECT_NEAR(c->Position().x, 0, 1e-5);
    EXPECT_NEAR(c->Position().y, 0, 1e-5);
    EXPECT_NEAR(c->Rotation(), 90, 1e-4);
    EXPECT_NEAR(c->LossyScale().x, 2, 1e-5);
    EXPECT_EQ(q->Find("C"), c);
    EXPECT_EQ(p->ChildCount(), 0u);
}

TEST(Random, SameSeedSameSequenceAndRangesKeepTheirEnds) {
    Random a(5), b(5);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(a.Next(), b.Next());
    Random r(1);
    bool sawLow = false;
    for (int i = 0; i < 2000; ++i) {
        int v = r.Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3) << "the top of an integer range is excluded";
        sawLow |= v == 0;
        float f = r.Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_TRUE(sawLow);
    // An empty range returns its lower end.
    EXPECT_EQ(r.Range(4, 4), 4);
    EXPECT_FLOAT_EQ(r.Range(2.0f, 2.0f), 2.0f);
}

TEST(Log, LinesCarryGameTimeAndErrorsAreMarked) {
    EngineConfig c = Quiet();
    c.logTime = true;
    Engine e(c);
    // 0.5 and 0.25 add up exactly in binary, so the time prints as 0.750 without rounding noise.
    e.Step(0.5f);
    e.Step(0.25f);
    e.Log("hello");
    e.LogError("broken");
    ASSERT_EQ(e.LogLines().size(), 2u);
    EXPECT_EQ(e.LogLines()[0], "[0.750] hello");
    EXPECT_EQ(e.LogLines()[1], "[0.750] ERROR: broken");
}
