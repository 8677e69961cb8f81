/*
 * Mirrors rigid bodies, colliders and target joints in a Box2D world and carries the simulated
 * poses back to their objects. OnComponent keeps the entries, Sync brings Box2D in line with the
 * components, and Step runs a sync, the simulation, the write-back and the contact delivery in
 * that order. Each body entry remembers the pose last exchanged with its object, which is how a
 * move made by game code is told from one made by the simulation.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/physics/box2d_convert.h"
#include "engine/physics/convex_pieces.h"

namespace eng {

using namespace box2d_convert;

namespace {

// Passes of Box2D's velocity and position solvers per step; more passes make contacts and joints
// firmer at a higher cost.
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
constexpr float kFriction = 0.4f;
// Colliders under moving parents are recomputed every sync; tiny float noise in that must not
// rebuild fixtures (a rebuild resets contacts).
constexpr float kShapeTolerance = 1e-5f;
constexpr float kMinRadius = 1e-4f;
constexpr float kChainWeld = 0.006f;  // Box2D wants edge ends further apart than its slop

b2BodyType ToB2(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
        default: return b2_dynamicBody;
    }
}

// The tolerance grows with the values, as float error does: 0.00001 around 0, about 0.002 around
// 100.
bool Near(float a, float b) { return std::fabs(a - b) <= kShapeTolerance * (1 + std::fabs(a) + std::fabs(b)); }
bool Near(Vec2 a, Vec2 b) { return Near(a.x, b.x) && Near(a.y, b.y); }

// Points are compared in order, so the same outline begun at another corner counts as a change.
bool SameShapes(const std::vector<ColliderShape>& a, const std::vector<ColliderShape>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const ColliderShape &x = a[i], &y = b[i];
        if (x.kind != y.kind || x.points.size() != y.points.size() || !Near(x.center, y.center) ||
            !Near(x.radius, y.radius))
            return false;
        for (size_t k = 0; k < x.points.size(); ++k)
            if (!Near(x.points[k], y.points[k])) return false;
    }
    return true;
}

// A frame without scale at a Box2D transform.
Affine FrameOf(const b2Transform& xf) { return {xf.q.c, xf.q.s, -xf.q.s, xf.q.c, xf.p.x, xf.p.y}; }

}  // namespace

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine), world_(b2Vec2(0, kDefaultGravity)) {
    world_.SetContactListener(this);
    // A default body definition is static. This body has no fixtures and serves as the fixed end
    // of every mouse joint.
    b2BodyDef def;
    ground_ = world_.CreateBody(&def);
}

// Detaches the listener before the members go, so that no contact callback can reach a world half
// torn down.
PhysicsWorld::~PhysicsWorld() { world_.SetContactListener(nullptr); }

// --- registration ---

void PhysicsWorld::OnComponent(Component* c, bool added) {
    // Adding only makes the entry. The Box2D object is created by the next sync, which reads the
    // component's fields as they are by then.
    if (auto* rb = dynamic_cast<Rigidbody2D*>(c)) {
        if (added) {
            bodies_.push_back(std::make_unique<BodyEntry>());
            bodies_.back()->rb = rb;
            // The entries sit behind unique_ptr, so the raw pointers in the index stay valid when
            // the vector grows.
            bodyIndex_[rb] = bodies_.back().get();
        } else {
            RemoveBody(rb);
        }
    } else if (auto* col = dynamic_cast<Collider2D*>(c)) {
        if (added) {
            colliders_.push_back(std::make_unique<ColliderEntry>());
            colliders_.back()->collider = col;
            colliders_.back()->seq = nextSeq_++;
            colliderIndex_[col] = colliders_.back().get();
        } else {
            RemoveCollider(col);
        }
    } else if (auto* j = dynamic_cast<TargetJoint2D*>(c)) {
        if (added) {
            joints_.push_back(std::make_unique<JointEntry>());
            joints_.back()->joint = j;
        } else {
            RemoveJoint(j);
        }
    }
}

PhysicsWorld::BodyEntry* PhysicsWorld::FindBody(const Rigidbody2D* rb) {
    auto it = bodyIndex_.find(rb);
    return it == bodyIndex_.end() ? nullptr : it->second;
}

void PhysicsWorld::RemoveBody(Rigidbody2D* rb) {
    BodyEntry* e = FindBody(rb);
    if (!e) return;
    if (e->body) {
        // Box2D destroys the joints of a body along with it, so they are taken down first;
        // otherwise the entries would keep dangling pointers.
        for (auto& j : joints_)
            if (j->body == e->body) DestroyJoint(*j);
        // Box2D frees the fixtures with the body; the colliders attach elsewhere at the next sync.
        for (auto& c : colliders_)
            if (c->body == e->body && !c->implicitBody) {
                c->fixtures.clear();
                c->body = nullptr;
                // Forces new fixtures at the next sync even when the shapes compare equal.
                c->built = false;
            }
        world_.DestroyBody(e->body);
    }
    bodyIndex_.erase(rb);
    bodies_.erase(std::find_if(bodies_.begin(), bodies_.end(), [&](auto& p) { return p.get() == e; }));
}

void PhysicsWorld::RemoveCollider(Collider2D* c) {
    auto it = colliderIndex_.find(c);
    if (it == colliderIndex_.end()) return;
    // Destroying a touching fixture makes Box2D report the end of its contact. This comes before
    // the pairs are erased, because a later callback could record the collider again.
    ClearFixtures(*it->second);
    // Contacts of a collider that is gone are forgotten: there is nobody left to tell.
    for (auto p = pairs_.begin(); p != pairs_.end();)
        p = p->first.first == c || p->first.second == c ? pairs_.erase(p) : std::next(p);
    std::erase_if(changedPairs_, [&](const PairKey& k) { return k.first == c || k.second == c; });
    ColliderEntry* e = it->second;
    colliderIndex_.erase(it);
    colliders_.erase(std::find_if(colliders_.begin(), colliders_.end(), [&](auto& p) { return p.get() == e; }));
}

void PhysicsWorld::RemoveJoint(TargetJoint2D* j) {
    auto it = std::find_if(joints_.begin(), joints_.end(), [&](auto& p) { return p->joint == j; });
    if (it == joints_.end()) return;
    DestroyJoint(**it);
    joints_.erase(it);
}

void PhysicsWorld::DestroyJoint(JointEntry& e) {
    // The entry itself stays, so SyncJoint can make a new joint from it later.
    if (e.mouse) world_.DestroyJoint(e.mouse);
    e.mouse = nullptr;
    e.body = nullptr;
}

// --- sync ---

void PhysicsWorld::Sync(bool stepping) {
    // Bodies come first because colliders and joints attach to them. Mass waits until the fixtures
    // are up to date, since the inertia is derived from them, and precedes the joints, whose
    // stiffness depends on the mass.
    for (auto& b : bodies_) SyncBody(*b, stepping);
    for (auto& c : colliders_) SyncCollider(*c);
    for (auto& b : bodies_)
        if (b->massDirty) ApplyMass(*b);
    for (auto& j : joints_) SyncJoint(*j);
}

void PhysicsWorld::SyncBody(BodyEntry& e, bool stepping) {
    Rigidbody2D& rb = *e.rb;
    Object* o = rb.object();
    bool want = rb.ActiveAndEnabled();
    Vec2 pos = o->Position().xy();
    float rot = o->Rotation();
    if (!e.body) {
        b2BodyDef def;
        def.type = ToB2(rb.BodyType);
        def.position = B(pos);
        def.angle = rot * kDeg2Rad;
        def.enabled = want;
        def.fixedRotation = rb.FreezeRotation;
        e.body = world_.CreateBody(&def);
        e.syncedPos = pos;
        e.syncedRot = rot;
        e.enabled = want;
        e.type = rb.BodyType;
        e.fixedRotation = rb.FreezeRotation;
        e.massDirty = true;
    } else if (!(pos == e.syncedPos) || rot != e.syncedRot) {
        // Moved by code or a tween since we last looked: the body follows.
        e.body->SetTransform(B(pos), rot * kDeg2Rad);
        // SetTransform alone leaves a sleeping body asleep.
        e.body->SetAwake(true);
        e.syncedPos = pos;
        e.syncedRot = rot;
    }
    if (want != e.enabled) {
        e.body->SetEnabled(want);
        e.enabled = want;
    }
    if (rb.BodyType != e.type) {
        e.body->SetType(ToB2(rb.BodyType));
        e.type = rb.BodyType;
        // SetType recomputes the mass from the fixtures, so Mass has to be applied again.
        e.massDirty = true;
    }
    if (rb.FreezeRotation != e.fixedRotation) {
        e.body->SetFixedRotation(rb.FreezeRotation);  // resets the mass data
        e.fixedRotation = rb.FreezeRotation;
        e.massDirty = true;
    }
    if (rb.Mass != e.mass) e.massDirty = true;
    e.body->SetGravityScale(rb.GravityScale);
    e.body->SetLinearDamping(std::max(0.0f, rb.LinearDrag));
    e.body->SetAngularDamping(std::max(0.0f, rb.AngularDrag));
    // Queries sync as well, but only a step may use up a pending move or record the pose that
    // frozen axes return to.
    if (!stepping) return;
    if (e.hasMove) {
        e.hasMove = false;
        if (e.type == RigidbodyType2D::Kinematic) {
            // A kinematic body gets there by velocity, so that it pushes what is in its way: 0.5
            // units in a step of 0.02 s needs 25 units per second. WriteBack stops it afterwards.
            e.body->SetLinearVelocity(B((e.moveTarget - V(e.body->GetPosition())) * (1.0f / stepDt_)));
            e.stopAfterStep = true;
        } else {
            // Other types jump to the target and keep their angle. The object moves too, and
            // syncedPos takes what it then reports, so the next sync does not see this as a move
            // by game code.
            e.body->SetTransform(B(e.moveTarget), e.body->GetAngle());
            e.body->SetAwake(true);
            o->SetPosition(e.moveTarget);
            e.syncedPos = o->Position().xy();
        }
    }
    if (e.type == RigidbodyType2D::Dynamic && (rb.FreezePositionX || rb.FreezePositionY)) {
        // Removes speed already present on a frozen axis; what gravity and contacts add during the
        // step is undone in WriteBack.
        Vec2 v = V(e.body->GetLinearVelocity());
        if (rb.FreezePositionX) v.x = 0;
        if (rb.FreezePositionY) v.y = 0;
        e.body->SetLinearVelocity(B(v));
    }
    e.preStepPos = V(e.body->GetPosition());
}

void PhysicsWorld::ApplyMass(BodyEntry& e) {
    e.massDirty = false;
    e.mass = e.rb->Mass;
    if (!e.body || e.body->GetType() != b2_dynamicBody) return;
    // Box2D first derives mass, centre and inertia from the fixtures, and the result is then
    // rescaled to the wanted mass.
    e.body->ResetMassData();
    b2MassData md;
    e.body->GetMassData(&md);
    // A Mass of zero or less counts as 1.
    float m = e.rb->Mass > 0 ? e.rb->Mass : 1.0f;
    float lever = b2Dot(md.center, md.center);
    float centralI = md.mass > 0 ? (md.I - md.mass * lever) * (m / md.mass) : 0;
    md.mass = m;
    md.I = centralI + m * lever;
    e.body->SetMassData(&md);
}

void PhysicsWorld::SyncCollider(ColliderEntry& e) {
    Collider2D& c = *e.collider;
    if (!c.ActiveAndEnabled()) {
        ClearFixtures(e);
        return;
    }
    Rigidbody2D* owner = c.AttachedRigidbody();
    BodyEntry* be = owner ? FindBody(owner) : nullptr;
    if (be && !be->body) be = nullptr;
    Object* o = c.object();
    Vec2 pos = o->Position().xy();
    float rot = o->Rotation();
    b2Transform frame;
    if (be) frame = be->body->GetTransform();
    else frame.Set(B(pos), rot * kDeg2Rad);
    // Relative to the body, the shapes stay the same while body and collider move together, so
    // motion alone causes no rebuild. The frame has no scale, so the object's scale remains in
    // toBody and reaches the vertices.
    Affine toBody = FrameOf(frame).Inverse() * o->WorldMatrix();
    std::vector<ColliderShape> shapes;
    c.BuildShapes(toBody, shapes);

    // A collider is attached rightly if it sits on its rigid body's b2Body, or on a body of its
    // own when it has no rigid body. Enabling, disabling or changing the rigid body breaks this,
    // and the collider is detached before it is attached anew.
    bool attachedRight = be ? (e.body == be->body && !e.implicitBody) : (e.body && e.implicitBody);
    if (e.body && !attachedRight) ClearFixtures(e);
    if (be) {
        e.body = be->body;
        e.implicitBody = false;
        e.owner = owner;
    } else if (!e.body) {
        // Without a rigid body the collider gets a static body to itself, placed at its object.
        b2BodyDef def;
        def.position = frame.p;
        def.angle = rot * kDeg2Rad;
        e.body = world_.CreateBody(&def);
        e.implicitBody = true;
        e.owner = nullptr;
        e.syncedPos = pos;
        e.syncedRot = rot;
    } else if (!(pos == e.syncedPos) || rot != e.syncedRot) {
        // Moving the body is enough: shapes that only moved still match below and keep their
        // fixtures and contacts.
        e.body->SetTransform(frame.p, rot * kDeg2Rad);
        e.syncedPos = pos;
        e.syncedRot = rot;
    }
    // The trigger flag is set when a fixture is created, so changing it means a rebuild too.
    if (e.built && c.IsTrigger == e.trigger && SameShapes(shapes, e.shapes)) return;
    for (b2Fixture* f : e.fixtures) e.body->DestroyFixture(f);
    e.fixtures.clear();
    e.shapes = std::move(shapes);
    e.trigger = c.IsTrigger;
    BuildFixtures(e);
    // Adding or removing fixtures makes Box2D recompute the mass, which overwrites the one set
    // from Mass.
    if (be) be->massDirty = true;
}

void PhysicsWorld::ClearFixtures(ColliderEntry& e) {
    if (e.body) {
        // An implicit body belongs to this collider alone and takes its fixtures with it. A rigid
        // body may carry other colliders, so only this one's fixtures are removed.
        if (e.implicitBody) {
            world_.DestroyBody(e.body);
        } else {
            for (b2Fixture* f : e.fixtures) e.body->DestroyFixture(f);
            if (BodyEntry* be = FindBody(e.owner)) be->massDirty = true;
        }
    }
    e.body = nullptr;
    e.implicitBody = false;
    e.owner = nullptr;
    e.fixtures.clear();
    e.built = false;
}

void PhysicsWorld::BuildFixtures(ColliderEntry& e) {
    // Set even if no fixture results, as with a flat polygon, so that unchanged shapes are not
    // tried again at every sync.
    e.built = true;
    b2FixtureDef def;
    // With equal density the fixtures weigh in by area; ApplyMass then scales the total to Mass.
    def.density = 1;
    def.friction = kFriction;
    def.isSensor = e.trigger;
    // The way back from a fixture to its collider, read by ColliderOf.
    def.userData.pointer = reinterpret_cast<uintptr_t>(e.collider);
    auto add = [&](const b2Shape& shape) {
        // CreateFixture copies the shape, so a local one may be passed.
        def.shape = &shape;
        e.fixtures.push_back(e.body->CreateFixture(&def));
    };
    for (const ColliderShape& s : e.shapes) {
        if (s.kind == ColliderShape::Kind::Circle) {
            // A circle shrunk to almost nothing, for instance by a zero scale, gets no fixture.
            if (s.radius < kMinRadius) continue;
            b2CircleShape circle;
            circle.m_p = B(s.center);
            circle.m_radius = s.radius;
            add(circle);
        } else if (s.kind == ColliderShape::Kind::Polygon) {
            for (const auto& piece : ConvexPieces(s.points)) {
                // Large enough, since ConvexPieces returns at most this many vertices per piece.
                b2Vec2 v[kMaxPolygonVertices];
                for (size_t i = 0; i < piece.size(); ++i) v[i] = B(piece[i]);
                b2PolygonShape poly;
                poly.Set(v, int(piece.size()));
                add(poly);
            }
        } else {
            // Points too near the last one kept are skipped; if fewer than two remain, there are
            // no edges.
            std::vector<b2Vec2> v;
            for (Vec2 p : s.points)
                if (v.empty() || Vec2::Distance(V(v.back()), p) > kChainWeld) v.push_back(B(p));
            // One two-sided segment per pair: a Box2D chain blocks from one side only, so a wall
            // would let bodies through or not depending on which way its points were wound.
            for (size_t i = 1; i < v.size(); ++i) {
                b2EdgeShape edge;
                edge.SetTwoSided(v[i - 1], v[i]);
                add(edge);
            }
        }
    }
}

void PhysicsWorld::SyncJoint(JointEntry& e) {
    TargetJoint2D& j = *e.joint;
    Object* o = j.object();
    // Looks only on the joint's own object, unlike a collider, which also searches its ancestors.
    Rigidbody2D* rb = o->GetComponent<Rigidbody2D>();
    BodyEntry* be = rb ? FindBody(rb) : nullptr;
    bool want = j.ActiveAndEnabled() && be && be->body && be->enabled && be->type == RigidbodyType2D::Dynamic;
    b2Body* body = want ? be->body : nullptr;
    // Box2D fixes body and anchor when a joint is created, so a change of either needs a new
    // joint. An unwanted joint goes here as well, because body is then null and differs from
    // e.body.
    if (e.mouse && (e.body != body || !(j.Anchor == e.anchor))) DestroyJoint(e);
    if (!want) return;
    float stiffness = 0, damping = 0;
    // Frequency and damping ratio become stiffness and damping for the current masses, and are
    // worked out at each sync so that a changed Mass is followed.
    b2LinearStiffness(stiffness, damping, std::max(0.0f, j.Frequency), std::max(0.0f, j.DampingRatio), ground_, body);
    if (!e.mouse) {
        b2MouseJointDef def;
        def.bodyA = ground_;
        def.bodyB = body;
        def.target = B(o->TransformPoint(j.Anchor));  // fixes the anchor on the body
        def.maxForce = std::max(0.0f, j.MaxForce);
        def.stiffness = stiffness;
        def.damping = damping;
        e.mouse = static_cast<b2MouseJoint*>(world_.CreateJoint(&def));
        e.body = body;
        e.anchor = j.Anchor;
    }
    // Set for new and existing joints alike. The joint was created with its target on the anchor,
    // so this is what begins the pull; a changed target also wakes the body.
    e.mouse->SetTarget(B(j.Target));
    e.mouse->SetMaxForce(std::max(0.0f, j.MaxForce));
    e.mouse->SetStiffness(stiffness);
    e.mouse->SetDamping(damping);
}

// --- stepping ---

void PhysicsWorld::Step(float dt) {
    // Must precede the sync, which divides by it for kinematic moves.
    stepDt_ = dt;
    Sync(true);
    world_.Step(dt, kVelocityIterations, kPositionIterations);
    // Poses are written back before contacts are delivered, so listeners find the objects where
    // the step left them.
    for (auto& b : bodies_) WriteBack(*b);
    DeliverContacts();
}

void PhysicsWorld::WriteBack(BodyEntry& e) {
    // Disabled bodies are not simulated and static ones do not move, so their objects have nothing
    // to receive.
    if (!e.body || !e.enabled || e.type == RigidbodyType2D::Static) return;
    Rigidbody2D& rb = *e.rb;
    if (e.stopAfterStep) {
        // The speed was meant to reach the move target within one step; left in place, it would
        // carry the body past it.
        e.body->SetLinearVelocity({0, 0});
        e.stopAfterStep = false;
    }
    Vec2 p = V(e.body->GetPosition());
    if (e.type == RigidbodyType2D::Dynamic && (rb.FreezePositionX || rb.FreezePositionY)) {
        // Box2D has no per-axis lock: undo what contacts did on a frozen axis.
        Vec2 v = V(e.body->GetLinearVelocity());
        // The frozen axis returns to its position before the step, while the other axis and the
        // angle keep their results.
        if (rb.FreezePositionX) p.x = e.preStepPos.x, v.x = 0;
        if (rb.FreezePositionY) p.y = e.preStepPos.y, v.y = 0;
        e.body->SetTransform(B(p), e.body->GetAngle());
        e.body->SetLinearVelocity(B(v));
    }
    float r = e.body->GetAngle() * kRad2Deg;
    Object* o = rb.object();
    // An unchanged pose is not written, which leaves the object's transform alone.
    if (p == e.syncedPos && r == e.syncedRot) return;
    o->SetPosition(p);
    o->SetRotation(r);
    // Keep what the object reports, so that float noise of the parent chain is not seen as a move.
    e.syncedPos = o->Position().xy();
    e.syncedRot = o->Rotation();
}

}  // namespace eng
