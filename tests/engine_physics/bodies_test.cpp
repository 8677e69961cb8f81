// Rigid bodies: gravity and write-back, forces, mass, constraints, kinematic moves, the target
// joint, and trigger and collision callbacks.
#include "physics_fixture.h"

using namespace physics_test;

namespace {

struct BodyFixture : PhysicsFixture {
    Object* Body(const std::string& name, Vec3 pos, RigidbodyType2D type = RigidbodyType2D::Dynamic) {
        Object* o = Box(name, pos, {0.5f, 0.5f});
        o->AddComponent<Rigidbody2D>()->BodyType = type;
        return o;
    }
    Rigidbody2D* RB(Object* o) { return o->GetComponent<Rigidbody2D>(); }
};

// Logs its object's contact callbacks as "name:trigger-enter:other" and so on.
struct ContactLog : Component, PhysicsListener {
    std::vector<std::string>* out = nullptr;
    void Log(const char* what, Collider2D* other) { out->push_back(object()->name + ":" + what + ":" + other->object()->name); }
    void OnTriggerEnter2D(Collider2D* o) override { Log("trigger-enter", o); }
    void OnTriggerExit2D(Collider2D* o) override { Log("trigger-exit", o); }
    void OnCollisionEnter2D(Collider2D* o) override { Log("collision-enter", o); }
    void OnCollisionExit2D(Collider2D* o) override { Log("collision-exit", o); }
};

}  // namespace

TEST_F(BodyFixture, DynamicBodyFallsUnderGravityAndWritesItsPoseBack) {
    Object* parent = engine.CreateObject("parent");
    parent->localPosition = {1, 2, 3};
    Object* o = Box("faller", {0, 0, 0.5f}, {0.5f, 0.5f}, parent);
    o->AddComponent<Rigidbody2D>();
    Seconds(1);
    // Free fall over 1 s: 4.9 m (the integrator adds a step's worth).
    float fallen = 2 - o->Position().y;
    EXPECT_NEAR(fallen, 0.5f * 9.81f, 0.15f);
    EXPECT_NEAR(o->Position().x, 1, 1e-5);
    EXPECT_FLOAT_EQ(o->Position().z, 3.5f);  // depth is ours, not the physics world's
    EXPECT_NEAR(RB(o)->Velocity().y, -9.81f, 0.05f);
    EXPECT_NEAR(RB(o)->Position().y, o->Position().y, 1e-4);
    // Gravity is settable; a body without gravity keeps its speed.
    physics.SetGravity({0, 0});
    EXPECT_EQ(physics.Gravity(), Vec2(0, 0));
    float y = o->Position().y;
    Seconds(1);
    EXPECT_NEAR(o->Position().y - y, -9.81f, 0.1f);
}

TEST_F(BodyFixture, BodyComesToRestOnAStaticCollider) {
    Box("ground", {0, -2, 0}, {10, 1});
    Object* o = Body("crate", {0, 0, 0});
    Seconds(3);
    // Ground top at -1.5, crate half height 0.25: resting at -1.25 (within Box2D's skin).
    EXPECT_NEAR(o->Position().y, -1.25f, 0.02f);
    EXPECT_NEAR(RB(o)->Velocity().y, 0, 0.01f);
}

TEST_F(BodyFixture, EdgeBlocksFromBothSidesWhicheverWayItIsWound) {
    // A body reaching a multi-point edge from above and from below, with its points wound either way
    // (a chain of more than two points once blocked from one side only).
    const std::vector<Vec2> rightward{{-3, 0.5f}, {-1, 0}, {1, 0}, {3, 0.5f}};
    std::vector<Vec2> leftward(rightward.rbegin(), rightward.rend());
    struct Case {
        const char* name;
        std::vector<Vec2> points;
        float side;  // +1 falls from above, -1 rises from below
    };
    const Case cases[] = {
        {"rightward-from-above", rightward, 1},
        {"rightward-from-below", rightward, -1},
        {"leftward-from-above", leftward, 1},
        {"leftward-from-below", leftward, -1},
        {"segment-from-above", {{-3, 0}, {3, 0}}, 1},
        {"segment-from-below", {{3, 0}, {-3, 0}}, -1},
    };
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        physics.SetGravity({0, -9.81f * c.side});
        Object* wall = engine.CreateObject(std::string("wall-") + c.name);
        wall->localPosition = {x, 0, 0};
        wall->AddComponent<EdgeCollider2D>()->Points = c.points;
        Object* o = Body(c.name, {x, 2 * c.side, 0});
        Seconds(2);
        // Half the body's height off the line (within Box2D's skin), and at rest.
        EXPECT_NEAR(o->Position().y, 0.25f * c.side, 0.03f);
        EXPECT_NEAR(RB(o)->Velocity().y, 0, 0.01f);
        o->Destroy();
        wall->Destroy();
        Frame();
        x += 10;
    }
}

