/*
 * Answers point and ray queries against the Box2D world, and gives rigid bodies access to their
 * entries. The queries sync first, so they see the scene as it is now, and Raycast starts with
 * CollidersAt to handle an origin inside a collider. BodyOf and RequestMove serve Rigidbody2D's
 * own calls.
 */
#include <algorithm>

#include "engine/core/engine.h"
#include "engine/physics/box2d_convert.h"
#include "engine/physics/physics_world.h"

namespace eng {

using namespace box2d_convert;

namespace {
constexpr float kQueryHalfSize = 1e-4f;
}  // namespace

std::vector<Collider2D*> PhysicsWorld::CollidersAt(Vec2 p, int layerMask) {
    Sync();
    struct Query : b2QueryCallback {
        b2Vec2 point;
        std::vector<Collider2D*> found;
        bool ReportFixture(b2Fixture* f) override {
            Collider2D* c = ColliderOf(f);
            // The box only finds candidates by their bounds, so the exact test is needed. A
            // collider with several fixtures is listed once.
            if (c && f->TestPoint(point) && std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
            return true;
        }
    } q;
    q.point = B(p);
    b2AABB box;
    box.lowerBound = B(p - Vec2(kQueryHalfSize, kQueryHalfSize));
    box.upperBound = B(p + Vec2(kQueryHalfSize, kQueryHalfSize));
    world_.QueryAABB(&q, box);
    std::erase_if(q.found, [&](Collider2D* c) { return !c->ActiveAndEnabled() || !InMask(c, layerMask); });
    // Colliders that compare equal keep the order in which the query found them.
    std::stable_sort(q.found.begin(), q.found.end(), Physics2D::InFrontOf);
    return q.found;
}

bool PhysicsWorld::Contains(const Collider2D& c, Vec2 p) {
    Sync();
    auto it = colliderIndex_.find(&c);
    if (it == colliderIndex_.end()) return false;
    for (b2Fixture* f : it->second->fixtures)
        if (f->TestPoint(B(p))) return true;
    return false;
}

RaycastHit2D PhysicsWorld::Raycast(Vec2 origin, Vec2 dir, float distance, int layerMask) {
    auto inside = CollidersAt(origin, layerMask);
    float len = dir.Length();
    // An origin inside a collider is a hit at distance 0, even for a zero direction or distance;
    // the normal points back along the ray.
    if (!inside.empty()) return {inside.front(), origin, len > 0 ? -(dir / len) : Vec2(), 0};
    if (len < 1e-9f || !(distance > 0)) return {};
    struct Ray : b2RayCastCallback {
        int mask = 0;
        RaycastHit2D hit;
        // Hit fractions lie between 0 and 1, so the first accepted hit always replaces this.
        float fraction = 2;
        float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float frac) override {
            Collider2D* c = ColliderOf(f);
            if (!c || !c->ActiveAndEnabled() || !InMask(c, mask)) return -1;  // ignore, go on
            if (frac < fraction) {
                fraction = frac;
                hit.collider = c;
                hit.point = V(point);
                hit.normal = V(normal);
            }
            // Returning the fraction shortens the ray to this hit, so farther fixtures are cut
            // off.
            return frac;
        }
    } ray;
    ray.mask = layerMask;
    Vec2 end = origin + dir / len * distance;
    world_.RayCast(&ray, B(origin), B(end));
    // A fraction of 0.25 on a ray of length 8 gives a distance of 2.
    if (ray.hit.collider) ray.hit.distance = ray.fraction * distance;
    return ray.hit;
}

b2Body* PhysicsWorld::BodyOf(const Rigidbody2D& rb) {
    BodyEntry* e = FindBody(&rb);
    // Box2D cannot create or move bodies while it is stepping, so a call from inside gets the body
    // as it stands, or null.
    if (!e || world_.IsLocked()) return e ? e->body : nullptr;
    // The body as the scene has it now: placed where its object is, with its colliders and mass.
    if (!e->body) {
        Sync();
    } else {
        SyncBody(*e, false);
        if (e->massDirty) ApplyMass(*e);
    }
    return e->body;
}

void PhysicsWorld::RequestMove(const Rigidbody2D& rb, Vec2 target) {
    if (BodyEntry* e = FindBody(&rb)) {
        // The target waits for the next step; a second request before then replaces the first.
        e->hasMove = true;
        e->moveTarget = target;
    }
}

}  // namespace eng
