// The Box2D side of the physics module (internal: included by our physics components only).
//
// Keeps one Box2D body per Rigidbody2D, an implicit static body per collider without one, the
// fixtures of every collider and a mouse joint per TargetJoint2D, all in creation order so that a
// run with the same inputs simulates the same way. Sync() brings the scene into the world; Box2D's
// contact callbacks only count touching fixture pairs, and DeliverContacts() turns changed counts
// into listener calls after the step.
#pragma once
#include <box2d/box2d.h>

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/target_joint2d.h"

namespace eng {

class Component;
class Engine;

class PhysicsWorld : public b2ContactListener {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;

    b2World& world() { return world_; }

    // Component registration (the engine's component hook).
    void OnComponent(Component* c, bool added);

    // Brings moved, scaled, enabled and disabled parts of the scene into the world. While stepping,
    // pending MovePosition calls and frozen axes are applied too.
    void Sync(bool stepping = false);
    // One fixed step: sync, Box2D step, pose write-back, contact delivery.
    void Step(float dt);

    // Point and ray queries (the world is synced first).
    std::vector<Collider2D*> CollidersAt(Vec2 p, int layerMask);
    RaycastHit2D Raycast(Vec2 origin, Vec2 dir, float distance, int layerMask);
    bool Contains(const Collider2D& c, Vec2 p);

    // The Box2D body of a rigid body, created if needed (null when the body's object was never
    // synced and cannot be). Used by Rigidbody2D's own calls.
    b2Body* BodyOf(const Rigidbody2D& rb);
    // Records a MovePosition target for the next step.
    void RequestMove(const Rigidbody2D& rb, Vec2 target);

    // b2ContactListener: count touching fixture pairs; nothing else may happen inside Box2D.
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

private:
    struct BodyEntry {
        Rigidbody2D* rb = nullptr;
        b2Body* body = nullptr;
        Vec2 syncedPos;
        float syncedRot = 0;
        bool enabled = true;
        RigidbodyType2D type = RigidbodyType2D::Dynamic;
        bool fixedRotation = false;
        float mass = -1;
        bool massDirty = true;
        bool hasMove = false;
        Vec2 moveTarget;
        bool stopAfterStep = false;  // a kinematic MovePosition ends with the step
        Vec2 preStepPos;
    };
    struct ColliderEntry {
        Collider2D* collider = nullptr;
        uint64_t seq = 0;        // registration order
        b2Body* body = nullptr;  // the body its fixtures are on
        bool implicitBody = false;
        Vec2 syncedPos;
        float syncedRot = 0;
        bool trigger = false;
        bool built = false;      // fixtures made for the current shapes
        Rigidbody2D* owner = nullptr;
        std::vector<ColliderShape> shapes;
        std::vector<b2Fixture*> fixtures;
    };
    struct JointEntry {
        TargetJoint2D* joint = nullptr;
        b2MouseJoint* mouse = nullptr;
        b2Body* body = nullptr;
        Vec2 anchor;
    };
    struct PairState {
        int touching = 0;   // fixture pairs in contact
        bool reported = false;
        bool trigger = false;
    };
    using PairKey = std::pair<Collider2D*, Collider2D*>;

    void SyncBody(BodyEntry& e, bool stepping);
    void SyncCollider(ColliderEntry& e);
    void SyncJoint(JointEntry& e);
    void ApplyMass(BodyEntry& e);
    void WriteBack(BodyEntry& e);
    void ClearFixtures(ColliderEntry& e);
    void RemoveBody(Rigidbody2D* rb);
    void RemoveCollider(Collider2D* c);
    void RemoveJoint(TargetJoint2D* j);
    void DestroyJoint(JointEntry& e);
    BodyEntry* FindBody(const Rigidbody2D* rb);
    void BuildFixtures(ColliderEntry& e);
    void CountContact(b2Contact* contact, int delta);
    void DeliverContacts();
    void Notify(Collider2D* self, Collider2D* other, bool trigger, bool enter);

    Engine& engine_;
    b2World world_;
    b2Body* ground_ = nullptr;  // bodyA of the mouse joints
    float stepDt_ = 0.02f;
    uint64_t nextSeq_ = 0;
    std::vector<std::unique_ptr<BodyEntry>> bodies_;
    std::vector<std::unique_ptr<ColliderEntry>> colliders_;
    std::vector<std::unique_ptr<JointEntry>> joints_;
    std::unordered_map<const Rigidbody2D*, BodyEntry*> bodyIndex_;
    std::unordered_map<const Collider2D*, ColliderEntry*> colliderIndex_;
    std::map<PairKey, PairState> pairs_;
    std::vector<PairKey> changedPairs_;  // in the order Box2D reported them
};

}  // namespace eng
