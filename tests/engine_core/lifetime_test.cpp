// Routines, references and hooks that cannot outlive what they point at.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/instanced.h"
#include "engine/core/ref.h"

using namespace eng;

namespace {

constexpr float kDt = 1.0f / 60.0f;

EngineConfig Quiet() {
    EngineConfig c;
    c.echoLog = false;
    return c;
}

// A text box stand-in: its member sequence touches its own fields after a wait.
struct Box : Component {
    std::vector<std::string>* log = nullptr;
    std::string typed;
    Routine TypeLater() {
        co_await WaitSeconds(0.5);
        typed += "x";  // a use after free if the box is gone
        log->push_back("typed");
    }
    // The name is taken by value, so the coroutine keeps its own copy across the wait; a reference
    // to the caller's temporary would dangle after the first suspension.
    Routine Step(std::string name, double s) {
        log->push_back(name + " begins");
        co_await WaitSeconds(s);
        log->push_back(name + " ends");
    }
};

struct Caller : Component {
    std::vector<std::string>* log = nullptr;
    Box* box = nullptr;
    Routine AwaitBox() {
        co_await box->TypeLater();
        log->push_back("caller goes on");
    }
    Routine Chain() {
        co_await box->Step("inner", 1.0);
        log->push_back("outer ends");
    }
};

struct Fixture {
    // Members are destroyed in reverse order, so log is gone before the engine's teardown; a
    // component here that logged from OnDestroy would need log declared first.
    Engine e{Quiet()};
    std::vector<std::string> log;
    Box* box = nullptr;
    Caller* caller = nullptr;
    Fixture() {
        box = e.CreateObject("Box")->AddComponent<Box>();
        caller = e.CreateObject("Caller")->AddComponent<Caller>();
        box->log = caller->log = &log;
        caller->box = box;
    }
    void Run(double seconds) {
        // Adding 0.5 rounds to the nearest frame: 0.2 / kDt comes out just under 12, and plain
        // truncation would run 11 steps.
        for (int i = 0; i < int(seconds / kDt + 0.5); ++i) e.Step(kDt);
    }
};

}  // namespace

// The caller starts the routine but the box owns it. The box goes after 0.2 s, inside the 0.5 s
// wait, and the zero count shows that the routine was removed rather than left waiting.
TEST(RoutineLifetime, AMemberRoutineStopsWithItsComponentWhoeverStartedIt) {
    Fixture f;
    f.caller->StartRoutine(f.box->TypeLater());
    f.Run(0.2);
    f.box->object()->Destroy();
    f.Run(1.0);
    EXPECT_TRUE(f.log.empty());
    EXPECT_EQ(f.e.routines().Count(), 0u);
}

// A waiter whose own component lives is released when the routine it awaits dies, so code after
// such a wait must not assume that the routine finished.
TEST(RoutineLifetime, AWaiterOfAMemberRoutineWhoseComponentDiesGoesOnNextFrame) {
    Fixture f;
    f.caller->StartRoutine(f.caller->AwaitBox());
    f.Run(0.2);
    f.box->object()->Destroy();
    f.e.Step(kDt);  // the box goes at the end of this frame
    EXPECT_TRUE(f.log.empty());
    f.e.Step(kDt);
    EXPECT_EQ(f.log, (std::vector<std::string>{"caller goes on"}));
}

TEST(RoutineLifetime, AMemberRoutineOfAComponentAlreadyGoneNeverRuns) {
    Fixture f;
    // Calling the member function runs none of its body; "late begins" would otherwise be in the
    // log already.
    Routine later = f.box->Step("late", 0.1);
    f.box->object()->Destroy();
    f.e.Step(kDt);
    RoutineHandle h = f.caller->StartRoutine(std::move(later));
    EXPECT_FALSE(h.Running());
    f.Run(0.5);
    EXPECT_TRUE(f.log.empty());
}

// At 0.3 s the inner routine is inside its 1 s wait. Two more seconds would bring "inner ends" and
// "outer ends" if the chain had survived the stop.
TEST(RoutineLifetime, StoppingARoutineStopsTheRoutineItAwaits) {
    Fixture f;
    RoutineHandle outer = f.caller->StartRoutine(f.caller->Chain());
    f.Run(0.3);
    outer.Stop();
    f.Run(2.0);
    EXPECT_EQ(f.log, (std::vector<std::string>{"inner begins"}));
    EXPECT_EQ(f.e.routines().Count(), 0u);
}

TEST(RoutineLifetime, DestroyingTheOwnerStopsTheWholeChain) {
    Fixture f;
    f.caller->StartRoutine(f.caller->Chain());
    f.Run(0.3);
    // The box stays alive, so the inner routine ends because its waiter is gone, not because its
    // own component is.
    f.caller->object()->Destroy();
    f.Run(2.0);
    EXPECT_EQ(f.log, (std::vector<std::string>{"inner begins"}));
    EXPECT_EQ(f.e.routines().Count(), 0u);
}

