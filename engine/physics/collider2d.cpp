/*
 * Turns the settings of each collider into plain shapes in the space of its body, and finds that
 * body. Points are first shifted by Offset and then mapped through toBody, so scale and shear end
 * up in the coordinates themselves. The point test is left to the physics world.
 */
#include "engine/physics/collider2d.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"

namespace eng {

namespace {

ColliderShape PointsShape(ColliderShape::Kind kind, const Affine& toBody, Vec2 offset, const std::vector<Vec2>& pts) {
    ColliderShape s;
    s.kind = kind;
    for (Vec2 p : pts) s.points.push_back(toBody.Apply(p + offset));
    return s;
}

}  // namespace

Rigidbody2D* Collider2D::AttachedRigidbody() const {
    // A disabled body is passed over and the search goes on upwards, so the collider is static
    // only when no active body is left above it.
    for (const Object* o = object(); o; o = o->Parent())
        if (auto* rb = o->GetComponent<Rigidbody2D>(); rb && rb->ActiveAndEnabled()) return rb;
    return nullptr;
}

bool Collider2D::OverlapPoint(Vec2 worldPoint) const {
    if (!ActiveAndEnabled()) return false;
    Physics2D* physics = engine().Module<Physics2D>();
    return physics && physics->world().Contains(*this, worldPoint);
}

void BoxCollider2D::BuildShapes(const Affine& toBody, std::vector<ColliderShape>& out) const {
    // Half extents; a Size of (2, -4) gives (1, 2), the same box as (2, 4).
    Vec2 h{std::fabs(Size.x) * 0.5f, std::fabs(Size.y) * 0.5f};
    out.push_back(PointsShape(ColliderShape::Kind::Polygon, toBody, Offset,
                              {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}}));
}

void CircleCollider2D::BuildShapes(const Affine& toBody, std::vector<ColliderShape>& out) const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Circle;
    s.center = toBody.Apply(Offset);
    // Lengths of the two mapped axes. A scale of 2 by 3 with a Radius of 0.5 gives 0.5 * 3 = 1.5,
    // whatever the rotation.
    float sx = std::hypot(toBody.a, toBody.b), sy = std::hypot(toBody.c, toBody.d);
    s.radius = std::fabs(Radius) * std::max(sx, sy);
    out.push_back(s);
}

void PolygonCollider2D::BuildShapes(const Affine& toBody, std::vector<ColliderShape>& out) const {
    out.push_back(PointsShape(ColliderShape::Kind::Polygon, toBody, Offset, Points));
}

void EdgeCollider2D::BuildShapes(const Affine& toBody, std::vector<ColliderShape>& out) const {
    out.push_back(PointsShape(ColliderShape::Kind::Chain, toBody, Offset, Points));
}

ENG_REGISTER_COMPONENT(BoxCollider2D)
ENG_REGISTER_COMPONENT(CircleCollider2D)
ENG_REGISTER_COMPONENT(PolygonCollider2D)
ENG_REGISTER_COMPONENT(EdgeCollider2D)

}  // namespace eng
