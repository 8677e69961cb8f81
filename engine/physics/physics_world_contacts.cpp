/*
 * Turns Box2D's contact callbacks into listener calls in two stages. During the step, BeginContact
 * and EndContact only adjust a touching count per collider pair and queue the pair.
 * DeliverContacts later compares each queued pair's count with what listeners were last told, and
 * Notify passes a real change to both sides.
 */
#include <algorithm>

#include "engine/core/engine.h"
#include "engine/physics/box2d_convert.h"
#include "engine/physics/physics_listener.h"
#include "engine/physics/physics_world.h"

namespace eng {

using namespace box2d_convert;

void PhysicsWorld::BeginContact(b2Contact* contact) { CountContact(contact, +1); }
void PhysicsWorld::EndContact(b2Contact* contact) { CountContact(contact, -1); }

void PhysicsWorld::CountContact(b2Contact* contact, int delta) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Collider2D* a = ColliderOf(fa);
    Collider2D* b = ColliderOf(fb);
    if (!a || !b || a == b) return;
    // The older collider comes first, so that listeners are told in the same order every run.
    auto ia = colliderIndex_.find(a), ib = colliderIndex_.find(b);
    // A collider that is no longer registered has no sequence number to order the pair by, so its
    // contact is not counted.
    if (ia == colliderIndex_.end() || ib == colliderIndex_.end()) return;
    PairKey key = ia->second->seq < ib->second->seq ? PairKey(a, b) : PairKey(b, a);
    PairState& s = pairs_[key];
    // Only the first fixture pair to touch sets the kind; the enter and its matching exit then use
    // the same callback family.
    if (delta > 0 && s.touching == 0) s.trigger = fa->IsSensor() || fb->IsSensor();
    s.touching = std::max(0, s.touching + delta);
    changedPairs_.push_back(key);
}

void PhysicsWorld::DeliverContacts() {
    // Handlers may change what touches; what they change is told in the next delivery.
    std::vector<PairKey> changed;
    changed.swap(changedPairs_);
    for (const PairKey& key : changed) {
        auto it = pairs_.find(key);
        if (it == pairs_.end()) continue;
        bool now = it->second.touching > 0;
        bool trigger = it->second.trigger;
        // A pair that begins and ends between deliveries is queued twice but tells nobody: the
        // first entry finds touching 0 and reported false and erases the state, the second finds
        // no state.
        bool tell = now != it->second.reported;
        it->second.reported = now;
        if (!now) pairs_.erase(it);
        if (!tell) continue;
        Notify(key.first, key.second, trigger, now);
        Notify(key.second, key.first, trigger, now);
    }
}

void PhysicsWorld::Notify(Collider2D* self, Collider2D* other, bool trigger, bool enter) {
    Object* targets[2] = {self->object(), nullptr};
    // A collider on a child object also reports to its rigid body's object; on the same object,
    // listeners are told once.
    if (Rigidbody2D* rb = self->AttachedRigidbody(); rb && rb->object() != targets[0]) targets[1] = rb->object();
    for (Object* o : targets) {
        if (!o || !o->ActiveInHierarchy()) continue;
        std::vector<PhysicsListener*> listeners;
        for (auto& c : o->Components())
            if (auto* l = dynamic_cast<PhysicsListener*>(c.get())) listeners.push_back(l);
        for (PhysicsListener* l : listeners) {
            if (trigger) enter ? l->OnTriggerEnter2D(other) : l->OnTriggerExit2D(other);
            else enter ? l->OnCollisionEnter2D(other) : l->OnCollisionExit2D(other);
        }
    }
}

}  // namespace eng
