/*
 * Forwards Rigidbody2D's calls to its Box2D body, which is looked up again on every call and never
 * kept here. The lookup also brings the body up to date with the scene outside a step, so even a
 * getter can move it. Angles are degrees here and radians in Box2D.
 */
#include "engine/physics/rigidbody2d.h"

#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"

namespace eng {

namespace {

// The Box2D body, or null when there is no physics module.
b2Body* BodyOf(const Rigidbody2D& rb) {
    if (!rb.object()) return nullptr;
    Physics2D* physics = rb.engine().Module<Physics2D>();
    return physics ? physics->world().BodyOf(rb) : nullptr;
}

}  // namespace

Vec2 Rigidbody2D::Velocity() const {
    b2Body* b = BodyOf(*this);
    return b ? Vec2(b->GetLinearVelocity().x, b->GetLinearVelocity().y) : Vec2();
}

void Rigidbody2D::SetVelocity(Vec2 v) {
    // Box2D ignores this for static bodies, and a zero velocity does not wake a sleeping one.
    if (b2Body* b = BodyOf(*this)) b->SetLinearVelocity({v.x, v.y});
}

float Rigidbody2D::AngularVelocity() const {
    b2Body* b = BodyOf(*this);
    return b ? b->GetAngularVelocity() * kRad2Deg : 0.0f;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (b2Body* b = BodyOf(*this)) b->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
}

void Rigidbody2D::AddForce(Vec2 f, ForceMode2D mode) {
    b2Body* b = BodyOf(*this);
    if (!b) return;
    // With a mass of 2, an impulse of 4 adds 2 units per second at once, while a force of 4 adds
    // 0.04 over a 0.02 s step. The true wakes a sleeping body.
    if (mode == ForceMode2D::Impulse) b->ApplyLinearImpulseToCenter({f.x, f.y}, true);
    else b->ApplyForceToCenter({f.x, f.y}, true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    b2Body* b = BodyOf(*this);
    if (!b) return;
    if (mode == ForceMode2D::Impulse) b->ApplyAngularImpulse(torque, true);
    else b->ApplyTorque(torque, true);
}

void Rigidbody2D::MovePosition(Vec2 worldPosition) {
    if (!object()) return;
    // Only records the target, so Position() does not show the move until a step has run.
    if (Physics2D* physics = engine().Module<Physics2D>()) physics->world().RequestMove(*this, worldPosition);
}

Vec2 Rigidbody2D::Position() const {
    b2Body* b = BodyOf(*this);
    // Without a physics module the object's own position is the answer.
    return b ? Vec2(b->GetPosition().x, b->GetPosition().y) : object()->Position().xy();
}

float Rigidbody2D::Rotation() const {
    b2Body* b = BodyOf(*this);
    return b ? b->GetAngle() * kRad2Deg : object()->Rotation();
}

bool Rigidbody2D::IsAwake() const {
    b2Body* b = BodyOf(*this);
    return b && b->IsAwake();
}

void Rigidbody2D::WakeUp() {
    if (b2Body* b = BodyOf(*this)) b->SetAwake(true);
}

ENG_REGISTER_COMPONENT(Rigidbody2D)

}  // namespace eng