TEST_F(BodyFixture, GravityScaleDragAndMassShapeTheMotion) {
    physics.SetGravity({0, 0});
    Object* heavy = Body("heavy", {0, 0, 0});
    RB(heavy)->Mass = 4;
    Object* light = Body("light", {0, 3, 0});
    RB(light)->Mass = 1;
    struct Push : Component {
        void FixedUpdate() override { GetComponent<Rigidbody2D>()->AddForce({2, 0}); }
    };
    heavy->AddComponent<Push>();
    light->AddComponent<Push>();
    Seconds(1);
    // v = F / m * t, give or take the first frame's missing push.
    EXPECT_NEAR(RB(heavy)->Velocity().x, 0.5f, 0.03f);
    EXPECT_NEAR(RB(light)->Velocity().x, 2.0f, 0.1f);

    physics.SetGravity({0, -9.81f});
    Object* floaty = Body("floaty", {5, 0, 0});
    RB(floaty)->GravityScale = 0;
    Object* draggy = Body("draggy", {8, 0, 0});
    RB(draggy)->LinearDrag = 5;
    Seconds(1);
    EXPECT_FLOAT_EQ(floaty->Position().y, 0);
    // Terminal speed g / drag = 2 m/s, reached with a time constant of 0.2 s: about 1.6 m
    // instead of free fall's 4.9.
    EXPECT_NEAR(draggy->Position().y, -1.6f, 0.1f);
}

TEST_F(BodyFixture, ImpulseChangesVelocityAtOnceAndTorqueTurns) {
    physics.SetGravity({0, 0});
    Object* o = Body("o", {0, 0, 0});
    RB(o)->Mass = 2;
    Frame();
    RB(o)->AddForce({4, 0}, ForceMode2D::Impulse);
    EXPECT_NEAR(RB(o)->Velocity().x, 2, 1e-4);
    RB(o)->AddTorque(1, ForceMode2D::Impulse);
    Frame(10);
    EXPECT_GT(o->Rotation(), 1);
    RB(o)->SetVelocity({0, 0});
    RB(o)->SetAngularVelocity(0);
    float x = o->Position().x;
    Frame(5);
    EXPECT_FLOAT_EQ(o->Position().x, x);
}

TEST_F(BodyFixture, FrozenAxesAndRotationHoldAgainstForcesAndContacts) {
    // A sausage-like body pushed sideways and diagonally: it moves only along x and never turns.
    physics.SetGravity({0, -9.81f});
    Object* o = Body("rolling", {0, 0, 0});
    RB(o)->FreezeRotation = true;
    RB(o)->FreezePositionY = true;
    Object* wall = Box("wall", {2, 0.2f, 0}, {0.2f, 3});
    wall->localRotation = 30;  // a slanted wall would push it up and turn it
    struct Push : Component {
        void FixedUpdate() override { GetComponent<Rigidbody2D>()->AddForce({5, 3}); }
    };
    o->AddComponent<Push>();
    Seconds(2);
    EXPECT_FLOAT_EQ(o->Position().y, 0);
    EXPECT_FLOAT_EQ(o->Rotation(), 0);
    EXPECT_GT(o->Position().x, 1);
    EXPECT_LT(o->Position().x, 2);  // stopped by the wall

    Object* column = Body("column", {-3, 0, 0});
    RB(column)->FreezePositionX = true;
    RB(column)->AddForce({10, 0}, ForceMode2D::Impulse);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(column->Position().x, -3);
    EXPECT_LT(column->Position().y, -0.5f);  // still falls
}

