// Frame animations with bool transitions, particle systems under a seed, and line renderers.
#include "render_fixture.h"

#include "engine/content/content.h"
#include "engine/render/animator.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"

using namespace eng;
using namespace render_test;

namespace {

// Advances an engine in fixed steps of a sixtieth of a second and reads component state back after
// a known number of steps. The animator tests set up states, transitions and bools, then compare
// the sprite that the animator has put into the SpriteRenderer on the same object. The particle
// tests count particles or look at their motion, driven by steps, Emit or Simulate. One further
// test draws particles and lines into the fixture's target and samples pixels.
constexpr float kFrame = 1.0f / 60;

struct Frames {
    std::shared_ptr<Sprite> walk1 = Sprite::SolidColor(4, 4, kRed), walk2 = Sprite::SolidColor(4, 4, kGreen),
                            dead = Sprite::SolidColor(4, 4, kBlue), splat1 = Sprite::SolidColor(4, 4, kWhite),
                            splat2 = Sprite::SolidColor(4, 4, kBlack);
};

// A roach: walks in two frames at 10 per second until "Dead", then shows its squashed frame.
Animator* MakeRoach(Engine& e, const Frames& f) {
    Object* o = e.CreateObject("Roach");
    o->AddComponent<SpriteRenderer>();
    auto* a = o->AddComponent<Animator>();
    // The fields are name, frames, frames per second, loop and next state. At 10 per second a
    // frame lasts 0.1 s, or six steps.
    a->states = {{"Walk", {f.walk1, f.walk2}, 10, true, ""}, {"Dead", {f.dead}, 10, false, ""}};
    // From, to, bool and the value it must have: Walk gives way to Dead once the bool is true.
    a->transitions = {{"Walk", "Dead", "Dead", true}};
    a->bools = {{"Dead", false}};
    // Components made in code are awake already; start the animator as content would.
    a->Awake();
    return a;
}

// Rounds to whole steps, so 0.15 s is 9 steps and 0.12 s (7.2) is 7. Truncation could lose a step
// when the float quotient lands just under a whole number.
void StepFor(Engine& e, float seconds) {
    for (int i = 0, n = int(std::lround(seconds / kFrame)); i < n; ++i) e.Step(kFrame);
}

TEST(AnimatorTest, LoopsFramesAndSwitchesOnABool) {
    Engine e(Quiet());
    Frames f;
    Animator* a = MakeRoach(e, f);
    auto* r = a->GetComponent<SpriteRenderer>();
    EXPECT_TRUE(a->IsInState("Walk"));
    EXPECT_EQ(r->sprite, f.walk1);
    // Nine steps reach 0.15 s, the middle of the second frame. Six more reach 0.25 s, the middle
    // of a third slot, which wraps to walk1.
    StepFor(e, 0.15f);
    EXPECT_EQ(r->sprite, f.walk2);
    StepFor(e, 0.1f);
    EXPECT_EQ(r->sprite, f.walk1) << "loops";
    EXPECT_FALSE(a->GetBool("Dead"));
    a->SetBool("Dead", true);
    e.Step(kFrame);
    EXPECT_EQ(a->CurrentStateName(0), "Dead");
    EXPECT_EQ(r->sprite, f.dead);
    StepFor(e, 1);
    EXPECT_TRUE(a->IsInState("Dead")) << "a state without Next stays on its last frame";
    EXPECT_EQ(r->sprite, f.dead);
    EXPECT_EQ(a->CurrentStateName(1), "") << "only layer 0 exists";
}

TEST(AnimatorTest, NonLoopingStateMovesOnWhenDone) {
    Engine e(Quiet());
    Frames f;
    Object* o = e.CreateObject("Splatter");
    o->AddComponent<SpriteRenderer>();
    auto* a = o->AddComponent<Animator>();
    a->states = {{"Splat", {f.splat1, f.splat2}, 10, false, "Done"}, {"Done", {}, 10, true, ""}};
    a->Awake();
    StepFor(e, 0.1f);
    EXPECT_TRUE(a->IsInState("Splat"));
    EXPECT_EQ(o->GetComponent<SpriteRenderer>()->sprite, f.splat2);
    // Splat's two frames last 0.2 s together. Seven steps on top of the first six give about 0.217
    // s, just past its end, so its next state takes over.
    StepFor(e, 0.12f);
    EXPECT_TRUE(a->IsInState("Done"));
    EXPECT_EQ(o->GetComponent<SpriteRenderer>()->sprite, f.splat2) << "an empty state keeps the picture";
    EXPECT_TRUE(a->Play("Splat"));
    EXPECT_TRUE(a->IsInState("Splat"));
    EXPECT_FALSE(a->Play("Nope"));
}

TEST(AnimatorTest, AnyStateTransitionsAndUndeclaredBools) {
    Engine e(Quiet());
    Frames f;
    Animator* a = MakeRoach(e, f);
    a->states.push_back({"Killed", {f.splat1}, 10, false, ""});
    // An empty from-state matches whichever state is current.
    a->transitions.push_back({"", "Killed", "Killed", true});
    a->SetBool("Killed", true);  // not declared: declared now
    EXPECT_TRUE(a->GetBool("Killed"));
    EXPECT_FALSE(a->GetBool("NeverSet"));
    e.Step(kFrame);
    EXPECT_TRUE(a->IsInState("Killed"));
    // The bool stays true for these 30 steps, so the transition's condition keeps holding while
    // Killed is already current.
    StepFor(e, 0.5f);
    EXPECT_TRUE(a->IsInState("Killed")) << "an any-state transition does not restart its own target";
    EXPECT_EQ(a->FrameIndex(), 0);
}

TEST(AnimatorTest, ContentMistakesAreLogged) {
    Engine e(Quiet());
    Object* o = e.CreateObject("Broken");
    auto* a = o->AddComponent<Animator>();
    // Nowhere is a next state and, below, Missing a transition target, and neither is in the list.
    // Awake has to report both in the log with the object's name, not throw.
    a->states = {{"Walk", {}, 10, false, "Nowhere"}};
    a->transitions = {{"Walk", "Missing", "Dead", true}};
    a->Awake();
    std::string log;
    for (auto& l : e.LogLines()) log += l + "\n";
    EXPECT_NE(log.find("Broken"), std::string::npos) << log;
    EXPECT_NE(log.find("Nowhere"), std::string::npos) << log;
    EXPECT_NE(log.find("Missing"), std::string::npos) << log;
}

TEST(AnimatorTest, ReadsItsStatesFromContent) {
    Engine e(Quiet());
    e.AddModule<Renderer>();
    Content& content = e.AddModule<Content>(std::string(DD_TEST_DATA) + "/render");
    Object* o = content.Load("roach.json")->Instantiate();
    auto* a = o->GetComponent<Animator>();
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->states.size(), 2u);
    // No Awake call is needed here: instantiating the template has already started the animator in
    // its first state.
    EXPECT_TRUE(a->IsInState("Walk"));
    EXPECT_EQ(a->states[0].Frames.size(), 2u);
    a->SetBool("Dead", true);
    e.Step(kFrame);
    EXPECT_TRUE(a->IsInState("Dead"));
    EXPECT_EQ(o->GetComponent<SpriteRenderer>()->sprite, a->states[1].Frames[0]);
}

