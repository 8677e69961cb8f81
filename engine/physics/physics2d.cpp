/*
 * Connects the Box2D world and the pointer dispatcher to the engine. The constructor registers
 * hooks for stepping, pointer input, component changes and object destruction, and these drive
 * both parts from then on; the queries are forwarded to the world. The hooks capture this, so the
 * module has to exist for as long as the engine may call them.
 */
#include "engine/physics/physics2d.h"

#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/pointer_dispatcher.h"

namespace eng {

Physics2D::Physics2D(Engine& engine)
    : engine_(engine),
      world_(std::make_unique<PhysicsWorld>(engine)),
      pointer_(std::make_unique<PointerDispatcher>(engine, *this)) {
    engine_.AddPhysicsHook([this](float dt) { world_->Step(dt); });
    engine_.AddHook(Phase::Pointer, [this] { pointer_->Dispatch(); });
    engine_.AddComponentHook([this](Component* c, bool added) { world_->OnComponent(c, added); });
    engine_.AddDestroyHook([this](Object* o) { pointer_->OnDestroyed(o); });
    // Components made before the module was added.
    for (Component* c : engine_.AllComponents())
        if (c) world_->OnComponent(c, true);
}

// Defined here because unique_ptr needs the complete types of the world and the dispatcher to
// delete them.
Physics2D::~Physics2D() = default;

Vec2 Physics2D::Gravity() const {
    b2Vec2 g = world_->world().GetGravity();
    return {g.x, g.y};
}

void Physics2D::SetGravity(Vec2 g) {
    b2World& w = world_->world();
    w.SetGravity({g.x, g.y});
    // Sleeping bodies would not notice the new pull.
    for (b2Body* b = w.GetBodyList(); b; b = b->GetNext()) b->SetAwake(true);
}

Collider2D* Physics2D::OverlapPoint(Vec2 p, int layerMask) {
    auto all = world_->CollidersAt(p, layerMask);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 p, int layerMask) { return world_->CollidersAt(p, layerMask); }

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, int layerMask) {
    return world_->Raycast(origin, direction, distance, layerMask);
}

bool Physics2D::InFrontOf(const Collider2D* a, const Collider2D* b) {
    float za = a->object()->Position().z, zb = b->object()->Position().z;
    // At equal z the higher Id is in front. Two colliders of one object compare false both ways,
    // which a sort treats as a tie.
    if (za != zb) return za < zb;
    return a->object()->Id() > b->object()->Id();
}

Object* Physics2D::PressedObject() const { return pointer_->Pressed(); }

void Physics2D::SyncTransforms() { world_->Sync(); }

}  // namespace eng