TEST_F(BodyFixture, CodeMovesTeleportBodiesAndKinematicMovePositionPushes) {
    physics.SetGravity({0, 0});
    Object* dyn = Body("dyn", {0, 0, 0});
    Frame();
    dyn->SetPosition(Vec2(5, 5));  // code moves a dynamic body: it is placed there
    Frame();
    EXPECT_NEAR(RB(dyn)->Position().x, 5, 1e-5);
    EXPECT_NEAR(dyn->Position().y, 5, 1e-5);

    Object* pusher = Body("pusher", {-2, -3, 0}, RigidbodyType2D::Kinematic);
    Object* ball = Body("ball", {0, -3, 0});
    Frame();
    RB(pusher)->MovePosition({-0.5f, -3});
    Frame(3);  // the move is taken in the next step, then the pusher stops
    EXPECT_NEAR(pusher->Position().x, -0.5f, 1e-4);
    EXPECT_NEAR(RB(pusher)->Velocity().x, 0, 1e-6);
    // Sweeping through the ball's place shoved it along.
    EXPECT_GT(ball->Position().x, 0.1f);
}

TEST_F(BodyFixture, ChildCollidersMoveWithTheirBody) {
    physics.SetGravity({0, 0});
    Object* body = engine.CreateObject("body");
    body->AddComponent<Rigidbody2D>();
    Object* arm = Box("arm", {2, 0, 0}, {1, 1}, body);
    body->GetComponent<Rigidbody2D>()->SetVelocity({1, 0});
    Seconds(1);
    EXPECT_NEAR(body->Position().x, 1, 0.02f);
    EXPECT_EQ(arm->GetComponent<BoxCollider2D>()->AttachedRigidbody(), body->GetComponent<Rigidbody2D>());
    EXPECT_EQ(physics.OverlapPoint({3, 0}), arm->GetComponent<BoxCollider2D>());
    EXPECT_EQ(physics.OverlapPoint({2, 0}), nullptr);
}

TEST_F(BodyFixture, TargetJointPullsTheBodyToItsTarget) {
    physics.SetGravity({0, 0});
    Object* o = Body("view", {0, 0, 0});
    auto* joint = o->AddComponent<TargetJoint2D>();
    joint->Target = {3, -1};
    joint->Frequency = 3;
    joint->DampingRatio = 1;
    Seconds(2);
    EXPECT_NEAR(o->Position().x, 3, 0.05f);
    EXPECT_NEAR(o->Position().y, -1, 0.05f);
    // Moving the target moves the body; a disabled joint lets it coast.
    joint->Target = {0, 0};
    Seconds(2);
    EXPECT_NEAR(o->Position().x, 0, 0.05f);
    joint->SetEnabled(false);
    RB(o)->SetVelocity({1, 0});
    Seconds(1);
    EXPECT_NEAR(o->Position().x, 1, 0.05f);
}

TEST_F(BodyFixture, TargetJointAddsABodyWhenThereIsNone) {
    physics.SetGravity({0, 0});
    Object* o = engine.CreateObject("alone");
    auto* joint = o->AddComponent<TargetJoint2D>();
    joint->Target = {1, 0};
    ASSERT_NE(o->GetComponent<Rigidbody2D>(), nullptr);
    Seconds(2);
    EXPECT_NEAR(o->Position().x, 1, 0.05f);
}

TEST_F(BodyFixture, TriggerEnterAndExitReachListenersOnBothObjects) {
    std::vector<std::string> log;
    Object* zone = Box("zone", {0, -2, 0}, {4, 1});
    zone->GetComponent<BoxCollider2D>()->IsTrigger = true;
    zone->AddComponent<ContactLog>()->out = &log;
    Object* pill = Body("pill", {0, 0, 0});
    pill->AddComponent<ContactLog>()->out = &log;
    Seconds(2);  // falls through the zone and out below
    EXPECT_EQ(log, (std::vector<std::string>{"zone:trigger-enter:pill", "pill:trigger-enter:zone",
                                             "zone:trigger-exit:pill", "pill:trigger-exit:zone"}));
}