TEST(Refs, ReadNullOnceTheirTargetIsFreed) {
    Engine e(Quiet());
    Object* o = e.CreateObject("Roach");
    Box* b = o->AddComponent<Box>();
    Ref<Object> ro = o;
    Ref<Box> rb = b;
    Ref<Box> none;
    EXPECT_EQ(ro.Get(), o);
    EXPECT_EQ(rb.Get(), b);
    EXPECT_FALSE(none);
    o->Destroy();
    EXPECT_EQ(rb.Get(), b) << "destruction is deferred to the end of the frame";
    e.Step(kDt);
    EXPECT_EQ(ro.Get(), nullptr);
    EXPECT_EQ(rb.Get(), nullptr);
    // A new object may reuse the slot: the old reference still reads null.
    Object* other = e.CreateObject("Other");
    EXPECT_EQ(ro.Get(), nullptr);
    EXPECT_EQ(Ref<Object>(other).Get(), other);
}

TEST(Refs, AListDropsItsDeadEntries) {
    Engine e(Quiet());
    std::vector<Ref<Object>> list;
    for (int i = 0; i < 4; ++i) list.push_back(e.CreateObject(std::string("R").append(std::to_string(i))));
    list[1]->Destroy();
    list[3]->Destroy();
    // The references read null only once the frame has ended, so calling DropDead before this step
    // would keep all four.
    e.Step(kDt);
    DropDead(list);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->name, "R0");
    EXPECT_EQ(list[1]->name, "R2");
}

TEST(Refs, AReferenceKeptPastItsEngineReadsNull) {
    Ref<Object> kept;
    {
        Engine a(Quiet());
        kept = a.CreateObject("Old");
    }
    Engine b(Quiet());
    // New objects in another engine may land where the old one was; the kept reference must not
    // take one of them for its target.
    for (int i = 0; i < 8; ++i) b.CreateObject("New");
    EXPECT_EQ(kept.Get(), nullptr);
}

namespace {
// Instance is static and so shared by these tests, which rely on a holder going away with its
// engine.
struct Service : Instanced<Service> {
    int awakes = 0;
    int updates = 0;
    void Awake() override { ++awakes; }
    void Update() override { ++updates; }
};
struct Sniper : Instanced<Sniper, Component, InstanceRule::TakeOver> {};
}  // namespace

TEST(Instances, TheFirstCopyStaysAndASecondGetsNoCallbacks) {
    Engine e(Quiet());
    Service* first = e.CreateObject("A")->AddComponent<Service>();
    Service* second = e.CreateObject("B")->AddComponent<Service>();
    EXPECT_EQ(Service::Instance.Get(), first);
    e.Step(kDt);
    EXPECT_EQ(first->awakes, 1);
    EXPECT_EQ(first->updates, 1);
    EXPECT_EQ(e.FindRoot("B"), nullptr) << "the refused copy's object goes";
    (void)second;
    // The holder going frees the slot for the next copy, with no code of the holder's.
    first->object()->Destroy();
    e.Step(kDt);
    EXPECT_FALSE(Service::Instance);
    Service* third = e.CreateObject("C")->AddComponent<Service>();
    EXPECT_EQ(Service::Instance.Get(), third);
}

TEST(Instances, AHolderAlreadyLeavingCountsAsGone) {
    Engine e(Quiet());
    Service* old = e.CreateObject("Old")->AddComponent<Service>();
    old->object()->Destroy();  // the scene being replaced this frame
    Service* fresh = e.CreateObject("New")->AddComponent<Service>();
    EXPECT_EQ(Service::Instance.Get(), fresh);
    // This step really frees the old holder, which must not clear the slot that the new one has
    // taken.
    e.Step(kDt);
    EXPECT_EQ(Service::Instance.Get(), fresh);
    EXPECT_EQ(fresh->awakes, 1);
}

TEST(Instances, ATakeOverCopyReplacesTheHolder) {
    Engine e(Quiet());
    e.CreateObject("Old")->AddComponent<Sniper>();
    Sniper* fresh = e.CreateObject("New")->AddComponent<Sniper>();
    EXPECT_EQ(Sniper::Instance.Get(), fresh);
    e.Step(kDt);
    EXPECT_EQ(e.FindRoot("Old"), nullptr);
    EXPECT_NE(e.FindRoot("New"), nullptr);
}

TEST(Hooks, ARemovedHookIsNotCalledEvenFromInsideAHook) {
    Engine e(Quiet());
    int a = 0, b = 0;
    Engine::HookId second = 0;
    e.AddHook(Phase::Tweens, [&] {
        ++a;
        // The id is captured by reference, so it holds the real value by the time this runs. The
        // second step removes the same id again, which must do no harm.
        e.RemoveHook(second);
    });
    second = e.AddHook(Phase::Tweens, [&] { ++b; });
    e.Step(kDt);
    e.Step(kDt);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 0);
}
