// Pointer dispatch: which collider takes a press, and where drags and the release go.
#include "physics_fixture.h"

using namespace physics_test;

namespace {

// Records the pointer callbacks its object receives, as "name:down" and so on.
struct PointerLog : Component {
    // Points at the fixture's log, which the component does not own. It has to be set before the
    // first press, since the three callbacks write through it directly.
    std::vector<std::string>* out = nullptr;
    void OnPointerDown() override { out->push_back(object()->name + ":down"); }
    void OnPointerDrag() override { out->push_back(object()->name + ":drag"); }
    void OnPointerUp() override { out->push_back(object()->name + ":up"); }
};

// All targets of a test append to the one log, so an expected list checks the order of calls
// across objects as well as who was called.
struct DispatchFixture : PhysicsFixture {
    std::vector<std::string> log;
    Object* Target(const std::string& name, Vec3 pos, Vec2 size = {1, 1}) {
        Object* o = Box(name, pos, size);
        o->AddComponent<PointerLog>()->out = &log;
        return o;
    }
    // A tap at a world point; returns what was logged over the two frames.
    std::vector<std::string> Tap(Vec2 w) {
        // Clearing first makes each result stand alone, so a test can tap several times and
        // compare every result with a full list.
        log.clear();
        input.FeedTap(0, Screen(w));
        // The two frames cover both the press and the release; the expected lists hold a down and
        // an up with no drag between them.
        Frame(2);
        return log;
    }
    using Log = std::vector<std::string>;
};

}  // namespace

TEST_F(DispatchFixture, PressGoesToTheFrontMostColliderBySmallestZ) {
    Target("back", {0, 0, 1});
    Target("front", {0, 0, -1});
    Target("middle", {0, 0, 0});
    EXPECT_EQ(Tap({0, 0}), (Log{"front:down", "front:up"}));
    // Outside the front box only the wider one behind is hit.
    engine.FindRoot("back")->GetComponent<BoxCollider2D>()->Size = {4, 4};
    // Size 4 reaches 2 units each way from the centre, so 1.5 is inside, while the 1 x 1 boxes end
    // at 0.5. The tap at 3 is beyond all of them.
    EXPECT_EQ(Tap({1.5f, 1.5f}), (Log{"back:down", "back:up"}));
    EXPECT_EQ(Tap({3, 3}), Log{});
}

TEST_F(DispatchFixture, WorldZCountsTheParentChain) {
    Object* parent = engine.CreateObject("parent");
    parent->localPosition = {0, 0, -5};
    Target("root", {0, 0, -2});
    // By local z alone the root (-2) would win over the child (1); only the sum -5 + 1 = -4 puts
    // the child in front.
    Object* child = Box("child", {0, 0, 1}, {1, 1}, parent);  // world z -4
    child->AddComponent<PointerLog>()->out = &log;
    EXPECT_EQ(Tap({0, 0}), (Log{"child:down", "child:up"}));
}

TEST_F(DispatchFixture, DisabledOrInactiveCollidersLetThePressThrough) {
    Target("back", {0, 0, 0});
    Object* front = Target("front", {0, 0, -1});
    // Only the collider is switched off: the object and its PointerLog stay active, so the press
    // reaching "back" shows that the collider's own flag counts. SetActive below checks the
    // object's.
    front->GetComponent<BoxCollider2D>()->SetEnabled(false);
    EXPECT_EQ(Tap({0, 0}), (Log{"back:down", "back:up"}));
    front->GetComponent<BoxCollider2D>()->SetEnabled(true);
    EXPECT_EQ(Tap({0, 0}), (Log{"front:down", "front:up"}));
    front->SetActive(false);
    EXPECT_EQ(Tap({0, 0}), (Log{"back:down", "back:up"}));
}

TEST_F(DispatchFixture, EqualDepthGoesToTheNewestObject) {
    Target("older", {0, 0, 0});
    // The boxes cover x from -0.5 to 0.5 and from -0.3 to 0.7, so the tap at 0.1 lies in both and
    // depth cannot decide.
    Target("newer", {0.2f, 0, 0});
    EXPECT_EQ(Tap({0.1f, 0}), (Log{"newer:down", "newer:up"}));
}