TEST_F(BodyFixture, CollisionEnterIsToldOnceAndExitWhenTheColliderIsDisabled) {
    std::vector<std::string> log;
    Object* ground = Box("ground", {0, -2, 0}, {10, 1});
    ground->AddComponent<ContactLog>()->out = &log;
    Object* crate = Body("crate", {0, 0, 0});
    Seconds(2);
    EXPECT_EQ(log, (std::vector<std::string>{"ground:collision-enter:crate"}));
    log.clear();
    crate->GetComponent<BoxCollider2D>()->SetEnabled(false);
    Frame(2);  // told after the next physics step
    EXPECT_EQ(log, (std::vector<std::string>{"ground:collision-exit:crate"}));
    Seconds(0.5f);
    EXPECT_LT(crate->Position().y, -2);  // no longer held up
}

TEST_F(BodyFixture, MovingOrScalingATriggerDoesNotRepeatEnter) {
    std::vector<std::string> log;
    Object* zone = Box("zone", {0, 0, 0}, {2, 2});
    zone->GetComponent<BoxCollider2D>()->IsTrigger = true;
    zone->AddComponent<ContactLog>()->out = &log;
    Object* resting = Body("resting", {0, 0, 0});
    RB(resting)->GravityScale = 0;
    Frame(2);
    for (int i = 0; i < 20; ++i) {
        zone->localPosition.x += 0.01f;
        zone->localScale = {1 + i * 0.02f, 1};
        Frame();
    }
    EXPECT_EQ(log, (std::vector<std::string>{"zone:trigger-enter:resting"}));
}

TEST_F(BodyFixture, ListenerMayDestroyAndDisableDuringCallbacks) {
    struct Eater : Component, PhysicsListener {
        int eaten = 0;
        void OnTriggerEnter2D(Collider2D* other) override {
            ++eaten;
            other->SetEnabled(false);
            other->object()->Destroy();
        }
    };
    Object* mouth = Box("mouth", {0, -1, 0}, {3, 0.5f});
    mouth->GetComponent<BoxCollider2D>()->IsTrigger = true;
    auto* eater = mouth->AddComponent<Eater>();
    for (int i = 0; i < 3; ++i) Body("pill" + std::to_string(i), {float(i) - 1, 0, 0});
    Seconds(1);
    EXPECT_EQ(eater->eaten, 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(engine.FindRoot("pill" + std::to_string(i)), nullptr);
}

TEST_F(BodyFixture, NewGravityWakesSleepingBodies) {
    Box("ground", {0, -2, 0}, {10, 1});
    Object* o = Body("crate", {0, -1.25f, 0});
    Seconds(2);
    ASSERT_FALSE(RB(o)->IsAwake());
    physics.SetGravity({0, 9.81f});
    Seconds(0.5f);
    EXPECT_GT(o->Position().y, -0.2f);
}

TEST(PhysicsDeterminism, TheSameSceneSimulatesTheSameWay) {
    // Box2D is deterministic for the same order of creation; ours must not add any other order
    // (such as that of pointers in memory).
    auto run = [](int padding) {
        Engine engine(Quiet());
        engine.AddModule<Input>();
        engine.AddModule<Physics2D>();
        std::vector<std::unique_ptr<int[]>> noise;  // shifts where things land in memory
        for (int i = 0; i < padding; ++i) noise.emplace_back(new int[97 * (i + 1)]);
        Object* ground = engine.CreateObject("ground");
        ground->localPosition = {0, -3, 0};
        ground->AddComponent<BoxCollider2D>()->Size = {6, 1};
        std::vector<Object*> pile;
        for (int i = 0; i < 12; ++i) {
            Object* o = engine.CreateObject(std::string("c").append(std::to_string(i)));
            o->localPosition = {float(i % 3) * 0.3f - 0.3f, float(i) * 0.6f, 0};
            o->localRotation = float(i * 17);
            o->AddComponent<CircleCollider2D>()->Radius = 0.25f;
            o->AddComponent<Rigidbody2D>();
            pile.push_back(o);
            noise.emplace_back(new int[31 * (padding + 1)]);
        }
        for (int f = 0; f < 180; ++f) engine.Step(kFrame);
        std::vector<float> out;
        for (Object* o : pile) out.insert(out.end(), {o->Position().x, o->Position().y, o->Rotation()});
        return out;
    };
    EXPECT_EQ(run(0), run(7));
}
