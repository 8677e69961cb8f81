// Point and ray queries, and collider geometry: scale, rotation, offsets, concave polygons,
// degenerate shapes, and content registration.
#include "engine/content/fields.h"
#include "physics_fixture.h"

using namespace physics_test;

namespace {
using Hits = std::vector<Collider2D*>;
}  // namespace

TEST_F(PhysicsFixture, OverlapPointFollowsTransformChangesWithoutAStep) {
    Object* o = Box("card", {0, 0, 0});
    auto* box = o->GetComponent<BoxCollider2D>();
    EXPECT_EQ(physics.OverlapPoint({0.4f, 0.4f}), box);
    // Moved, turned and grown as a tween would between steps: the very next query sees it.
    o->localPosition = {3, 0, 0};
    EXPECT_EQ(physics.OverlapPoint({0, 0}), nullptr);
    EXPECT_EQ(physics.OverlapPoint({3.4f, 0}), box);
    o->localRotation = 45;
    EXPECT_EQ(physics.OverlapPoint({3, 0.65f}), box);  // a corner now points up
    EXPECT_EQ(physics.OverlapPoint({3.45f, 0.45f}), nullptr);
    o->localScale = {3, 1};
    EXPECT_EQ(physics.OverlapPoint({4, 1}), box);
    EXPECT_TRUE(box->OverlapPoint({4, 1}));
    EXPECT_FALSE(box->OverlapPoint({0, 0}));
}

TEST_F(PhysicsFixture, OverlapPointAllIsSortedFrontToBack) {
    auto* b = Box("b", {0, 0, 2})->GetComponent<BoxCollider2D>();
    auto* a = Box("a", {0, 0, -3})->GetComponent<BoxCollider2D>();
    auto* c1 = Box("c1", {0, 0, 5})->GetComponent<BoxCollider2D>();
    auto* c2 = Box("c2", {0, 0, 5})->GetComponent<BoxCollider2D>();
    Box("far", {9, 9, -10});
    EXPECT_EQ(physics.OverlapPointAll({0, 0}), (Hits{a, b, c2, c1}));
    EXPECT_EQ(physics.OverlapPoint({0, 0}), a);
    b->SetEnabled(false);
    EXPECT_EQ(physics.OverlapPointAll({0, 0}), (Hits{a, c2, c1}));
    EXPECT_FALSE(b->OverlapPoint({0, 0}));
}

TEST_F(PhysicsFixture, LayerMaskFilters) {
    Object* ui = Box("ui", {0, 0, -1});
    ui->layer = 5;
    auto* world = Box("world", {0, 0, 0})->GetComponent<BoxCollider2D>();
    EXPECT_EQ(physics.OverlapPoint({0, 0}, ~(1 << 5)), world);
    EXPECT_EQ(physics.OverlapPoint({0, 0}, 1 << 5), ui->GetComponent<BoxCollider2D>());
}

TEST_F(PhysicsFixture, CollidersFollowAScaledAndRotatedParent) {
    Object* parent = engine.CreateObject("parent");
    parent->localPosition = {1, 1, 0};
    parent->localScale = {2, 2};
    Object* child = Box("child", {1, 0, 0}, {1, 1}, parent);  // world centre (3, 1), 2 x 2
    auto* box = child->GetComponent<BoxCollider2D>();
    auto* circle = engine.CreateObject("ring", parent)->AddComponent<CircleCollider2D>();
    circle->Radius = 0.5f;
    circle->Offset = {0, -2};  // world centre (1, -3), radius 1
    struct Case {
        Vec2 p;
        Collider2D* hit;
    };
    for (const Case& c : {Case{{3.9f, 1.9f}, box}, Case{{4.1f, 1}, nullptr}, Case{{1, -3.95f}, circle},
                          Case{{1.8f, -2.4f}, circle}, Case{{1.8f, -2.2f}, nullptr}})
        EXPECT_EQ(physics.OverlapPoint(c.p), c.hit) << c.p.x << ", " << c.p.y;

    // Turn the parent a quarter: the child swings round to (1, 3).
    parent->localRotation = 90;
    EXPECT_EQ(physics.OverlapPoint({1, 3.9f}), box);
    EXPECT_EQ(physics.OverlapPoint({3, 1}), nullptr);
    // Squash it along its own x: the child box is now 1 wide (world y) and 2 tall (world x).
    parent->localScale = {1, 2};
    EXPECT_EQ(physics.OverlapPoint({1.9f, 2.4f}), box);
    EXPECT_EQ(physics.OverlapPoint({1, 2.6f}), nullptr);
    // Deactivating the parent takes its colliders out.
    parent->SetActive(false);
    EXPECT_EQ(physics.OverlapPoint({1.9f, 2.4f}), nullptr);
}

TEST_F(PhysicsFixture, ConcavePolygonsKeepTheirNotches) {
    // An L: the notch at the top right is empty.
    auto* poly = engine.CreateObject("L")->AddComponent<PolygonCollider2D>();
    poly->Points = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    poly->Offset = {-1, -1};
    EXPECT_EQ(physics.OverlapPoint({-0.5f, 0.5f}), poly);
    EXPECT_EQ(physics.OverlapPoint({0.5f, -0.5f}), poly);
    EXPECT_EQ(physics.OverlapPoint({0.5f, 0.5f}), nullptr);
    // Clockwise and with more than eight corners (a circle-like outline) works too.
    std::vector<Vec2> ring;
    for (int i = 11; i >= 0; --i) ring.push_back({std::cos(i * kPi / 6), std::sin(i * kPi / 6)});
    auto* round = engine.CreateObject("round")->AddComponent<PolygonCollider2D>();
    round->object()->localPosition = {5, 0, 0};
    round->Points = ring;
    EXPECT_EQ(physics.OverlapPoint({5.9f, 0}), round);
    EXPECT_EQ(physics.OverlapPoint({5, 0.95f}), round);
    EXPECT_EQ(physics.OverlapPoint({5.75f, 0.75f}), nullptr);
}