TEST_F(DispatchFixture, TriggersTakePressesButEdgesDoNot) {
    Target("solid", {0, 0, 0});
    Object* trigger = Target("trigger", {0, 0, -1});
    trigger->GetComponent<BoxCollider2D>()->IsTrigger = true;
    Object* edge = engine.CreateObject("edge");
    // At z -2 the edge is the nearest of the three and its line runs through the tapped point, so
    // the trigger winning at -1 shows that edges are passed over, not beaten on depth.
    edge->localPosition = {0, 0, -2};
    edge->AddComponent<EdgeCollider2D>()->Points = {{-1, 0}, {1, 0}};
    edge->AddComponent<PointerLog>()->out = &log;
    EXPECT_EQ(Tap({0, 0}), (Log{"trigger:down", "trigger:up"}));
}

TEST_F(DispatchFixture, DragAndReleaseGoToTheObjectThatTookThePress) {
    Target("a", {0, 0, 0});
    Target("b", {3, 0, -1});
    Down({0, 0});
    Frame();
    EXPECT_EQ(log, (Log{"a:down"}));
    Move({3, 0});  // over b now, which is in front
    Frame();
    // No new Move comes before this frame, yet a second drag is expected: drags are sent for each
    // held frame, not for each movement.
    Frame();
    Up({3, 0});
    Frame();
    EXPECT_EQ(log, (Log{"a:down", "a:drag", "a:drag", "a:up"}));
    Frame(3);
    EXPECT_EQ(log.size(), 4u);
}

TEST_F(DispatchFixture, APressOnNothingSendsNothingUntilTheNextPress) {
    Target("a", {0, 0, 0});
    Down({3, 3});
    Frame();
    Move({0, 0});  // sliding onto a collider is no press
    Frame(2);
    Up({0, 0});
    Frame();
    // The release lands on the collider too, but no object took the press, so there is none to
    // send the up to.
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(Tap({0, 0}), (Log{"a:down", "a:up"}));
}

TEST_F(DispatchFixture, EveryActiveEnabledComponentOfTheObjectIsCalled) {
    Object* a = Target("a", {0, 0, 0});
    auto* second = a->AddComponent<PointerLog>();
    second->out = &log;
    auto* off = a->AddComponent<PointerLog>();
    off->out = &log;
    // Still attached and with its log set, so only the disabled state keeps it quiet: two of the
    // three logs answer, and both get the down before either gets the up.
    off->SetEnabled(false);
    EXPECT_EQ(Tap({0, 0}), (Log{"a:down", "a:down", "a:up", "a:up"}));
}

TEST_F(DispatchFixture, ADestroyedObjectGetsNothingMore) {
    Object* a = Target("a", {0, 0, 0});
    Down({0, 0});
    // One frame for the down and one for a drag, so the object is holding the press when it is
    // destroyed.
    Frame(2);
    EXPECT_EQ(log, (Log{"a:down", "a:drag"}));
    EXPECT_EQ(physics.PressedObject(), a);
    a->Destroy();  // takes effect at the end of the next frame; no callbacks from now on
    Frame();
    EXPECT_EQ(physics.PressedObject(), nullptr);
    Up({0, 0});
    Frame(2);
    EXPECT_EQ(log, (Log{"a:down", "a:drag"}));
}

TEST_F(DispatchFixture, HandlerThatDestroysItsObjectOnPressIsSafe) {
    struct SelfDestruct : Component {
        void OnPointerDown() override { object()->Destroy(); }
    };
    Object* a = Target("a", {0, 0, 0});
    // Target has already attached a PointerLog, so the object has two press handlers. The down is
    // still logged, but no drag or up may follow it.
    a->AddComponent<SelfDestruct>();
    Down({0, 0});
    Frame(3);
    Up({0, 0});
    Frame(2);
    EXPECT_EQ(log, (Log{"a:down"}));
    EXPECT_EQ(engine.FindRoot("a"), nullptr);
}

TEST_F(DispatchFixture, ColliderMovedByCodeTakesThePressWhereItIsNow) {
    Object* a = Target("a", {0, 0, 0});
    // This frame runs with the box at the origin, so a collider position kept from it would show
    // up as a hit on the first tap.
    Frame();
    a->localPosition = {2, 1, 0};  // as a tween would, between physics steps
    EXPECT_EQ(Tap({0, 0}), Log{});
    EXPECT_EQ(Tap({2, 1}), (Log{"a:down", "a:up"}));
}