// The positions of all particles after a second of bursts and a steady rate.
std::vector<Vec2> RunParticles(uint64_t seed) {
    EngineConfig cfg = Quiet();
    // The seed must be in the config before the engine is built from it; each run then has an
    // engine of its own.
    cfg.seed = seed;
    Engine e(cfg);
    Object* o = e.CreateObject("Blood");
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->shape = ParticleShape::Circle;
    ps->radius = 0.5f;
    ps->startSpeed = {1, 3};
    ps->startLifetime = {0.5f, 2};
    ps->gravityModifier = 0.5f;
    ps->bursts = {{0, 20}};
    ps->rateOverTime = 30;
    ps->Play();
    StepFor(e, 1);
    std::vector<Vec2> out;
    for (auto& p : ps->Particles()) out.push_back(p.position);
    return out;
}

TEST(ParticleTest, SameSeedSameParticles) {
    auto a = RunParticles(7), b = RunParticles(7), c = RunParticles(8);
    // Without this, two empty lists would compare equal and prove nothing.
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST(ParticleTest, BurstsRateLifetimeAndLooping) {
    Engine e(Quiet());
    Object* o = e.CreateObject("Squirt");
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->looping = false;
    ps->duration = 0.5f;
    ps->rateOverTime = 0;
    ps->startLifetime = {1, 1};
    ps->bursts = {{0, 12}, {0.25f, 3}};
    ps->Stop(true);  // made in code it has already started, as play on awake
    EXPECT_FALSE(ps->IsPlaying());
    ps->Play();
    e.Step(kFrame);
    EXPECT_EQ(ps->ParticleCount(), 12);
    StepFor(e, 0.3f);
    EXPECT_EQ(ps->ParticleCount(), 15);
    // After 19 steps (0.32 s) both bursts were out. After 37 (0.62 s) the cycle is over, but the
    // second burst dates from 0.25 s and lives until about 1.25 s, so the system is alive without
    // playing.
    StepFor(e, 0.3f);
    EXPECT_FALSE(ps->IsPlaying()) << "one cycle only";
    EXPECT_TRUE(ps->IsAlive());
    StepFor(e, 1);
    EXPECT_EQ(ps->ParticleCount(), 0) << "every particle has lived its second";
    EXPECT_FALSE(ps->IsAlive());

    ps->Emit(5);
    EXPECT_EQ(ps->ParticleCount(), 5);
    ps->Stop(true);
    EXPECT_EQ(ps->ParticleCount(), 0);

    ps->looping = true;
    ps->bursts.clear();
    ps->rateOverTime = 10;
    // Such long lifetimes and the high cap leave the rate to set the count: 10 per second for 2 s
    // is 20. A third second would bring about 30, which the lowered cap then holds at 20.
    ps->startLifetime = {100, 100};
    ps->maxParticles = 1000;
    ps->Play();
    StepFor(e, 2);
    EXPECT_NEAR(ps->ParticleCount(), 20, 1) << "10 per second over two looping cycles of 0.5 s";
    ps->maxParticles = 20;
    StepFor(e, 1);
    EXPECT_EQ(ps->ParticleCount(), 20);
}

TEST(ParticleTest, ConeEmitsAlongTheObjectsUpAndGravityPulls) {
    Engine e(Quiet());
    Object* o = e.CreateObject("Fountain");
    o->localRotation = -90;  // up now points to +x
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->Stop(true);
    // Directions stray at most 10 degrees from +x, so at speed 2 the x part is at least 2 cos 10 =
    // 1.97 and the y part at most 2 sin 10 = 0.35, just inside the limits below.
    ps->angle = 10;
    ps->startSpeed = {2, 2};
    ps->Emit(30);
    for (auto& p : ps->Particles()) {
        EXPECT_GT(p.velocity.x, 1.9f);
        EXPECT_LT(std::fabs(p.velocity.y), 0.36f);
    }
    ps->gravityModifier = 1;
    // Moves the particles on without an engine step. A pull of 9.81 for 0.5 s takes off 4.905, so
    // even a start at 0.35 upwards ends near -4.56.
    ps->Simulate(0.5f);
    for (auto& p : ps->Particles()) EXPECT_LT(p.velocity.y, -4.5f);
}

TEST_F(RenderTest, ParticlesAndLinesAreDrawn) {
    Object* o = engine.CreateObject("Puff");
    o->localPosition = {1, 1, 0};
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->Stop(true);
    ps->startSpeed = {0, 0};
    ps->startSize = {1, 1};
    ps->startColor = kRed;
    ps->Emit(1);
    Object* l = engine.CreateObject("Line");
    auto* line = l->AddComponent<LineRenderer>();
    line->points = {{-2, -2, 0}, {0, -2, 0}, {0, -4, 0}};
    line->SetWidth(0.3f);
    line->SetColor(kGreen);
    Draw();
    EXPECT_TRUE(Near(At({1, 1}), kRed));
    EXPECT_TRUE(Near(At({-1, -2}), kGreen));
    EXPECT_TRUE(Near(At({0, -3}), kGreen));
    EXPECT_TRUE(Near(At({-1, -2.4f}), kBlack));
    // This point is halfway between the line's last and first points, so it would be green if the
    // line were closed or filled.
    EXPECT_TRUE(Near(At({-1, -3}), kBlack));
    // Local points follow the object.
    line->useWorldSpace = false;
    l->localPosition = {1, 0, 0};
    Draw();
    EXPECT_TRUE(Near(At({0, -2}), kGreen));
    EXPECT_TRUE(Near(At({1, -3}), kGreen));
}

TEST(LineTest, SimplifyDropsPointsNearTheLine) {
    Engine e(Quiet());
    auto* line = e.CreateObject("L")->AddComponent<LineRenderer>();
    line->points = {{0, 0, 0}, {1, 0.01f, 0}, {2, 0, 0}, {2, 1, 0}, {2.01f, 2, 0}, {2, 3, 0}};
    // The points 0.01 off their segment go, as does (2, 1), which lies on it. The corner (2, 0) is
    // about 1.66 from the straight line between the two ends, so it stays.
    line->Simplify(0.05f);
    ASSERT_EQ(line->PositionCount(), 3);
    EXPECT_EQ(line->GetPosition(1), (Vec3{2, 0, 0}));
    EXPECT_EQ(line->GetPosition(2), (Vec3{2, 3, 0}));
    line->SetPositionCount(4);
    line->SetPosition(3, {5, 5, 0});
    EXPECT_EQ(line->GetPosition(3), (Vec3{5, 5, 0}));
    EXPECT_EQ(line->GetPosition(9), Vec3{});
}

}  // namespace