TEST_F(PhysicsFixture, DegenerateShapesHaveNoInsideAndDoNotBreakTheWorld) {
    // Box2D turns a polygon it cannot use into a 2 x 2 box; ours must stay empty instead.
    Box("flat", {0, 0, 0}, {0, 1});
    Object* squashed = Box("squashed", {0, 0, 0});
    squashed->localScale = {1, 0};
    auto* line = engine.CreateObject("line")->AddComponent<PolygonCollider2D>();
    line->Points = {{-1, -1}, {0, 0}, {1, 1}};
    auto* dot = engine.CreateObject("dot")->AddComponent<CircleCollider2D>();
    dot->Radius = 0;
    auto* edge = engine.CreateObject("edge")->AddComponent<EdgeCollider2D>();
    edge->Points = {{0, 0}, {0, 0}};
    EXPECT_EQ(physics.OverlapPoint({0.9f, 0.9f}), nullptr);
    EXPECT_EQ(physics.OverlapPoint({0, 0}), nullptr);
    Frame(10);  // stepping with all of them is fine
}

TEST_F(PhysicsFixture, RaycastHitsTheNearestAndTreatsZeroLengthAsAPointQuery) {
    auto* near = Box("near", {2, 0, 0})->GetComponent<BoxCollider2D>();
    Box("far", {5, 0, -1});
    RaycastHit2D hit = physics.Raycast({0, 0}, {1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, near);
    EXPECT_NEAR(hit.distance, 1.5f, 1e-4);
    EXPECT_NEAR(hit.point.x, 1.5f, 1e-4);
    EXPECT_NEAR(hit.normal.x, -1, 1e-4);
    EXPECT_FALSE(physics.Raycast({0, 0}, {1, 0}, 1.0f));  // too short
    EXPECT_FALSE(physics.Raycast({0, 0}, {0, 1}));
    // Zero direction: whatever lies at the point, front-most first.
    auto* front = Box("front", {2, 0, -2})->GetComponent<BoxCollider2D>();
    RaycastHit2D at = physics.Raycast({2, 0}, {0, 0});
    EXPECT_EQ(at.collider, front);
    EXPECT_EQ(at.point, Vec2(2, 0));
    EXPECT_FALSE(physics.Raycast({-3, 0}, {0, 0}));
    // Starting inside a collider hits it at distance 0.
    EXPECT_EQ(physics.Raycast({2, 0}, {1, 0}).collider, front);
    EXPECT_EQ(physics.Raycast({2, 0}, {1, 0}).distance, 0);
    // Disabled colliders are skipped by the ray.
    near->SetEnabled(false);
    front->SetEnabled(false);
    EXPECT_EQ(physics.Raycast({0, 0}, {1, 0}).collider->object()->name, "far");
}

TEST_F(PhysicsFixture, CollidersOfDestroyedObjectsLeaveTheWorld) {
    Object* o = Box("gone", {0, 0, 0});
    o->Destroy();
    EXPECT_NE(physics.OverlapPoint({0, 0}), nullptr);  // still there until the frame ends
    Frame();
    EXPECT_EQ(physics.OverlapPoint({0, 0}), nullptr);
}

TEST(PhysicsModule, ComponentsMadeBeforeTheModuleAreTaken) {
    Engine engine(Quiet());
    Object* o = engine.CreateObject("early");
    auto* box = o->AddComponent<BoxCollider2D>();
    auto& physics = engine.AddModule<Physics2D>();
    EXPECT_EQ(physics.OverlapPoint({0, 0}), box);
}

TEST(PhysicsContent, ComponentsAreRegisteredWithTheirFields) {
    struct Case {
        const char* type;
        std::vector<std::string> fields;
    } cases[] = {
        {"BoxCollider2D", {"Offset", "IsTrigger", "Size"}},
        {"CircleCollider2D", {"Offset", "IsTrigger", "Radius"}},
        {"PolygonCollider2D", {"Offset", "IsTrigger", "Points"}},
        {"EdgeCollider2D", {"Offset", "IsTrigger", "Points"}},
        {"Rigidbody2D",
         {"BodyType", "GravityScale", "Mass", "LinearDrag", "AngularDrag", "FreezeRotation", "FreezePositionX",
          "FreezePositionY"}},
        {"TargetJoint2D", {"Target", "Anchor", "Frequency", "DampingRatio", "MaxForce"}},
    };
    for (const auto& c : cases) {
        const ComponentType* t = ComponentRegistry::Get().Find(c.type);
        ASSERT_NE(t, nullptr) << c.type;
        std::vector<std::string> names;
        for (auto& f : t->fields) names.push_back(f.name);
        EXPECT_EQ(names, c.fields) << c.type;
    }
    const ComponentType* rb = ComponentRegistry::Get().Find("Rigidbody2D");
    EXPECT_NE(rb->fields[0].expected.find("Kinematic"), std::string::npos);
}
